// The design faces on Linux: each resolves to its installed metric-compatible face, at
// the pixel size its points give at 96 dpi, whatever the screen's resolution.
#include "platform/Fonts.h"
#include "platform/Look.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(DesignFonts, EveryDesignFaceResolvesToItsInstalledFace) {
  const struct {
    const char* design;
    const char* installed;
  } faces[] = {
      {"MS Sans Serif", "Liberation Sans"},  {"MS Serif", "Liberation Serif"},   {"Times New Roman", "Liberation Serif"},
      {"Arial", "Liberation Sans"},          {"Courier New", "Liberation Mono"}, {"Small Fonts", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"},
  };
  for (const auto& f : faces) {
    SCOPED_TRACE(f.design);
    EXPECT_EQ(platform::installedFace(f.design), f.installed);
    EXPECT_EQ(QFontInfo(platform::designFont(f.design, 8.25)).family(), f.installed);
    // A font made from the design name alone, as a skin file names it, finds the same face.
    EXPECT_EQ(QFontInfo(QFont(f.design)).family(), f.installed);
  }
  EXPECT_EQ(platform::installedFace("Verdana"), "Verdana");
}

TEST(DesignFonts, PointsBecomePixelsAsAt96Dpi) {
  const std::pair<double, int> sizes[] = {{8.25, 11}, {6, 8}, {9.75, 13}, {12, 16}, {14.25, 19}, {0, 1}, {-3, 1},
                                          {1e300, 1000}};
  for (auto [points, pixels] : sizes) EXPECT_EQ(platform::designPixels(points), pixels) << points;
  const QFont f = platform::designFont("Times New Roman", 9.75, true, true, true);
  EXPECT_EQ(f.pixelSize(), 13);
  EXPECT_TRUE(f.bold() && f.italic() && f.underline());
}

TEST(DesignFonts, TheControlsDefaultIsMsSansSerif825) {
  const QFont f = QApplication::font();
  EXPECT_EQ(QFontInfo(f).family(), "Liberation Sans");
  EXPECT_EQ(f.pixelSize(), 11);
}

TEST(DesignLook, ContrastFollowsTheWcagFormula) {
  EXPECT_NEAR(platform::contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(platform::contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
  EXPECT_NEAR(platform::contrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
}

// A picture of two bands, and the ink that reads on it: the colour itself when it does,
// else the same hue only as much darker or lighter as it takes.
TEST(DesignLook, ReadableInkKeepsItsHueAndMovesOnlyAsFarAsNeeded) {
  const struct {
    QColor ink, top, bottom;
    double need;
    bool changes;
  } cases[] = {
      {Qt::black, QColor(0, 133, 255), QColor(0, 133, 255), 4.5, false},  // already reads
      {Qt::black, QColor(0, 54, 103), QColor(0, 41, 78), 4.5, true},       // lightened: no hue to keep
      {QColor(0, 0, 255), QColor(201, 95, 245), QColor(201, 95, 245), 4.5, true},
      {QColor(64, 64, 64), QColor(225, 54, 54), QColor(240, 60, 60), 4.5, true},
      {QColor(255, 255, 0), QColor(255, 255, 255), QColor(230, 230, 230), 4.5, true},
      {QColor(190, 190, 190), QColor(230, 230, 230), QColor(230, 230, 230), 3.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ink.name().toStdString() + " on " + c.top.name().toStdString());
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(c.top);
    for (int y = 10; y < 20; ++y)
      for (int x = 0; x < 20; ++x) picture.setPixelColor(x, y, c.bottom);
    const QColor got = platform::readableInk(c.ink, picture, picture.rect(), c.need);
    EXPECT_EQ(got != c.ink, c.changes);
    for (const QColor& band : {c.top, c.bottom}) EXPECT_GE(platform::contrastRatio(got, band), c.need);
    if (!c.changes) continue;
    if (c.ink.hslSaturation() > 0) EXPECT_NEAR(got.hslHue(), c.ink.hslHue(), 2);
    // One step less in lightness would not read: it went no further than it had to.
    const bool darker = got.lightness() < c.ink.lightness();
    const QColor less = QColor::fromHsl(got.hslHue() < 0 ? 0 : got.hslHue(), got.hslSaturation(),
                                        got.lightness() + (darker ? 2 : -2));
    EXPECT_LT(std::min(platform::contrastRatio(less, c.top), platform::contrastRatio(less, c.bottom)), c.need);
  }
  // Bands on both sides of mid-grey: nothing reads on both, and the ink takes the end
  // that comes closer.
  QImage split(20, 20, QImage::Format_RGB32);
  split.fill(QColor(0, 120, 230));
  for (int x = 0; x < 20; ++x) split.setPixelColor(x, 15, QColor(0, 107, 204));
  const QColor closest = platform::readableInk(Qt::black, split, split.rect(), 4.5);
  EXPECT_EQ(closest, QColor(Qt::white));
  // Only the area asked for counts.
  EXPECT_EQ(platform::readableInk(Qt::black, split, QRect(0, 0, 20, 10), 4.5), QColor(Qt::black));
}

}  // namespace
