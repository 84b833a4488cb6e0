// Loading skin control files onto a window: header, elements, reset, placement, failures.
#include "SkinTestWindow.h"

#include <gtest/gtest.h>

namespace {

using namespace skintest;
using testing_support::fakes;

// Writes small skin files and one-colour pictures to disk, loads them with LoadSkin and checks the
// window, the engine's state and the messages shown. A load finds the file, checks its header and
// pictures, resets the old controls, and then places the elements in file order. Where a load
// fails decides what is left: before the reset the old skin is untouched, after it the previous or
// the default skin is loaded again. The tables cover single elements, failures and the largest
// sizes allowed, and the last test picks a skin through the file dialog.
const QColor kMain(40, 60, 80);

// The main picture has by default the 200 x 100 pixels of the standard header. The two colours
// differ, so a pixel tells which picture it came from.
void writeBitmaps(QSize mainSize = {200, 100}) {
  writeBitmap("main.bmp", mainSize, kMain);
  writeBitmap("res.bmp", {400, 200}, QColor(200, 0, 0));
}

// The pictures must be on disk before LoadSkin looks for them. The second argument is false
// because this is not a load at start-up, where a failure is handled differently. The returned
// path lets a test compare it with the stored skin.
QString loadSkinText(const QString& elements, const QString& head = header()) {
  writeBitmaps();
  const QString path = writeSkin("test.skin", head + elements);
  window().engine.LoadSkin(path, false);
  return path;
}

// The names of the unknown elements follow this text, a blank before each, as in " B121 L26".
const QString kMissingPrefix =
    QStringLiteral("Error in skin file!\rThe skin file contains references to the following elements that do not exist!:\r");

// With no elements in the file, what is checked here comes from the header and the reset alone.
// That makes it the base line for the element tests, where a visible control must come from its
// own line.
TEST(LoadSkin, AMinimalSkinTakesSizeAndPictureAndHidesEverything) {
  SkinTestWindow& w = window();
  const QString path = loadSkinText("");
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(w.widget()->size(), QSize(200, 100));
  EXPECT_EQ(w.pixel(150, 80), kMain);
  for (int i = 1; i <= 120; ++i) EXPECT_TRUE(w.engine.Btn(i)->isHidden()) << i;
  for (int i = 1; i <= 50; ++i) EXPECT_TRUE(w.engine.Lbl(i)->isHidden()) << i;
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(w.engine.Dig(i)->isHidden()) << i;
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(w.engine.iSlider(i)->isHidden()) << i;
  EXPECT_TRUE(w.plNames->isHidden());
  EXPECT_TRUE(w.iCover->isHidden());
  EXPECT_TRUE(w.widget()->mask().isEmpty());
  const auto& sizes = w.engine.state().WindowSizes;
  // Sizes are kept in twips, 15 to a pixel: 200 x 100 pixels become 3000 x 1500. The two smaller
  // sizes of the header are 50 and 20 pixels high, giving 750 and 300.
  EXPECT_EQ(sizes[0], (player::TwipSize{3000, 1500}));
  EXPECT_EQ(sizes[1], (player::TwipSize{3000, 750}));
  EXPECT_EQ(sizes[2], (player::TwipSize{3000, 300}));
  EXPECT_EQ(w.engine.state().CoolFlag, 1);
  EXPECT_EQ(w.skin, path);
  // The timer is stopped for the load and started again after it, once each.
  EXPECT_EQ(w.timerSwitches, (std::vector<bool>{false, true}));
  EXPECT_EQ(w.sizeResets, 1);
}

// The identifier is compared with regard to case, so the accepted one written in capitals is
// invalid. A refused header leaves the skin in force alone: button 1 of the good skin stays
// visible and the stored path does not change.
TEST(LoadSkin, TheHeaderMustNameThisPlayer) {
  struct Case {
    const char* identifier;
    const char* message;
  } cases[] = {{"Zevaz Skin", "This skin is designed for Zevaz Only!"},
               {"RU-VUD Skin", "Invalid Skin!"},
               {"", "Invalid Skin!"}};
  SkinTestWindow& w = window();
  const QString good = loadSkinText("B1,1,2,3,4,0,0,P,Play\n");
  for (const Case& c : cases) {
    // The good skin stays loaded from one row to the next, but the messages would add up without
    // this.
    fakes().messageBox->calls.clear();
    const QString bad = writeSkin("bad.skin", QString(c.identifier) + "\nx\n10,10\n10,10\n10,10\nmain.bmp,res.bmp\n");
    w.engine.LoadSkin(bad, false);
    EXPECT_EQ(messages(), QStringList{c.message}) << c.identifier;
    EXPECT_FALSE(w.engine.Btn(1)->isHidden());
    EXPECT_EQ(w.skin, good);
    EXPECT_EQ(w.engine.state().LastSkinFolder, testing_support::inProgramFolder(""));
  }
}

TEST(LoadSkin, AMissingSkinNamesWhatWasLookedFor) {
  SkinTestWindow& w = window();
  w.skinPath = "";
  w.engine.LoadSkin("nosuch.skin", false);
  EXPECT_EQ(messages(), QStringList{"Skin not found!\rSkinName=nosuch.skin\rSkinPath="});
  // The search fails before the timer is touched, so not even a stop is recorded.
  EXPECT_TRUE(w.timerSwitches.empty());
}

// The star is replaced by the screen width in pixels and the ending is added: "wide*" on a 1024
// pixel screen looks for wide1024.skin. No nearest width is tried, so at 640 the load fails, and
// the message gives the completed name.
TEST(LoadSkin, AStarPicksTheSkinForTheScreenWidth) {
  SkinTestWindow& w = window();
  writeBitmaps();
  writeSkin("wide1024.skin", header("main.bmp,res.bmp", {300, 100}));
  writeSkin("wide800.skin", header("main.bmp,res.bmp", {250, 100}));
  w.engine.LoadSkin("wide*", false);
  EXPECT_EQ(w.widget()->width(), 300);
  w.screen = QSize(800, 600);
  w.engine.LoadSkin("wide*", false);
  EXPECT_EQ(w.widget()->width(), 250);
  w.screen = QSize(640, 480);
  w.engine.LoadSkin("wide*", false);
  EXPECT_EQ(messages(), QStringList{"Skin not found!\rSkinName=wide640.skin\rSkinPath="});
}

// Names in skins may use backslashes and a different case than the files on disk, which matters
// where the file system tells case apart. The bitmap names are looked up from the folder of the
// skin, not from the program folder.
TEST(LoadSkin, NamesAreFoundWithoutRegardToCaseAndBackslashes) {
  SkinTestWindow& w = window();
  writeBitmap("Skins/Blue/pics/Face.BMP", {120, 60}, QColor(0, 0, 255));
  writeBitmap("Skins/Blue/pics/parts.bmp", {120, 60}, QColor(0, 255, 0));
  writeSkin("Skins/Blue/Blue.skin", header("PICS\\face.bmp,Pics\\PARTS.BMP", {120, 60}));
  w.engine.LoadSkin("skins\\blue\\BLUE.SKIN", false);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(w.pixel(10, 10), QColor(0, 0, 255));
  EXPECT_EQ(w.engine.resourceBitmap().pixelColor(5, 5), QColor(0, 255, 0));
  // The remembered folder has the spelling found on disk, not the one asked for, and ends with a
  // slash.
  EXPECT_EQ(w.engine.state().LastSkinFolder, testing_support::inProgramFolder("Skins/Blue/"));
}

// The skin is in neither "elsewhere" nor a folder "sub". The last attempt drops the folder part
// and looks for here.skin in the program folder, and the path found there is what gets stored.
TEST(LoadSkin, ARelativeNameFallsBackToTheProgramFolder) {
  SkinTestWindow& w = window();
  writeBitmaps();
  writeSkin("here.skin", header());
  w.skinPath = testing_support::inProgramFolder("elsewhere");
  w.engine.LoadSkin("sub/here.skin", false);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(w.skin, testing_support::inProgramFolder("here.skin"));
}

// No bitmaps are written here on purpose. An absent picture gives a message and the elements are
// still placed, unlike a file that exists but cannot be read as a picture, which fails the load.
TEST(LoadSkin, MissingBitmapsAreReportedAndTheLoadGoesOn) {
  SkinTestWindow& w = window();
  const QString path = writeSkin("test.skin", header("nomain.bmp,nores.bmp") + "B1,1,2,3,4,0,0,P,Play\n");
  w.engine.LoadSkin(path, false);
  const QString folder = testing_support::inProgramFolder("");
  EXPECT_EQ(messages(), (QStringList{"Main bitmap not found: " + folder + "nomain.bmp",
                                     "Resource bitmap not found: " + folder + "nores.bmp"}));
  EXPECT_FALSE(w.engine.Btn(1)->isHidden());
}

// The mode is the second number of the header's last line. On a 1024 x 768 screen a 200 x 100
// window has its right position at 1024 - 200 = 824 and its bottom one at 768 - 100 = 668; the
// centre is half of both, 412 and 334.
TEST(LoadSkin, PlacesTheWindowByItsPositionMode) {
  struct Case {
    int mode;
    QPoint expected;
  } cases[] = {{1, {0, 0}}, {2, {824, 0}}, {3, {824, 668}}, {4, {0, 668}}, {5, {412, 334}}};
  for (const Case& c : cases) {
    SkinTestWindow& w = window();
    // Starting away from all the expected positions shows that the mode did the moving.
    w.widget()->move(50, 60);
    loadSkinText("", header("main.bmp,res.bmp", {200, 100}, QStringLiteral("0,%1,0,0,0,0,0,0").arg(c.mode)));
    EXPECT_EQ(w.widget()->pos(), c.expected) << c.mode;
  }
  SkinTestWindow& w = window();
  // Mode 0 keeps the position, but at 900, 700 the window would reach past the right and bottom
  // edges, so it is pulled back to 824, 668.
  w.widget()->move(900, 700);
  loadSkinText("", header("main.bmp,res.bmp", {200, 100}, "0,0,0,0,0,0,0,0"));
  EXPECT_EQ(w.widget()->pos(), QPoint(824, 668));
}

// One element list and what it must leave on the window.
struct ElementCase {
  const char* name;
  const char* elements;
  std::function<void(SkinTestWindow&)> check;
  // Left empty, the load must show no message at all. Otherwise it is the list after the standard
  // text and so begins with a blank.
  const char* missing = "";
};

class Elements : public ::testing::TestWithParam<ElementCase> {};

// The whole message list is compared, so an unexpected second message fails the case even if the
// window looks right.
TEST_P(Elements, FollowTheirRules) {
  const ElementCase& c = GetParam();
  SkinTestWindow& w = window();
  loadSkinText(QString::fromUtf8(c.elements));
  const QString missing = QString::fromUtf8(c.missing);
  EXPECT_EQ(messages(), missing.isEmpty() ? QStringList() : QStringList{kMissingPrefix + missing});
  c.check(w);
}

void expectButton(SkinTestWindow& w, int n, QRect rect, QString tip, QChar key, QPoint pressed) {
  const player::HotArea* b = w.engine.Btn(n);
  EXPECT_FALSE(b->isHidden()) << n;
  EXPECT_EQ(b->geometry(), rect) << n;
  // The tip is compared as the widget holds it. A button keeps a leading tilde, while the text
  // field and cover tips come out empty.
  EXPECT_EQ(b->toolTip(), tip) << n;
  EXPECT_EQ(w.engine.state().ButtonKeys[n], key) << n;
  EXPECT_EQ(QPoint(w.engine.state().PressX[n], w.engine.state().PressY[n]), pressed) << n;
}

// A button line gives position, size, pressed position, key and tip. Whether the pressed position
// was given is decided by its sum: 5 and -5 make 0, so button 3 uses its own 10, 20, while 5 and 0
// are kept. Link 21 does not exist, so its target field is not consumed with it; the B5 standing
// there starts the next element.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Elements,
    ::testing::Values(
        ElementCase{"a button whose pressed position sums to 0 takes its own", "B3,10,20,30,15,5,-5,p,Play\n",
                    [](SkinTestWindow& w) { expectButton(w, 3, {10, 20, 30, 15}, "Play", 'p', {10, 20}); }},
        ElementCase{"a button with a pressed position and a hidden tip", "B3,10,20,30,15,5,0,\",\",~Back\n",
                    [](SkinTestWindow& w) { expectButton(w, 3, {10, 20, 30, 15}, "~Back", ',', {5, 0}); }},
        ElementCase{"a button with an empty key has a blank one", "B7,1,1,5,5,0,0,,Down\n",
                    [](SkinTestWindow& w) { expectButton(w, 7, {1, 1, 5, 5}, "Down", ' ', {1, 1}); }},
        ElementCase{"a button without width sets nothing", "B4,10,20,0,15,7,7,Q,x\n",
                    [](SkinTestWindow& w) {
                      EXPECT_TRUE(w.engine.Btn(4)->isHidden());
                      // The Q and the 7 of the line are read but not stored, so the key is still
                      // blank and the pressed position 0.
                      EXPECT_EQ(w.engine.state().ButtonKeys[4], ' ');
                      EXPECT_EQ(w.engine.state().PressX[4], 0);
                    }},
        ElementCase{"link n is button 100 + n with its target", "K2,1,2,3,4,0,0,S,Small,small.skin\n",
                    [](SkinTestWindow& w) {
                      expectButton(w, 102, {1, 2, 3, 4}, "Small", 'S', {1, 2});
                      EXPECT_EQ(w.engine.state().LinkTargets[2], "small.skin");
                    }},
        ElementCase{"link 0 is button 100", "K0,1,2,3,4,0,0,S,Zero,zero.skin\n",
                    [](SkinTestWindow& w) {
                      EXPECT_FALSE(w.engine.Btn(100)->isHidden());
                      EXPECT_EQ(w.engine.state().LinkTargets[0], "zero.skin");
                    }},
        ElementCase{"a link without height keeps only its target", "K3,1,2,3,0,0,0,S,x,t.skin\n",
                    [](SkinTestWindow& w) {
                      EXPECT_TRUE(w.engine.Btn(103)->isHidden());
                      // The target is stored even though the height of 0 keeps the button hidden.
                      EXPECT_EQ(w.engine.state().LinkTargets[3], "t.skin");
                    }},
        ElementCase{"link 21 is collected and its target read as the next token",
                    "K21,1,2,3,4,0,0,k,tip,B5,1,1,5,5,0,0,Q,q\n",
                    [](SkinTestWindow& w) { EXPECT_FALSE(w.engine.Btn(5)->isHidden()); }, " K21"},
        ElementCase{"button 121 is collected", "B121,1,1,5,5,0,0,Q,q\n", [](SkinTestWindow&) {}, " B121"},
        ElementCase{"a text field: font, style, absolute size, cyan, hidden tip",
                    "L1,5,6,50,12,9,9,9,-8,Arial:u,~Hidden\n",
                    [](SkinTestWindow& w) {
                      const player::TextField* l = w.engine.Lbl(1);
                      EXPECT_FALSE(l->isHidden());
                      EXPECT_EQ(l->geometry(), QRect(5, 6, 50, 12));
                      EXPECT_EQ(l->toolTip(), "");
                      EXPECT_EQ(l->font().family(), "Arial");
                      // 8 points at 96 dpi are 8 x 96 / 72 = 10.67 pixels, rounded to 11.
                      EXPECT_EQ(l->font().pixelSize(), 11);  // 8 points as at 96 dpi
                      EXPECT_TRUE(l->font().underline());
                      EXPECT_FALSE(l->font().bold());
                      // The skin asks for 9, 9, 9, yet the text is cyan.
                      EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0, 255, 255));
                    }},
        ElementCase{"text field numbers round to even", "L1.5,1,1,9,9,0,0,0,8,Arial:bi,a\nL2.5,2,2,9,9,0,0,0,8,Arial,b\n",
                    [](SkinTestWindow& w) {
                      // Both 1.5 and 2.5 round to 2, so the two lines place the same field and the
                      // later one wins; field 1 stays hidden.
                      EXPECT_TRUE(w.engine.Lbl(1)->isHidden());
                      EXPECT_EQ(w.engine.Lbl(2)->geometry(), QRect(2, 2, 9, 9));
                      EXPECT_EQ(w.engine.Lbl(2)->toolTip(), "b");
                    }},
        ElementCase{"text field 26 without size is skipped, with size collected",
                    "L26,0,0,0,0,0,0,0,8,Arial,a\nL26,1,1,5,5,0,0,0,8,Arial,b\nL,1,1,5,5,0,0,0,8,Arial,c\n",
                    [](SkinTestWindow&) {}, " L26"},
        ElementCase{"a light is placed with its colour and shape and left to ShowLights",
                    "I6,5,5,8,9,255,128,0,3,tip\nI12,20,5,8,9,0,0,255,0,tip\n",
                    [](SkinTestWindow& w) {
                      EXPECT_EQ(w.engine.Ind(6)->geometry(), QRect(5, 5, 8, 9));
                      EXPECT_EQ(w.engine.Ind(6)->fillColour(), QColor(255, 128, 0));
                      EXPECT_EQ(w.engine.Ind(6)->shape(), player::Light::Circle);
                      // Placing a light does not show it: lights 6 and 12 are both placed, but
                      // only 12 is visible after the load.
                      EXPECT_TRUE(w.engine.Ind(6)->isHidden());
                      EXPECT_FALSE(w.engine.Ind(12)->isHidden());
                      // A light the skin does not name is parked outside the window.
                      EXPECT_EQ(w.engine.Ind(7)->geometry(), QRect(-10, -10, 5, 5));
                    }},
        ElementCase{"light 17 is collected", "I17,5,5,8,9,0,0,0,0,tip\n", [](SkinTestWindow&) {}, " I17"},
        ElementCase{"a slider takes its track, thumb and tip", "S2,10,50,101,0,0,60,8,6,Volume\n",
                    [](SkinTestWindow& w) {
                      const auto& d = w.engine.state().SliderDefs[2];
                      EXPECT_EQ(std::vector<int>({d.X, d.Y, d.W, d.H, d.ThumbX, d.ThumbY, d.ThumbW, d.ThumbH}),
                                std::vector<int>({10, 50, 101, 0, 0, 60, 8, 6}));
                      EXPECT_FALSE(w.engine.iSlider(2)->isHidden());
                      // The first two values place the thumb, at the start of the track here,
                      // while its size comes from the last two numbers, 8 x 6. Its picture is cut
                      // from the resource bitmap at 0, 60.
                      EXPECT_EQ(w.engine.iSlider(2)->geometry(), QRect(10, 50, 8, 6));
                      EXPECT_EQ(w.engine.iSlider(2)->toolTip(), "Volume");
                      EXPECT_EQ(w.engine.iSlider(2)->image().pixelColor(1, 1), QColor(200, 0, 0));
                    }},
        ElementCase{"slider 6 is collected", "S6,1,1,1,1,1,1,1,1,x\n", [](SkinTestWindow&) {}, " S6"},
        ElementCase{"display widths follow their modes",
                    "D1,10,5,0,60,9,12,4,0,1,0,Time\nD2,10,20,0,60,9,12,4,0,0,-3,~Track\n"
                    "D3,10,40,0,60,9,12,4,0,0,2,Clock\nD6,0,60,0,80,6,8,0,3,0,25,Title\n",
                    [](SkinTestWindow& w) {
                      // The tenth number is the mode and the seventh the separator width. Mode 0
                      // gives 4 x 9 + 4 = 40, mode -3 gives 3 x 9 = 27, mode 2 gives 6 x 9 + 2 x 4
                      // = 62 and mode 25 gives 25 x 6 = 150.
                      EXPECT_EQ(w.engine.Dig(1)->geometry(), QRect(10, 5, 40, 12));
                      EXPECT_EQ(w.engine.Dig(2)->geometry(), QRect(10, 20, 27, 12));
                      EXPECT_EQ(w.engine.Dig(2)->toolTip(), "~Track");
                      EXPECT_EQ(w.engine.Dig(3)->geometry(), QRect(10, 40, 62, 12));
                      EXPECT_EQ(w.engine.Dig(6)->geometry(), QRect(0, 60, 150, 8));
                      const auto& d = w.engine.state().DisplayDefs[6];
                      EXPECT_EQ(std::vector<int>({d.SrcX, d.SrcY, d.CharW, d.CharH, d.SepW, d.Font, d.Spacing, d.Mode}),
                                std::vector<int>({0, 80, 6, 8, 0, 3, 0, 25}));
                    }},
        ElementCase{"display 7 is collected", "D7,1,1,1,1,1,1,1,1,1,1,x\n", [](SkinTestWindow&) {}, " D7"},
        ElementCase{"a cover box; number 2 is ignored quietly", "C2,1,1,5,5,x\nC-1,100,10,60,60,~Cover\n",
                    [](SkinTestWindow& w) {
                      // Number -1 is accepted for the cover. Number 2 is read to its end and
                      // dropped without entering the list of missing elements.
                      EXPECT_FALSE(w.iCover->isHidden());
                      EXPECT_EQ(w.iCover->geometry(), QRect(100, 10, 60, 60));
                      EXPECT_EQ(w.iCover->toolTip(), "");
                    }},
        ElementCase{"a playlist box with the second colour and an absolute font size",
                    "X1,5,40,190,55,1,2,3,10,20,30,-9,Courier:b,List\n",
                    [](SkinTestWindow& w) {
                      EXPECT_FALSE(w.plNames->isHidden());
                      EXPECT_EQ(w.plNames->geometry(), QRect(5, 40, 190, 55));
                      // The second colour triple becomes the background; the first, 1, 2, 3,
                      // appears in neither checked colour.
                      EXPECT_EQ(w.plNames->palette().color(QPalette::Base), QColor(10, 20, 30));
                      EXPECT_EQ(w.plNames->palette().color(QPalette::Text), QColor(0, 255, 255));
                      EXPECT_EQ(w.plNames->font().pixelSize(), 12);  // 9 points
                      // The style suffix is not split off here as it is for text fields:
                      // "Courier:b" is taken whole as the family and the font is not bold.
                      EXPECT_EQ(w.plNames->font().family(), "Courier:b");
                      EXPECT_FALSE(w.plNames->font().bold());
                      EXPECT_EQ(w.plNames->toolTip(), "List");
                    }},
        ElementCase{"playlist box 2 is collected", "X2,5,40,190,55,1,2,3,10,20,30,9,Courier,List\n",
                    [](SkinTestWindow& w) { EXPECT_TRUE(w.plNames->isHidden()); }, " X2"},
        ElementCase{"an unknown letter consumes its first field only", "x1,B2,1,1,5,5,0,0,Q,q\n",
                    [](SkinTestWindow& w) { EXPECT_FALSE(w.engine.Btn(2)->isHidden()); }},
        ElementCase{"a comment without a comma swallows the next line",
                    ";no comma here\nB1,1,1,5,5,0,0,Q,q\nB2,1,1,5,5,0,0,W,w\n",
                    [](SkinTestWindow& w) {
                      // The field read for the semicolon already took its line end, so skipping
                      // the rest of the line removes the whole B1 line.
                      EXPECT_TRUE(w.engine.Btn(1)->isHidden());
                      EXPECT_FALSE(w.engine.Btn(2)->isHidden());
                    }},
        ElementCase{"a comment with a comma after the semicolon ends with its line",
                    ";, a comment\nB1,1,1,5,5,0,0,Q,q\n/, free text\nB2,1,1,5,5,0,0,W,w\n",
                    [](SkinTestWindow& w) {
                      EXPECT_FALSE(w.engine.Btn(1)->isHidden());
                      EXPECT_FALSE(w.engine.Btn(2)->isHidden());
                    }},
        ElementCase{"a comment as the last line of the file ends the list",
                    "N4\nP0,0\nP50,0\nP50,50\nP0,50\n;last line",
                    [](SkinTestWindow& w) { EXPECT_FALSE(w.widget()->mask().isEmpty()); }},
        ElementCase{"E ends the list", "B1,1,1,5,5,0,0,Q,q\nE\nB2,1,1,5,5,0,0,W,w\n",
                    [](SkinTestWindow& w) {
                      EXPECT_FALSE(w.engine.Btn(1)->isHidden());
                      EXPECT_TRUE(w.engine.Btn(2)->isHidden());
                    }}));

TEST(LoadSkin, TheErrorListNamesEveryElementThatDoesNotExist) {
  // Numbers out of range are collected in file order and reported in one message, even for S9 and
  // D7 with all sizes 0. The target after K21 is not consumed with the link, so "target.skin" is
  // read as an element of its own; its letter is unknown and it is skipped without a report.
  loadSkinText(
      "B121,1,1,5,5,0,0,Q,q\nL26,1,1,5,5,0,0,0,8,Arial,b\nK21,1,2,3,4,0,0,k,tip,target.skin\nX2,5,40,190,55,1,2,3,"
      "10,20,30,9,Courier,List\nR3,pic.bmp\nW2,10,10\nZ2,0,0,1,1,0,0\nS9,0,0,0,0,0,0,0,0,tip\nD7,0,0,0,0,0,0,0,0,0,0,"
      "tip\nI99,1,1,1,1,0,0,0,0,tip\n");
  EXPECT_EQ(messages(), QStringList{kMissingPrefix + " B121 L26 K21 X2 R3 W2 Z2 S9 D7 I99"});
}

// The second skin has no elements, so whatever differs afterwards was done by the reset. Controls
// are hidden and the region removed, but part of the data outlives the load, and the checks at the
// end fix which part.
TEST(LoadSkin, EachLoadStartsFromTheLastAndReplacesItElementByElement) {
  SkinTestWindow& w = window();
  loadSkinText(
      "B3,10,20,30,15,5,6,P,Play\nK0,1,2,3,4,0,0,Z,zero,zero.skin\nK4,1,2,3,4,0,0,F,four,four.skin\n"
      "L2,1,1,9,9,0,0,0,8,Arial,b\nI4,1,1,5,5,0,0,0,0,t\nS3,10,50,100,0,0,60,8,6,Bal\nD2,1,1,0,0,5,5,1,0,0,-2,t\n"
      "C1,1,1,5,5,t\nX1,5,40,190,55,1,2,3,10,20,30,9,Courier,List\nN4\nP0,0\nP50,0\nP50,50\nP0,50\n");
  // 0.25 has an exact float value, so the later comparison needs no tolerance.
  w.engine.SetSlider(3, 0.25);
  ASSERT_FALSE(w.widget()->mask().isEmpty());
  // This copy keeps the pixels of the first skin for comparison after the second load.
  const QImage resource = w.engine.resourceBitmap();

  writeBitmap("other.bmp", {150, 80}, QColor(1, 2, 3));
  w.engine.LoadSkin(writeSkin("other.skin", header("other.bmp,", {150, 80})), false);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_TRUE(w.engine.Btn(3)->isHidden());
  EXPECT_TRUE(w.engine.Btn(104)->isHidden());
  EXPECT_TRUE(w.engine.Lbl(2)->isHidden());
  EXPECT_TRUE(w.engine.Ind(4)->isHidden());
  EXPECT_TRUE(w.engine.iSlider(3)->isHidden());
  EXPECT_TRUE(w.engine.Dig(2)->isHidden());
  EXPECT_TRUE(w.iCover->isHidden());
  EXPECT_TRUE(w.plNames->isHidden());
  EXPECT_TRUE(w.widget()->mask().isEmpty());
  const player::SkinState& s = w.engine.state();
  // The reset clears the link targets except number 0.
  EXPECT_EQ(s.LinkTargets[0], "zero.skin");
  EXPECT_EQ(s.LinkTargets[4], "");
  // Keys and pressed positions are not cleared; only the hidden button makes them ineffective.
  EXPECT_EQ(s.ButtonKeys[3], 'P');
  EXPECT_EQ(s.PressX[3], 5);
  // The slider keeps its value across skins while its track width goes back to 0, so a setting of
  // the user is not lost by changing the skin.
  EXPECT_EQ(s.SliderDefs[3].Value, 0.25f);
  EXPECT_EQ(s.SliderDefs[3].W, 0);
  EXPECT_EQ(s.DisplayDefs[2].SrcX, 0);
  EXPECT_EQ(s.DisplayDefs[2].CharW, 5);
  // An empty resource field keeps the resource bitmap.
  EXPECT_EQ(w.engine.resourceBitmap(), resource);
  EXPECT_EQ(w.pixel(10, 10), QColor(1, 2, 3));
}

// A skin that fails part-way: the message, the setting and what stays changed.
struct FailureCase {
  const char* name;
  // The marker is replaced by the standard header, so these rows fail in their element lines. Rows
  // without it write out the header because the fault lies there.
  const char* skin;  // a whole file; %H stands for a good header
};

class Failures : public ::testing::TestWithParam<FailureCase> {};

// The good skin is loaded first so that there is something to keep. Exactly one message is
// allowed, which means that going back to the good skin adds none of its own. The last timer
// switch must be on, or the player would stand still after a broken skin.
TEST_P(Failures, ShowTheErrorAndKeepTheStoredSkin) {
  const FailureCase& c = GetParam();
  SkinTestWindow& w = window();
  const QString good = loadSkinText("B9,1,1,5,5,0,0,Q,q\n");
  // Drops the switches of the good load, so the check at the end sees those of the failing one.
  w.timerSwitches.clear();
  writeFile("broken.bmp", "not a picture");
  QString text = QString::fromUtf8(c.skin);
  text.replace("%H", header());
  w.engine.LoadSkin(writeSkin("broken.skin", text), false);
  const QStringList shown = messages();
  ASSERT_EQ(shown.size(), 1) << c.name;
  EXPECT_TRUE(shown[0].startsWith("Error in skin file!\r")) << c.name << ": " << shown[0].toStdString();
  EXPECT_EQ(w.skin, good) << c.name;
  ASSERT_FALSE(w.timerSwitches.empty()) << c.name;
  EXPECT_TRUE(w.timerSwitches.back()) << c.name;
}

// Many rows fail in a product or a sum, not in the number as written. A width of 200000000 pixels
// is 3000000000 twips, beyond 32 bits, and a display of 32767 pixel characters in mode 2 would be
// 196602 pixels wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, Failures,
    ::testing::Values(FailureCase{"end of file in the header", "RU-Vud Skin\n"},
                      FailureCase{"end of file in the sizes", "RU-Vud Skin\nd\n10,10\n10"},
                      FailureCase{"end of file inside an element", "%HB1,1,2"},
                      FailureCase{"a negative button number", "%HB-1,1,1,5,5,0,0,Q,q\n"},
                      FailureCase{"a negative text field number", "%HL-2,1,1,5,5,0,0,0,8,Arial,a\n"},
                      FailureCase{"a pressed position beyond 16 bits", "%HB1,1,1,5,5,40000,0,Q,q\n"},
                      FailureCase{"a slider field beyond 16 bits", "%HS1,1,1,70000,0,0,0,5,5,t\n"},
                      FailureCase{"an unknown light shape", "%HI1,1,1,5,5,0,0,0,6,t\n"},
                      FailureCase{"a colour beyond 32 bits", "%HI1,1,1,5,5,0,0,40000,0,t\n"},
                      FailureCase{"a window size beyond 32 bits",
                                  "RU-Vud Skin\nd\n200000000,10\n10,10\n10,10\nmain.bmp,res.bmp\n1,0,0,0,0,0,0,0\n"},
                      FailureCase{"a main bitmap that is no picture",
                                  "RU-Vud Skin\nd\n10,10\n10,10\n10,10\nbroken.bmp,res.bmp\n1,0,0,0,0,0,0,0\n"},
                      FailureCase{"a point count below -1", "%HN-2\n"},
                      FailureCase{"a negative polygon count", "%HM4,-1\n"},
                      FailureCase{"a negative work bitmap", "%HR-1,x.bmp\n"},
                      FailureCase{"a negative work bitmap size", "%HW0,-5,10\n"},
                      FailureCase{"a work picture that is no picture", "%HR0,broken.bmp\n"},
                      FailureCase{"an element number beyond 16 bits", "%HB40000,1,1,5,5,0,0,Q,q\n"},
                      // Numbers that once overflowed or made the player allocate gigabytes.
                      FailureCase{"region points beyond 16 bits", "%HN3\nP0,-2147483648\nP9,2147483647\nP5,0\n"},
                      FailureCase{"a window of 30000 by 30000",
                                  "RU-Vud Skin\nd\n30000,30000\n10,10\n10,10\nmain.bmp,res.bmp\n1,0,0,0,0,0,0,0\n"},
                      FailureCase{"a negative window size",
                                  "RU-Vud Skin\nd\n-440,-310\n10,10\n10,10\nmain.bmp,res.bmp\n1,0,0,0,0,0,0,0\n"},
                      FailureCase{"a window of no size",
                                  "RU-Vud Skin\nd\n0,0\n10,10\n10,10\nmain.bmp,res.bmp\n1,0,0,0,0,0,0,0\n"},
                      FailureCase{"a small size of no size",
                                  "RU-Vud Skin\nd\n10,10\n10,10\n10,0\nmain.bmp,res.bmp\n1,0,0,0,0,0,0,0\n"},
                      FailureCase{"a slider thumb of 32767 by 32767", "%HS1,0,0,10,0,0,0,32767,32767,t\n"},
                      FailureCase{"a button of 30000 by 30000", "%HB1,0,0,30000,30000,0,0,Q,q\n"},
                      FailureCase{"a display cell beyond 16 bits", "%HD1,0,0,0,0,65536,1,0,0,0,65536,x\n"},
                      FailureCase{"a display wider than an image may be", "%HD1,0,0,0,0,32767,1,0,0,0,2,x\n"},
                      FailureCase{"a button at the end of the int range", "%HB1,2147483647,0,5,5,0,0,Q,q\n"},
                      FailureCase{"a text field at the end of the int range", "%HL1,2147483647,0,5,5,0,0,0,8,Arial,t\n"},
                      FailureCase{"a light at the end of the int range", "%HI1,0,2147483647,5,5,0,0,0,0,t\n"},
                      FailureCase{"a cover box at the end of the int range", "%HC1,2147483647,0,5,5,t\n"},
                      FailureCase{"a playlist box at the end of the int range", "%HX1,0,2147483647,5,5,0,0,0,0,0,0,8,Arial,t\n"},
                      FailureCase{"a display at the end of the int range", "%HD1,2147483647,0,0,0,9,9,0,0,0,0,x\n"},
                      FailureCase{"a text field size at the end of the int range", "%HL1,0,0,2147483647,5,0,0,0,8,Arial,t\n"},
                      FailureCase{"the lowest font size", "%HL1,0,0,5,5,0,0,0,-2147483648,Arial,t\n"},
                      FailureCase{"a playlist font size beyond 16 bits", "%HX1,0,0,5,5,0,0,0,0,0,0,-2147483648,Arial,t\n"},
                      FailureCase{"a work bitmap wider than an image may be", "%HW0,8193,10\n"},
                      FailureCase{"a work bitmap of more pixels than an image may have", "%HW1,8192,4097\n"}));

// Images may be 8192 pixels wide and hold 16777216 pixels, which is both 8192 x 2048 and 4096 x
// 4096. Edges may reach 32767: a button at 24575 with width 8192 just does, one at 24576 does not.
// The display rows use mode 0, where 4 x 2048 is 8192 and a separator of 1 makes it 8193.
TEST(LoadSkin, ImageBoundsHoldAtTheirEdges) {
  // The largest window, button, thumb, display and work bitmap load; one pixel more fails.
  SkinTestWindow& w = window();
  struct Case {
    const char* name;
    QString text;
    bool loads;
  } cases[] = {
      {"a window at the largest area", header("main.bmp,res.bmp", {8192, 2048}), true},
      {"a window one row larger", header("main.bmp,res.bmp", {8192, 2049}), false},
      {"a window at the widest", header("main.bmp,res.bmp", {8192, 10}), true},
      {"a window one pixel wider", header("main.bmp,res.bmp", {8193, 10}), false},
      {"a button at the largest", header() + "B1,0,0,4096,4096,0,0,Q,q\n", true},
      {"a button one row larger", header() + "B1,0,0,4096,4097,0,0,Q,q\n", false},
      {"a button reaching the last coordinate", header() + "B1,24575,0,8192,5,0,0,Q,q\n", true},
      {"a button beyond the last coordinate", header() + "B1,24576,0,8192,5,0,0,Q,q\n", false},
      {"a thumb at the widest", header() + "S1,0,0,10,0,0,0,8192,1,t\n", true},
      {"a thumb one pixel wider", header() + "S1,0,0,10,0,0,0,8193,1,t\n", false},
      {"a display at the widest", header() + "D1,0,0,0,0,2048,9,0,0,0,0,x\n", true},
      {"a display one pixel wider", header() + "D1,0,0,0,0,2048,9,1,0,0,0,x\n", false},
      {"a work bitmap at the largest", header() + "W0,4096,4096\n", true},
      {"region points at the ends of 16 bits", header() + "N3\nP-32768,-32768\nP32767,0\nP0,32767\n", true},
      {"a region point beyond 16 bits", header() + "N3\nP-32768,-32769\nP32767,0\nP0,32767\n", false},
  };
  writeBitmaps();
  const QString good = writeSkin("good.skin", header());
  for (const Case& c : cases) {
    // Each row starts from the good skin again, so the stored path tells a refused load from an
    // accepted one.
    w.engine.LoadSkin(good, false);
    fakes().messageBox->calls.clear();
    const QString path = writeSkin("edge.skin", c.text);
    w.engine.LoadSkin(path, false);
    EXPECT_EQ(messages().isEmpty(), c.loads) << c.name << ": " << messages().join('|').toStdString();
    EXPECT_EQ(w.skin, c.loads ? path : good) << c.name;
  }
}

// Covers both sides of the reset. Both pictures have to be read before either is put in place, or
// the first load would leave the new main picture beside the old resource.
TEST(LoadSkin, AFailureLeavesTheSkinInForceWorking) {
  SkinTestWindow& w = window();
  const QString good = loadSkinText("B9,1,1,5,5,0,0,Q,q\n");
  writeFile("broken.bmp", "not a picture");
  writeBitmap("fine.bmp", {50, 50}, QColor(9, 9, 9));
  // The main picture reads, the resource does not: the window keeps both old pictures.
  w.engine.LoadSkin(writeSkin("b1.skin", header("fine.bmp,broken.bmp")), false);
  EXPECT_EQ(w.pixel(10, 10), kMain);
  EXPECT_FALSE(w.engine.Btn(9)->isHidden());
  // A failure after the reset brings the skin in force back: its hot areas answer again,
  // with its own picture, and it stays the stored skin.
  struct Case {
    const char* name;
    // The rows leave different things to undo: a region and button 2 in the first, the picture
    // fine.bmp in the second, and a window size of 50 x 50 in the third.
    QString text;
  } cases[] = {
      {"a negative button after a region", header() + "N4\nP0,0\nP50,0\nP50,50\nP0,50\nB2,1,1,5,5,0,0,Q,q\nB-1,1,1,5,5,0,0,Q,q\n"},
      {"the end of the file inside a display", header("fine.bmp,res.bmp") + "D1,55,12,0,80"},
      {"the end of the file after the header", QStringLiteral("RU-Vud Skin\nd\n50,50\n50,50\n50,50\nfine.bmp,res.bmp\n")},
  };
  for (const Case& c : cases) {
    fakes().messageBox->calls.clear();
    w.engine.LoadSkin(writeSkin("b2.skin", c.text), false);
    ASSERT_FALSE(messages().isEmpty()) << c.name;
    EXPECT_TRUE(messages()[0].startsWith("Error in skin file!\r")) << c.name;
    EXPECT_FALSE(w.engine.Btn(9)->isHidden()) << c.name;
    EXPECT_TRUE(w.engine.Btn(2)->isHidden()) << c.name;
    EXPECT_EQ(w.engine.Btn(9)->geometry(), QRect(1, 1, 5, 5)) << c.name;
    EXPECT_EQ(w.widget()->size(), QSize(200, 100)) << c.name;
    EXPECT_EQ(w.pixel(100, 80), kMain) << c.name;
    EXPECT_TRUE(w.widget()->mask().isEmpty()) << c.name;
    EXPECT_EQ(w.skin, good) << c.name;
    EXPECT_TRUE(w.timerSwitches.back()) << c.name;
  }
}

// With true as the second argument a failure leads on to default.skin, and the path of the default
// replaces the stored one.
TEST(LoadSkin, AtStartUpABrokenStoredSkinGivesWayToTheDefaultOnce) {
  SkinTestWindow& w = window();
  writeBitmaps();
  const QString fallback = writeSkin("default.skin", header() + "B12,1,1,5,5,0,0,P,Play\n");
  const QString broken = writeSkin("mine.skin", header() + "B1,1,2");
  w.engine.LoadSkin(broken, true);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith("Error in skin file!"));
  EXPECT_FALSE(w.engine.Btn(12)->isHidden());
  EXPECT_EQ(w.skin, fallback);

  // An invalid stored skin gives way too; a broken default is not tried again.
  fakes().messageBox->calls.clear();
  writeSkin("default.skin", header() + "B1,1,2");
  // The identifier is wrong and the default has just been overwritten with a file that ends inside
  // B1. Two messages mean that both were tried once; trying the default again after its own
  // failure would not end.
  w.engine.LoadSkin(writeSkin("odd.skin", "Other Skin\n"), true);
  EXPECT_EQ(messages().size(), 2);
  EXPECT_EQ(messages()[0], "Invalid Skin!");
  EXPECT_TRUE(messages()[1].startsWith("Error in skin file!"));
}

// The unreadable main picture stops the load before anything on the window has changed. With
// nothing to repair, default.skin is left alone although it is there and would load.
TEST(LoadSkin, OutsideStartUpAFailureBeforeTheResetLoadsNothingElse) {
  SkinTestWindow& w = window();
  writeBitmaps();
  writeFile("broken.bmp", "not a picture");
  writeSkin("default.skin", header() + "B12,1,1,5,5,0,0,P,Play\n");
  w.engine.LoadSkin(writeSkin("mine.skin", header("broken.bmp,res.bmp")), false);
  EXPECT_TRUE(w.engine.Btn(12)->isHidden());
  EXPECT_EQ(w.skin, "");
}

// Here the file ends inside an element, after the reset has removed the controls. The default is
// then loaded even outside start-up, since the window would otherwise have no buttons.
TEST(LoadSkin, ABrokenSkinWithNoneBeforeItGivesWayToTheDefault) {
  // Neither the previous skin nor a stored one: the default skin puts controls back.
  SkinTestWindow& w = window();
  writeBitmaps();
  const QString fallback = writeSkin("default.skin", header() + "B12,1,1,5,5,0,0,P,Play\n");
  w.engine.LoadSkin(writeSkin("mine.skin", header() + "B1,1,2"), false);
  EXPECT_FALSE(w.engine.Btn(12)->isHidden());
  EXPECT_EQ(w.skin, fallback);

  // A previous skin that breaks too gives way to the default as well.
  const QString other = writeSkin("other.skin", header() + "B3,1,1,5,5,0,0,P,Play\n");
  w.engine.LoadSkin(other, false);
  // Going back to the previous skin reads its file again. The file now ends too early, so that
  // attempt fails as well and the default is the last resort.
  writeSkin("other.skin", header() + "B3,1,1");
  w.engine.LoadSkin(writeSkin("mine.skin", header() + "B1,1,2"), false);
  EXPECT_FALSE(w.engine.Btn(12)->isHidden());
  EXPECT_TRUE(w.engine.Btn(3)->isHidden());
  EXPECT_EQ(w.skin, fallback);
}

// A cancelled dialog must leave the window and the messages as they were; a chosen file goes
// through the same load as any other skin.
TEST(SelectSkin, AsksForASkinFileAndLoadsIt) {
  SkinTestWindow& w = window();
  writeBitmaps();
  const QString path = writeSkin("picked.skin", header() + "B12,1,1,5,5,0,0,P,Play\n");
  w.engine.SelectSkin();  // cancelled
  ASSERT_EQ(fakes().fileDialog->requests.size(), 1u);
  // This refers to an entry of the fake's list, so it is used only before the next request is
  // added.
  const platform::FileRequest& r = fakes().fileDialog->requests[0];
  EXPECT_EQ(r.title, "Select Skin");
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.initialDir, testing_support::fakes().programFolder);
  EXPECT_EQ(r.filters, QStringList{"Skin control file (*.skin)"});
  EXPECT_TRUE(w.engine.Btn(12)->isHidden());
  EXPECT_TRUE(messages().isEmpty());

  // Once a skin path is set, the dialog opens there instead of in the program folder.
  w.skinPath = "/somewhere/skins";
  // The answer must be queued before SelectSkin is called; with none waiting, the fake acts as if
  // the user had cancelled.
  fakes().fileDialog->answers.push_back(platform::FileAnswer{{path}, 0});
  w.engine.SelectSkin();
  EXPECT_EQ(fakes().fileDialog->requests[1].initialDir, "/somewhere/skins");
  EXPECT_FALSE(w.engine.Btn(12)->isHidden());
  EXPECT_EQ(w.skin, path);
}

}  // namespace
