#include "platform/Numeric.h"
#include "shell/CC00.h"
#include "shell/Gradient.h"
#include "shell/Settings.h"
#include "ShellWindowsFixture.h"

#include <QLabel>

using namespace shell;
using namespace shell_windows_test;
using testing_support::fakes;

namespace {

class Changer : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShellWindows(); }
  CC00& changer() {
    window(Win::CC00).show();
    return platform::form<CC00>();
  }
  // A click of the mouse on picture n, as the user gives it.
  void clickPicture(int n) {
    QLabel* picture = changer().Image[std::size_t(n - 1)];
    click(picture, QPoint(picture->width() / 2, picture->height() / 2));
  }
  QImage& mainCanvas() { return platform::form<Main>().canvas(); }
};

// All ten sections as the windows read them (the encoder spells its own section
// differently from the changer).
const char* const kReadSections[] = {
    "MainFormGradientSettings", "TipFormGradientSettings",      "LinksFormGradientSettings",
    "MP3IDFormGradientSettings", "MidiFormGradientSettings",    "WaveFormGradientSettings",
    "MP32WaveFormGradientSettings", "RipperFormGradientSettings", "MP3EncoderFormGradientSettings",
    "InfoGradientSettings"};

}  // namespace

TEST_F(Changer, EachPictureWritesItsNumberIntoAllTenSections) {
  for (int n = 1; n <= 18; ++n) {
    clickPicture(n);
    for (const char* section : kReadSections)
      EXPECT_EQ(ReadIni(IniPath(), section, "Gradient", "<none>"), QString::number(n)) << section << " after " << n;
  }
  EXPECT_TRUE(changer().isVisible());  // it stays open for further clicks
}

TEST_F(Changer, PictureSevenPaintsTheMainWindowWithoutGreen) {
  Main& main = startedMain();
  clickPicture(7);
  const QImage& img = mainCanvas();
  for (int y = 0; y < img.height(); y += 7) EXPECT_EQ(pixel(img, 10, y).green(), 0) << "row " << y;
  EXPECT_EQ(pixel(img, 10, 0), QColor(95, 0, 255));
  EXPECT_GT(pixel(img, 10, img.height() - 1).red(), 95);
  EXPECT_TRUE(main.isVisible());
}

TEST_F(Changer, PictureEighteenPaintsBlueNowAndTheTableRowAtTheNextStart) {
  startedMain();
  clickPicture(18);
  {
    const QImage& img = mainCanvas();
    const int sh = ScaleHeightRounded(platform::form<Main>());
    // Bands of 50 pixels from pure blue toward black; each band starts one row above its place.
    EXPECT_EQ(pixel(img, 10, 0), QColor(0, 0, 255));
    EXPECT_EQ(pixel(img, 10, 48), QColor(0, 0, 255));
    const int second = int(platform::roundHalfEven(255 + float(-255 * 50) / float(sh)));
    EXPECT_EQ(pixel(img, 10, 49), QColor(0, 0, second));
    EXPECT_EQ(pixel(img, 10, 98), QColor(0, 0, second));
  }
  platform::Forms::reset();
  startedMain();
  // Stored "18" is the table's row: 0, 133, 255 in bands of 23 pixels.
  const QImage& img = mainCanvas();
  EXPECT_EQ(pixel(img, 10, 0), QColor(0, 133, 255));
  EXPECT_EQ(pixel(img, 10, 21), QColor(0, 133, 255));
  EXPECT_NE(pixel(img, 10, 22), QColor(0, 133, 255));
}

TEST_F(Changer, PresetOneLeavesTheEarlierPresetBetweenItsStripes) {
  startedMain();
  clickPicture(7);
  clickPicture(1);
  const QImage& img = mainCanvas();
  EXPECT_EQ(pixel(img, 10, 10), QColor(3, 193, 207));  // preset 1's first stripe: rows -1 to 25
  EXPECT_EQ(pixel(img, 10, 25), QColor(3, 193, 207));
  EXPECT_EQ(pixel(img, 10, 35), QColor(95, 0, 255));   // preset 7 shows between the stripes
  EXPECT_EQ(ReadIni(IniPath(), "MainFormGradientSettings", "Gradient", ""), "1");
}

TEST_F(Changer, OpenToolKeepsItsGradientUntilLoadedAgain) {
  Main& main = startedMain();
  main.OpenWindow(Win::Links);
  platform::Form& links = window(Win::Links);
  const QColor before = pixel(links.canvas(), 5, 1);
  changer().Image_Click(15);
  EXPECT_EQ(pixel(links.canvas(), 5, 1), before);
  links.unload();
  links.show();
  EXPECT_EQ(pixel(links.canvas(), 5, 1), QColor(255, 0, 0));
}

TEST_F(Changer, PaintsItsOwnBackgroundAndLeavesTheMainWindowAloneWhenClosed) {
  Main& main = startedMain();
  CC00& c = changer();
  EXPECT_EQ(pixel(c.canvas(), 3, 1), QColor(50, 50, 50));
  EXPECT_TRUE(main.isVisible());
  main.hide();
  c.widget()->close();
  EXPECT_FALSE(c.isLoaded());
  EXPECT_FALSE(main.isVisible());
}

TEST_F(Changer, PreviewsShowWhatTheirClickPaints) {
  CC00& c = changer();
  // The top left of each preview is the start colour of what the click paints.
  for (int n = 1; n <= 18; ++n) {
    const QImage img = c.Image[std::size_t(n - 1)]->pixmap().toImage();
    const Gradient g = ChangerGradient(n);
    const QColor expected(std::min<int>(g.r, 255), std::min<int>(g.g, 255), std::min<int>(g.b, 255));
    EXPECT_EQ(pixel(img, 2, 0), expected) << "preview " << n;
  }
  EXPECT_EQ(ChangerGradient(18), (Gradient{0, 0, 255, 0, 50, 1}));
  EXPECT_EQ(ChangerGradient(17), PresetTable[16]);
}
