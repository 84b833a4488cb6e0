// Placement arithmetic of skins: window position, display widths, colours, fonts, thumbs.
#include "player/skin/SkinFields.h"
#include "player/skin/SkinLayout.h"

#include <gtest/gtest.h>

namespace {

using player::placeWindow;

// Checks the arithmetic behind a skin with plain values and no window: where the window goes, how
// wide a display is, how colours and fonts are read and where a slider stands. Window positions
// are in twips, 15 to a pixel, so the right edge for a 300 pixel window is 15360 - 4500 = 10860.
// The tables pair an input with its result, and the loops name the failing row.
TEST(PlaceWindow, ModesAndKeepingOnScreen) {
  // Twips of a 1024 x 768 screen and a 300 x 100 pixel window.
  const QSize screen(15360, 11520), window(4500, 1500);
  struct Case {
    const char* name;
    int mode;
    QPoint current;
    QSize window;
    QPoint expected;
  } cases[] = {
      {"top-left", 1, {3000, 3000}, window, {0, 0}},
      {"top-right", 2, {3000, 3000}, window, {10860, 0}},
      {"bottom-right", 3, {3000, 3000}, window, {10860, 10020}},
      {"bottom-left", 4, {3000, 3000}, window, {0, 10020}},
      {"centre", 5, {0, 0}, window, {5430, 5010}},
      {"other modes stay", 0, {3000, 4500}, window, {3000, 4500}},
      {"partly off the right edge moves left", 0, {12000, 0}, window, {10860, 0}},
      {"partly off the bottom moves up", 7, {0, 11000}, window, {0, 10020}},
      {"wider than the screen goes to 0", 0, {600, 0}, QSize(20000, 1500), {0, 0}},
      {"beyond the left and top edges stays", 0, {-900, -300}, window, {-900, -300}},
  };
  for (const Case& c : cases) EXPECT_EQ(placeWindow(c.mode, c.current, c.window, screen), c.expected) << c.name;
}

// Modes 0, 1 and 3 give four characters and one separator, 4 x 9 + 4 = 40. Mode 2 has six
// characters and two separators, mode 4 six and one. Other modes give the character count by their
// size, whatever the sign: -3 is 27 wide and 25 is 225.
TEST(DisplayWidth, FollowsTheMode) {
  struct Case {
    int mode, expected;
  } cases[] = {{0, 4 * 9 + 4}, {1, 40}, {3, 40}, {2, 6 * 9 + 8}, {4, 6 * 9 + 4}, {-3, 27}, {25, 225}, {-15, 135}};
  for (const Case& c : cases) EXPECT_EQ(player::displayWidth(c.mode, 9, 4), c.expected) << c.mode;
}

// Red is the lowest byte. Blue 40000 would need 40000 x 65536 = 2621440000, above the largest
// 32-bit signed value, and throws.
TEST(SkinColour, IsRedGreenBlueIn32Bits) {
  EXPECT_EQ(player::skinColour(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(player::colourOf(player::skinColour(10, 20, 30)), QColor(10, 20, 30));
  EXPECT_THROW(player::skinColour(0, 0, 40000), player::SkinFailure);
}

TEST(FontField, NameAndStyleLetters) {
  using player::SkinFont;
  struct Case {
    const char* field;
    SkinFont expected;
  } cases[] = {
      {"Arial", {"Arial", false, false, false}},
      {"Arial  :bi", {"Arial", true, true, false}},
      {"Times New Roman:u", {"Times New Roman", false, false, true}},
      {"Small Fonts:xBz", {"Small Fonts", true, false, false}},
      {"Mono:", {"Mono", false, false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(player::parseFontField(c.field), c.expected) << c.field;
}

// Only a tilde in first place hides the tip.
TEST(TipText, ATildeHidesTheTip) {
  EXPECT_EQ(player::TipText("~hidden"), "");
  EXPECT_EQ(player::TipText("Volume"), "Volume");
  EXPECT_EQ(player::TipText("a~b"), "a~b");
  EXPECT_EQ(player::TipText(""), "");
}

// Vertical values grow upwards: 1 gives Y = 20 and 0 gives 20 + 50 = 70. Index 4 returns a length
// instead of a position: 0.7 x 40 = 28 for the vertical bar, 0.3 x 40 = 12 for the horizontal one.
TEST(SliderCoordinate, ThumbsMoveAndTheLevelBarResizes) {
  player::SliderDef horizontal;
  horizontal.X = 10;
  horizontal.W = 101;
  player::SliderDef vertical;
  vertical.Y = 20;
  vertical.H = 50;
  player::SliderDef barV;
  barV.H = 40;
  player::SliderDef barH;
  barH.W = 40;
  struct Case {
    const char* name;
    int index;
    player::SliderDef def;
    double value;
    int expected;
  } cases[] = {
      {"horizontal thumb at half", 2, horizontal, 0.5, 60},
      {"vertical thumb at half", 2, vertical, 0.5, 45},
      {"vertical thumb at the top for 1", 3, vertical, 1.0, 20},
      {"vertical thumb at the bottom for 0", 3, vertical, 0.0, 70},
      {"vertical level bar: unlit part", 4, barV, 0.3, 28},
      {"horizontal level bar: lit part", 4, barH, 0.3, 12},
  };
  for (const Case& c : cases) EXPECT_EQ(player::sliderCoordinate(c.index, c.def, c.value), c.expected) << c.name;
}

}  // namespace
