/*
 * Checks the colour strip at three levels: the list of bands from LogoBands(), the translation of
 * colours and fonts, and the pixels cLogo leaves in a LogoPictureBox. The strip is built from the
 * bottom up, so row numbers in the image run against band numbers. A logo draws only after
 * setDrawingObject() has given it a box, and from then on a changed colour redraws it. The palette
 * is shared by the whole application, so the test that changes it puts it back.
 */
#include "platform/Numeric.h"
#include "shell/cLogo.h"
#include "ShellWindowsFixture.h"

#include <QGuiApplication>
#include <QPalette>
#include <memory>

using namespace shell;
using namespace shell_windows_test;

namespace {

OleColor colourAt(const QImage& img, int x, int y) {
  const QColor c = pixel(img, x, y);
  return RGBColour(c.red(), c.green(), c.blue());
}

// The colour of a channel mix the strip forms: start + k * difference / h, rounded.
OleColor expectedMix(LogoChannels s, LogoChannels e, double k, int h) {
  // For red from 200 to 10 with k = 1 and h = 155: 200 - 190 / 155 = 198.77, rounded to 199.
  auto ch = [&](int a, int b) { return int(platform::roundHalfEven(k * (double(b) - a) / h + a)); };
  return RGBColour(ch(s.red, e.red), ch(s.green, e.green), ch(s.blue, e.blue));
}

// Red falls while green and blue rise, so the mix is tested in both directions.
const LogoChannels kStart{200, 40, 0}, kEnd{10, 250, 99};

}  // namespace

TEST(LogoStrip, BandLayoutByHeight) {
  struct Case {
    int h, step, bands;
  };
  // In these cases the step is h / 255 in whole numbers, at least 1, and there are h / step + 1
  // bands: 600 gives step 2 and 301 bands, the last of them from row 0 up to -2.
  const Case cases[] = {{1, 1, 2}, {155, 1, 156}, {509, 1, 510}, {510, 2, 256}, {600, 2, 301}, {765, 3, 256}};
  for (const Case& c : cases) {
    const std::vector<LogoBand> bands = LogoBands(c.h, 17, kStart, kEnd);
    ASSERT_EQ(int(bands.size()), c.bands) << c.h;
    // Bottom first, each step rows high, without gaps; the last reaches past the top.
    for (std::size_t i = 0; i < bands.size(); ++i) {
      EXPECT_EQ(bands[i].bottom, c.h - int(i) * c.step) << c.h << " band " << i;
      EXPECT_EQ(bands[i].top, bands[i].bottom - c.step) << c.h << " band " << i;
      EXPECT_EQ(bands[i].right, 17);
    }
    EXPECT_LE(bands.back().top, 0) << c.h;
    EXPECT_GT(bands[bands.size() - 2].top, bands.back().top - c.step) << c.h;
  }
}

TEST(LogoStrip, BandColoursStartTwiceThenClimb) {
  const int h = 155;
  const std::vector<LogoBand> bands = LogoBands(h, 17, kStart, kEnd);
  const OleColor start = RGBColour(kStart.red, kStart.green, kStart.blue);
  EXPECT_EQ(bands[0].colour, start);
  EXPECT_EQ(bands[1].colour, start);
  // Band k is k - 1 steps into the mix, because the start colour fills two bands.
  for (std::size_t k = 2; k < bands.size(); ++k)
    EXPECT_EQ(bands[k].colour, expectedMix(kStart, kEnd, double(k - 1), h)) << "band " << k;

  // With a step of 2 the mix moves by two rows a band.
  const std::vector<LogoBand> tall = LogoBands(600, 17, kStart, kEnd);
  // Band 5 is four steps of two rows, so 8 of 600: red is 200 - 190 * 8 / 600 = 197.47, rounded to
  // 197.
  EXPECT_EQ(tall[5].colour, expectedMix(kStart, kEnd, 4.0 * 2, 600));
}

// The single band lies wholly above row 0, so it covers no row of a box without height.
TEST(LogoStrip, ZeroHeightGivesOneEmptyBand) {
  const std::vector<LogoBand> bands = LogoBands(0, 17, kStart, kEnd);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].top, -1);
  EXPECT_EQ(bands[0].bottom, 0);
}

// With 155 rows and a step of 1, row y shows band 154 - y. Row 100 is band 54 and so 53 rows into
// the mix; row 0 is band 154 with 153.
TEST(LogoStrip, DrawnStripShowsTheRowsOfItsBands) {
  LogoPictureBox box;
  box.resize(17, 155);
  cLogo logo;
  logo.setStartColor(RGBColour(kStart.red, kStart.green, kStart.blue));
  logo.setEndColor(RGBColour(kEnd.red, kEnd.green, kEnd.blue));
  logo.setDrawingObject(&box);
  logo.Draw();
  const QImage& img = box.image();
  const OleColor start = RGBColour(kStart.red, kStart.green, kStart.blue);
  EXPECT_EQ(colourAt(img, 0, 154), start);
  EXPECT_EQ(colourAt(img, 16, 153), start);
  EXPECT_EQ(colourAt(img, 8, 0), expectedMix(kStart, kEnd, 153, 155));
  EXPECT_EQ(colourAt(img, 8, 100), expectedMix(kStart, kEnd, 53, 155));
}

TEST(LogoStrip, DefaultsRunFromBlackToTheButtonFace) {
  cLogo logo;
  EXPECT_EQ(logo.StartColor(), 0u);
  EXPECT_EQ(logo.EndColor(), kButtonFace);
  EXPECT_EQ(logo.Caption(), "");
  LogoPictureBox box;
  box.resize(10, 300);
  logo.setDrawingObject(&box);
  logo.Draw();
  const QColor face = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
  EXPECT_EQ(pixel(box.image(), 5, 299), QColor(0, 0, 0));
  const QColor top = pixel(box.image(), 5, 0);
  // The top of 300 rows is 298 / 300 of the way, so it stays short of the button face by up to 1.7
  // per channel, hence the tolerance of 2.
  EXPECT_NEAR(top.red(), face.red(), 2);
  EXPECT_NEAR(top.green(), face.green(), 2);
  EXPECT_NEAR(top.blue(), face.blue(), 2);
}

TEST(LogoStrip, SettingAColourRedrawsOnlyWhenItChanges) {
  LogoPictureBox box;
  box.resize(12, 100);
  cLogo logo;
  logo.setStartColor(RGBColour(0, 0, 200));  // no box yet: nothing drawn
  logo.setDrawingObject(&box);
  // White is neither end of the strip, so a pixel that stays white shows that no redraw took
  // place.
  box.image().fill(Qt::white);

  logo.setStartColor(RGBColour(0, 0, 200));
  EXPECT_EQ(pixel(box.image(), 5, 99), QColor(Qt::white));
  logo.setEndColor(RGBColour(0, 255, 0));
  EXPECT_EQ(pixel(box.image(), 5, 99), QColor(0, 0, 200));
  EXPECT_EQ(pixel(box.image(), 5, 0), QColor(0, 250, 4));  // 98 of 100 rows toward green
}

TEST(LogoStrip, SystemColoursAreTakenWhenSet) {
  QPalette original = QGuiApplication::palette();
  QPalette pal = original;
  pal.setColor(QPalette::Active, QPalette::Button, QColor(10, 20, 30));
  QGuiApplication::setPalette(pal);
  cLogo logo;  // takes the button face now
  pal.setColor(QPalette::Active, QPalette::Button, QColor(200, 200, 200));
  QGuiApplication::setPalette(pal);
  LogoPictureBox box;
  box.resize(4, 3);
  logo.setDrawingObject(&box);
  logo.Draw();
  // Restored before the checks, so that later tests see the usual palette. The logo still draws
  // toward (10, 20, 30), the button face at the time it was made.
  QGuiApplication::setPalette(original);
  // Three rows: the lower two show the start, the top row start + 1 * difference / 3.
  EXPECT_EQ(pixel(box.image(), 0, 1), QColor(0, 0, 0));
  EXPECT_EQ(pixel(box.image(), 0, 0), QColor(3, 7, 10));
}

TEST(LogoStrip, ColourTranslation) {
  const QPalette pal = QGuiApplication::palette();
  auto of = [&](QPalette::ColorRole r) {
    const QColor c = pal.color(QPalette::Active, r);
    return RGBColour(c.red(), c.green(), c.blue());
  };
  // A high byte of 0x00 or 0x02 leaves the lower three bytes as the colour. 0x80 selects a system
  // colour by index, and the unknown indexes and other high bytes here give black.
  const std::pair<OleColor, OleColor> cases[] = {
      {0x00123456u, 0x123456u},  {0x02123456u, 0x123456u}, {kButtonFace, of(QPalette::Button)},
      {kCaptionText, of(QPalette::HighlightedText)}, {kWindowBackground, of(QPalette::Base)},
      {0x800000FFu, 0u},         {0x80000105u, 0u},        {0x01000005u, 0u},
      {0xFF000000u, 0u}};
  for (auto [in, out] : cases) EXPECT_EQ(TranslateColor(in), out) << std::hex << in;
}

TEST(LogoStrip, CaptionFontFollowsTheBoxFont) {
  struct Case {
    double points;
    bool bold, italic;
    int height, weight;
  };
  // Sizes round half to even before they are scaled to 96 dots per inch.
  const Case cases[] = {{9.75, true, false, -13, 700}, {8.25, true, true, -11, 700}, {12, false, false, -16, 400},
                        {10.5, false, false, -13, 400}, {11.5, false, true, -16, 400}};
  for (const Case& c : cases) {
    QFont f("Liberation Serif");
    f.setPointSizeF(c.points);
    f.setBold(c.bold);
    f.setItalic(c.italic);
    const LogFont lf = BuildLogFont(f, cLogo::kDpiY);
    EXPECT_EQ(lf.height, c.height) << c.points;
    EXPECT_EQ(lf.weight, c.weight) << c.points;
    EXPECT_EQ(lf.italic, c.italic) << c.points;
    EXPECT_EQ(lf.faceName, "Liberation Serif");
  }
  QFont longName(QString(40, 'x'));
  // A LOGFONT face name has room for 32 characters including the terminator, so 40 are cut to 31.
  EXPECT_EQ(BuildLogFont(longName, 96).faceName.size(), 31);
}

TEST(LogoStrip, CaptionRunsUpFromSixteenPixelsAboveTheBottom) {
  LogoPictureBox box;
  box.resize(17, 200);
  QFont font("Liberation Serif");
  font.setPointSizeF(9.75);
  font.setBold(true);
  box.setFont(font);
  box.setForeColor(QColor(255, 255, 255));
  cLogo logo;
  logo.setEndColor(0);  // all black, so the caption is all that shows
  logo.setCaption(" CD Play 2.4.0");
  logo.setDrawingObject(&box);
  logo.Draw();

  // Bounds of the bright pixels, started inside out: if no pixel is bright, bottom stays at -1 and
  // the check after the loop stops the test.
  int top = 200, bottom = -1, left = 17, right = -1;
  const QImage& img = box.image();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (QColor(img.pixel(x, y)).lightness() > 100) {
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
      }
  ASSERT_GE(bottom, 0) << "no caption drawn";
  EXPECT_LE(bottom, 200 - cLogo::kCaptionLift);  // the line starts at the reference point ...
  EXPECT_GT(bottom, 200 - cLogo::kCaptionLift - 12);  // ... after the leading blank
  EXPECT_LT(top, bottom - 50);                         // and runs up the strip
  EXPECT_LE(left, 5);                                  // the line's cell lies right of x = 0
  EXPECT_LE(right, 16);
}

// The logo does not own its box and must notice when it is destroyed. The new start colour would
// otherwise redraw on the deleted box, so coming through without a crash is the result tested.
TEST(LogoStrip, DrawWithoutABoxOrAfterItIsGoneDoesNothing) {
  cLogo logo;
  logo.Draw();
  auto box = std::make_unique<LogoPictureBox>();
  box->resize(5, 0);
  logo.setDrawingObject(box.get());
  logo.Draw();  // no area to draw on
  box.reset();
  logo.setStartColor(RGBColour(1, 2, 3));
  logo.Draw();
  SUCCEED();
}
