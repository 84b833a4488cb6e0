// What a skin draws on its window: displays copied from the resource bitmap, the repaint,
// the sliders, the window's shape and the pictures an import skin builds.
#include "SkinTestWindow.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using namespace skintest;
using testing_support::fakes;

// The digit font's cell c (0..12) and the grid fonts' cell (col, row) each have a colour
// of their own, so the pixels of the window tell which cell was copied where.
QColor digitColour(int cell) { return QColor(10 + cell * 15, 200, 50); }
// Blue is 255 here and 50 in digitColour, so a grid cell can never pass for a digit cell.
QColor gridColour(int col, int row) { return QColor(col * 8, row * 60, 255); }

// Loads a skin whose elements are the given lines, on a plain background and a resource bitmap of
// coloured cells. Calling it writes the bitmaps anew and loads through the engine, so slider
// values a test wants placed by the load must be set before it.
void writeDisplaySkin(const QString& displays) {
  writeBitmap("main.bmp", {200, 100}, QColor(40, 60, 80));
  writeBitmap("res.bmp", {400, 200}, Qt::black, [](QPainter& p) {
    // The grid takes 30 * 8 by 6 * 10 pixels, so it ends at y = 60, above the digit strip at y =
    // 100.
    for (int col = 0; col < 30; ++col)
      for (int row = 0; row < 6; ++row) p.fillRect(col * 8, row * 10, 8, 10, gridColour(col, row));
    // Cells 0 to 9 are the digits, 10 is the blank and 12 the colon. Cells after 10 are painted 4
    // pixels wide, as the displays below give 4 as their separator width.
    for (int c = 0; c <= 12; ++c) p.fillRect(c * 10, 100, c > 10 ? 4 : 10, 20, digitColour(c));
  });
  window().engine.LoadSkin(writeSkin("draw.skin", header() + displays), false);
}

// The cells a display shows, read from the window at steps of width + spacing.
std::vector<QColor> shownAt(int x, int y, const std::vector<int>& xs) {
  // One pixel inside the cell's corner is enough, since each cell is a single colour. The offsets
  // in xs count from the display's left edge.
  std::vector<QColor> out;
  for (int dx : xs) out.push_back(window().pixel(x + dx + 1, y + 1));
  return out;
}

TEST(SetDD, CopiesTheDigitCellsOfTheValue) {
  writeDisplaySkin("D1,10,5,0,100,10,20,4,0,1,0,Time\n");
  window().engine.SetDD(1, 65.0);
  // 65 seconds show as " 1:05". Cells of 10 with a spacing of 1 start at 0, 11 and 22; the colon
  // takes 4 + 1, so the last two start at 27 and 38.
  EXPECT_EQ(shownAt(10, 5, {0, 11, 22, 27, 38}),
            (std::vector<QColor>{digitColour(10), digitColour(1), digitColour(12), digitColour(0), digitColour(5)}));
  // The next value draws over it, cell for cell.
  window().engine.SetDD(1, 5.0);
  EXPECT_EQ(shownAt(10, 5, {0, 11, 22, 27, 38}),
            (std::vector<QColor>{digitColour(10), digitColour(0), digitColour(12), digitColour(0), digitColour(5)}));
}

TEST(SetDD, LetterAndAsciiFontsCopyTheirGridCells) {
  // The two displays differ in the field after the separator width, 3 for the letter font and 2
  // for the ASCII font. The last field gives the places: 5 for the title and 4, written as -4, for
  // the rate.
  writeDisplaySkin("D6,0,40,0,0,8,10,0,3,0,5,Title\nD5,0,60,0,0,8,10,0,2,0,-4,Rate\n");
  SkinTestWindow& w = window();
  w.engine.SetDD(6, QStringLiteral("a@%"));
  // A small letter uses the capital's cell. "%" shows cell 29, the same one that fills the places
  // after the text's end.
  EXPECT_EQ(shownAt(0, 40, {0, 8, 16, 24, 32}), (std::vector<QColor>{gridColour(0, 0), gridColour(8, 0), gridColour(29, 0),
                                                                      gridColour(29, 0), gridColour(29, 0)}));
  // The ASCII grid starts at code 32 and has 16 cells a row: K is 75 - 32 = 43 = 2 * 16 + 11.
  w.engine.SetDD(5, QStringLiteral("k!"));
  // Upper case: K is code 75 (row 2, column 11), ! is 33 (row 0, column 1), blanks 32.
  EXPECT_EQ(shownAt(0, 60, {0, 8, 16, 24}),
            (std::vector<QColor>{gridColour(11, 2), gridColour(1, 0), gridColour(0, 0), gridColour(0, 0)}));
}

TEST(SetDD, TheSongNameScrollsOnePlacePerCall) {
  writeDisplaySkin("D6,0,40,0,0,8,10,0,3,0,5,Title\n");
  SkinTestWindow& w = window();
  w.view.ScrollName = 1;
  // Seven letters on a display of five places, so the name does not fit and has something to
  // scroll.
  const QString name = "ABCDEFG";
  for (int call = 0; call < 3; ++call) {
    w.engine.SetDD(6, name);
    // The first place tells the scroll position: A on the first call, then B, then C. The first
    // call itself does not move the text.
    EXPECT_EQ(w.pixel(1, 41), gridColour(call, 0)) << call;
  }
  // With scrolling off the name is drawn from its start again, whatever position the calls before
  // had reached.
  w.view.ScrollName = 0;
  w.engine.SetDD(6, name);
  EXPECT_EQ(w.pixel(1, 41), gridColour(0, 0));
}

// A number too long for its display reaches over the next one; the next, shorter value
// clears all it reached and gives the neighbour its own cells back.
TEST(SetDD, AShorterValueClearsWhatTheLongerReachedAndKeepsTheNeighbour) {
  // The displays start at x = 10 and x = 30 with cells of 10 and no spacing, so the third digit of
  // the first lands on the first digit of the second.
  writeDisplaySkin("D2,10,5,0,100,10,20,4,0,0,-1,Track\nD4,30,5,0,100,10,20,4,0,0,-1,Rate\n");
  SkinTestWindow& w = window();
  w.engine.SetDD(4, 7.0);
  w.engine.SetDD(2, 12345.0);
  // 12345 puts its 3 at x = 30, over the 7 drawn there before.
  EXPECT_EQ(w.pixel(31, 6), digitColour(3));
  w.engine.SetDD(2, 2.0);
  // The pixels read lie in the cells at x = 10, 30, 40 and 50: the new 2, the neighbour's 7
  // restored, and background where the 4 and the 5 were.
  EXPECT_EQ(shownAt(10, 5, {0, 20, 30, 40}),
            (std::vector<QColor>{digitColour(2), digitColour(7), QColor(40, 60, 80), QColor(40, 60, 80)}));
}

TEST(SetDD, AHiddenDisplayDrawsNothingAndLeavesField9) {
  // The skin places field 9 but no display, so neither call below has anywhere to draw.
  writeDisplaySkin("L9,150,5,20,10,0,0,0,8,Arial,x\n");
  SkinTestWindow& w = window();
  w.engine.Lbl(9)->setText("xx");
  const QImage before = w.canvas();
  w.engine.SetDD(3, 0.0);
  w.engine.SetDD(1, 65.0);
  EXPECT_EQ(w.canvas(), before);
  // In the clock modes SetDD writes this field, so the kept text shows that a display the skin
  // leaves out has no effect outside the canvas either.
  EXPECT_EQ(w.engine.Lbl(9)->text(), "xx");
}

TEST(SetDD, TheClockModesWriteField9) {
  // The last number before the name is the mode. Both displays show the wall clock and ignore the
  // value passed in; mode 2 puts the seconds in field 9.
  writeDisplaySkin("D3,10,5,0,100,10,20,4,0,1,1,Clock\nD2,10,40,0,100,10,20,4,0,1,2,Seconds\n");
  SkinTestWindow& w = window();
  fakes().clock->setWall(QDateTime(QDate(2024, 3, 9), QTime(21, 5, 7)));
  w.view.TimeFmt = 0;
  w.engine.SetDD(3, 0.0);
  // The text comes from the system's locale, so the expectation is taken from there too and not
  // written out as "PM".
  EXPECT_EQ(w.engine.Lbl(9)->text(), QLocale::system().pmText().left(2));
  // In the 12-hour format 21:05 shows as " 9:05", with the blank cell in front.
  EXPECT_EQ(shownAt(10, 5, {0, 11, 22, 27, 38}),
            (std::vector<QColor>{digitColour(10), digitColour(9), digitColour(12), digitColour(0), digitColour(5)}));
  w.view.TimeFmt = 1;
  w.engine.SetDD(2, 0.0);
  EXPECT_EQ(w.engine.Lbl(9)->text(), "07");
  // With TimeFmt 1 the same moment shows as "21:05", so the first cell is now a digit.
  EXPECT_EQ(shownAt(10, 40, {0, 11, 22, 27, 38}),
            (std::vector<QColor>{digitColour(2), digitColour(1), digitColour(12), digitColour(0), digitColour(5)}));
}

TEST(FormPaint, RedrawsTheBackgroundEveryDisplayAndTheClockField) {
  writeDisplaySkin(
      "D1,10,5,0,100,10,20,4,0,1,0,Time\nD4,10,40,0,100,10,20,4,0,1,-3,Bits\nL3,150,5,40,10,0,0,0,8,Arial,x\n");
  SkinTestWindow& w = window();
  // Wipes the canvas, so that whatever the checks find was drawn by Form_Paint and not left from
  // the load.
  QPainter(&w.canvas()).fillRect(0, 0, 200, 100, Qt::white);
  w.view.Elapsed = 65.4;
  // The rate display takes its number from this field's text: of "128 kbit" its three places show
  // 1, 2 and 8.
  w.engine.Lbl(10)->setText("128 kbit");
  w.engine.Form_Paint();
  // This point lies outside both displays and so shows the background alone.
  EXPECT_EQ(w.pixel(150, 90), QColor(40, 60, 80));
  EXPECT_EQ(shownAt(10, 5, {11, 38}), (std::vector<QColor>{digitColour(1), digitColour(5)}));
  EXPECT_EQ(shownAt(10, 40, {0, 11, 22}), (std::vector<QColor>{digitColour(1), digitColour(2), digitColour(8)}));
  // The fake clock stands still between the paint and this line, so both see the same time.
  const QTime now = fakes().clock->now().time();
  EXPECT_EQ(w.engine.Lbl(3)->text(), QLocale::system().toString(now, QLocale::ShortFormat).left(5));
}

TEST(ClearInf, EmptiesTheSongFieldsAndHidesThePositionThumb) {
  writeDisplaySkin("S1,10,50,100,0,0,0,8,6,Position\n");
  SkinTestWindow& w = window();
  // Field 2 is filled as well although ClearInf must leave it alone; it is the counter-check for
  // the emptied ones.
  for (int i : {1, 4, 10, 11, 12, 13, 2}) w.engine.Lbl(i)->setText("x");
  // Without this the last check would also pass for a thumb that was never shown.
  ASSERT_FALSE(w.engine.iSlider(1)->isHidden());
  w.engine.ClearInf();
  EXPECT_EQ(w.engine.Lbl(1)->text(), ":");
  for (int i : {4, 10, 11, 12, 13}) EXPECT_EQ(w.engine.Lbl(i)->text(), "") << i;
  EXPECT_EQ(w.engine.Lbl(2)->text(), "x");
  EXPECT_TRUE(w.engine.iSlider(1)->isHidden());
}

TEST(ShowLights, FollowsThePlayerFlags) {
  // Lights 6 and 12 share one place on the window, so showing both at once would put one over the
  // other.
  writeDisplaySkin("I6,1,1,5,5,0,255,0,0,t\nI12,1,1,5,5,0,64,0,0,t\nI14,10,1,5,5,0,0,0,0,t\nI4,20,1,5,5,0,0,0,0,t\n");
  SkinTestWindow& w = window();
  // The flags are whole numbers in the Basic manner, with -1 for true and 0 for false.
  w.view.STP = -1;
  w.engine.ShowLights();
  EXPECT_FALSE(w.engine.Ind(6)->isHidden());
  EXPECT_TRUE(w.engine.Ind(12)->isHidden());
  EXPECT_FALSE(w.engine.Ind(14)->isHidden());
  EXPECT_TRUE(w.engine.Ind(4)->isHidden());
  // The second state turns all four lights round, so each is seen both shown and hidden, and one
  // that is stuck fails in one of the two.
  w.view.STP = 0;
  w.view.Playing = -1;
  w.view.RptB = 20;
  w.engine.ShowLights();
  EXPECT_TRUE(w.engine.Ind(6)->isHidden());
  EXPECT_FALSE(w.engine.Ind(12)->isHidden());
  EXPECT_TRUE(w.engine.Ind(14)->isHidden());
  EXPECT_FALSE(w.engine.Ind(4)->isHidden());
}

TEST(SetSlider, TheLoadPlacesThumbsAndBarsAtTheirValues) {
  SkinTestWindow& w = window();
  // A reference into the engine's state: the values are set before the load, which has to place
  // the controls by them, and the table is read again at the end.
  auto& defs = w.engine.state().SliderDefs;
  defs[2].Value = 0.5f;
  defs[4].Value = 0.0f;
  defs[3].Value = 1.0f;
  writeDisplaySkin("S2,10,50,101,0,0,0,8,6,Vol\nS4,10,70,40,0,0,0,40,3,Level\nS3,150,20,0,50,0,0,8,6,Bal\n");
  // The thumb starts at 10 and moves half of its run of 101, about 50. Its own width of 8 is not
  // taken off the run.
  EXPECT_EQ(w.engine.iSlider(2)->x(), 60);
  // A bar at 0 shows none of its lit part, also straight after the load.
  EXPECT_EQ(w.engine.iSlider(4)->width(), 0);
  // An upright slider counts from the bottom, so the full value puts the thumb at the top, y = 20.
  EXPECT_EQ(w.engine.iSlider(3)->y(), 20);
  w.engine.SetSlider(4, 0.3);
  // A bar changes its width instead of its place: 0.3 of 40 is 12.
  EXPECT_EQ(w.engine.iSlider(4)->width(), 12);
  // A slider the skin does not place keeps the value it is given.
  w.engine.SetSlider(5, 0.8);
  EXPECT_FLOAT_EQ(defs[5].Value, 0.8f);
}

// A region's elements and points that must lie inside and outside the shape.
struct RegionCase {
  const char* name;
  const char* elements;
  // A case without inside points expects no mask at all, which leaves the window rectangular.
  std::vector<QPoint> inside, outside;
};

class Regions : public ::testing::TestWithParam<RegionCase> {};

TEST_P(Regions, ShapeTheWindow) {
  const RegionCase& c = GetParam();
  writeDisplaySkin(QString::fromUtf8(c.elements));
  const QRegion mask = window().widget()->mask();
  // A shape that cannot be used is given up without a message, so this holds for the faulty cases
  // too.
  EXPECT_TRUE(messages().isEmpty()) << c.name;
  for (QPoint p : c.inside) EXPECT_TRUE(mask.contains(p)) << c.name << " " << p.x() << "," << p.y();
  // An outside point also passes when the mask is empty. That is why each case with outside points
  // has inside points as well, which an empty mask fails.
  for (QPoint p : c.outside) EXPECT_FALSE(!mask.isEmpty() && mask.contains(p)) << c.name << " " << p.x() << "," << p.y();
  if (c.inside.empty()) {
    EXPECT_TRUE(mask.isEmpty()) << c.name;
  }
}

// N gives the number of points of one polygon. M gives the total, the number of polygons and the
// points of each: "M8,2,4,4" adds up, while "M8,2,4,3" gives 7 points for 8 and is refused whole.
// The point 50,20 lies in the gap between the two squares.
INSTANTIATE_TEST_SUITE_P(
    Cases, Regions,
    ::testing::Values(
        RegionCase{"a triangle", "N3\nP0,0\nP200,0\nP0,100\n", {{10, 10}}, {{190, 90}}},
        RegionCase{"too few points: rectangular", "N4\nP0,0\nP200,0\nP0,100\n", {}, {}},
        RegionCase{"points before the count are ignored, their y read as tokens", "P5,5\nN3\nP0,0\nP200,0\nP0,100\n",
                   {{10, 10}}, {{190, 90}}},
        RegionCase{"a fifth point is ignored", "N4\nP0,0\nP100,0\nP100,100\nP0,100\nP200,0\n", {{50, 50}}, {{150, 50}}},
        RegionCase{"two polygons", "M8,2,4,4\nP0,0\nP40,0\nP40,40\nP0,40\nP60,0\nP100,0\nP100,40\nP60,40\n",
                   {{20, 20}, {80, 20}}, {{50, 20}, {150, 80}}},
        RegionCase{"counts that do not add up: rectangular", "M8,2,4,3\nP0,0\nP40,0\nP40,40\nP0,40\nP60,0\nP100,0\nP100,40\nP60,40\n",
                   {}, {}},
        RegionCase{"a count of 0 gives none", "N0\n", {}, {}}));

TEST(ImportSkin, BuildsItsPicturesFromTheChosenFolder) {
  SkinTestWindow& w = window();
  writeBitmap("art/face.bmp", {100, 50}, QColor(255, 0, 0));
  // The left half is blue and the right half green, so a copied pixel tells which part of the
  // sheet it came from.
  writeBitmap("art/sheet.bmp", {60, 40}, QColor(0, 0, 255), [](QPainter& p) { p.fillRect(30, 0, 30, 40, QColor(0, 255, 0)); });
  // R reads a picture from the chosen folder, W makes an empty one, and Z copies a piece of
  // picture 2 into the picture it names: source place, size, target place. "?0" jumps to its
  // label, leaving out B1, while "?1" goes on with the next line. U puts the built pictures to
  // use.
  const QString skin = writeSkin("imp.skin",
                                 "RU-Vud Skin\nimported\n100,50\n100,50\n100,20\n*,art\n\"Pictures (*.bmp)|*.bmp\",face.bmp\n"
                                 "1,0,0,0,0,0,0,0\nR0,face.bmp\nR2,sheet.bmp\nW1,60,40\nZ1,30,0,30,40,0,0\n"
                                 "Z0,0,0,30,40,80,10\nZ0,50,30,30,30,0,45\nR1,missing.bmp\n?0,skip1\nB1,1,1,5,5,0,0,Q,q\n"
                                 ":skip1\nB2,1,1,5,5,0,0,W,w\n?1,skip2\nB3,1,1,5,5,0,0,E,e\nU\nE\n");
  const QString chosen = testing_support::inProgramFolder("art/face.bmp");
  // The answer is queued before the load, because LoadSkin asks for it while it runs.
  fakes().fileDialog->answers.push_back(platform::FileAnswer{{chosen}, 0});
  w.engine.LoadSkin(skin, false);
  EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();

  ASSERT_EQ(fakes().fileDialog->requests.size(), 1u);
  const platform::FileRequest& r = fakes().fileDialog->requests[0];
  EXPECT_EQ(r.title, "Import Skin");
  EXPECT_EQ(r.filters, QStringList{"Pictures (*.bmp)"});
  EXPECT_EQ(r.fileName, "face.bmp");
  EXPECT_EQ(r.initialDir, testing_support::inProgramFolder("art"));
  // The folder of the chosen file is kept, with a slash at its end, for later loads.
  EXPECT_EQ(w.skinImport, testing_support::inProgramFolder("art/"));

  // The first copy would cover x = 80 to 109 of a picture 100 wide. The second asks for 30 by 30
  // from 50,30 of a sheet of 60 by 40, so just 10 by 10 pixels arrive at 0,45.
  EXPECT_EQ(w.pixel(10, 10), QColor(255, 0, 0));
  EXPECT_EQ(w.pixel(85, 20), QColor(0, 0, 255));   // the copy is cut at the picture's edge
  EXPECT_EQ(w.pixel(5, 47), QColor(0, 255, 0));    // the source is cut at its edge
  // The size is the one W1 set. The copy fills its left 30 columns and the rest stays black; the
  // missing file of the later R1 neither replaces the picture nor raises a message.
  EXPECT_EQ(w.engine.resourceBitmap().size(), QSize(60, 40));
  EXPECT_EQ(w.engine.resourceBitmap().pixelColor(5, 5), QColor(0, 255, 0));
  EXPECT_EQ(w.engine.resourceBitmap().pixelColor(40, 5), QColor(0, 0, 0));
  EXPECT_TRUE(w.engine.Btn(1)->isHidden());
  EXPECT_FALSE(w.engine.Btn(2)->isHidden());
  EXPECT_FALSE(w.engine.Btn(3)->isHidden());

  // At start-up the saved folder is used without asking.
  w.engine.LoadSkin(skin, true);
  // Still the one request of the first load. The pictures were found through the folder saved
  // then.
  EXPECT_EQ(fakes().fileDialog->requests.size(), 1u);
  EXPECT_EQ(w.pixel(10, 10), QColor(255, 0, 0));
  EXPECT_EQ(w.skin, skin);
}

TEST(ImportSkin, ACancelledDialogKeepsTheSkinThatWasThere) {
  SkinTestWindow& w = window();
  // Loads a working skin first and keeps its path, to compare with after the cancelled import.
  const QString good = [&] {
    writeDisplaySkin("B9,1,1,5,5,0,0,Q,q\n");
    return w.skin;
  }();
  // Drops the switches recorded by the first load. No answer is queued for the dialog, which
  // stands for a cancel.
  w.timerSwitches.clear();
  w.engine.LoadSkin(writeSkin("imp.skin", "RU-Vud Skin\nx\n100,50\n100,50\n100,20\n*,art\nAll|*.*,a.bmp\n1,0,0,0,0,0,0,0\nE\n"),
                    false);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_FALSE(w.engine.Btn(9)->isHidden());
  EXPECT_EQ(w.skin, good);
  // The timers are stopped for the load and must be started again on this early way out too, or
  // the window would stand still.
  EXPECT_EQ(w.timerSwitches, (std::vector<bool>{false, true}));
}

TEST(ImportSkin, WithoutUTheOldPicturesStayAndASkipRunsToTheEnd) {
  SkinTestWindow& w = window();
  writeDisplaySkin("");
  // A copy taken before the import, to compare the whole bitmap and not just single pixels.
  const QImage resource = w.engine.resourceBitmap();
  // This folder does not exist, so R0 finds no picture; loading as at start-up takes it without
  // asking.
  w.skinImport = testing_support::inProgramFolder("nowhere");
  // No line bears the label "never", so the skip passes over everything after it, the U and the
  // line starting with "End" included. The built pictures are therefore not put to use, and none
  // of the buttons named there appears.
  w.engine.LoadSkin(writeSkin("imp.skin",
                              "RU-Vud Skin\nx\n200,100\n200,100\n100,20\n*,art\nAll|*.*,a.bmp\n1,0,0,0,0,0,0,0\n"
                              "R0,face.bmp\n?0,never\nB1,1,1,5,5,0,0,Q,q\nU,B2\nEnd of the skip,B3,1,1,5,5,0,0,W,w\n"),
                    true);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(w.pixel(10, 10), QColor(40, 60, 80));
  EXPECT_EQ(w.engine.resourceBitmap(), resource);
  for (int b : {1, 2, 3}) EXPECT_TRUE(w.engine.Btn(b)->isHidden()) << b;
}

}  // namespace
