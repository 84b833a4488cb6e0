// Header stacks, item area, item placement, growth, scrolling and the resize grip.
#include "FakeBarSurface.h"

#include <gtest/gtest.h>

using namespace dovivur;
using bar_testing::BarOnFakeSurface;

namespace {

// One row of the table below: the page to open, and where the headers and the item area must then
// lie in the 149 by 259 control. The two maps need the same page numbers as keys, because the test
// loops over headerTops and looks each page up in headerWidths with at(), which throws on a
// missing key.
struct StackCase {
  const char* name;
  int openPage;  // 0: the host's first sizing of a new control with only its built-in page
  std::map<int, double> headerTops;
  std::map<int, double> headerWidths;
  double areaTop;
  double areaHeight;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const StackCase& c, std::ostream* out) { *out << c.name; }

class HeaderStacks : public ::testing::TestWithParam<StackCase> {};

// Headers up to the open page stack upwards from the bottom edge, the others downwards from the
// top. The lower stack overlaps by one pixel, so its tops are 259 - 20 = 239, then 220 and 201.
// The upper stack does not overlap (0, 20), and its headers are one pixel narrower, 148 instead of
// 149.
TEST_P(HeaderStacks, PlaceHeadersAndItemAreaBetweenThem) {
  const StackCase& c = GetParam();
  BarOnFakeSurface b;
  if (c.openPage == 0) {
    b.resize(149, 259);
  } else {
    b.addTwoPages();
    b.bar->CurrentPage(static_cast<std::int16_t>(c.openPage));
  }
  const BarElements& e = b.e();
  for (const auto& [page, top] : c.headerTops) {
    SCOPED_TRACE(page);
    EXPECT_EQ(e.imgPage.at(page).rect.top, top);
    EXPECT_EQ(e.imgPage.at(page).rect.width, c.headerWidths.at(page));
    EXPECT_EQ(e.imgPage.at(page).rect.height, 20);
    // Captions sit 2 pixels into their header, centred on the control.
    const CaptionElement& caption = e.lblPage.at(page);
    EXPECT_EQ(caption.rect.top, top + 2);
    EXPECT_EQ(caption.rect.left, (149 - caption.rect.width) / 2);
  }
  // The area fills the gap between the stacks. With page 1 open it runs from 40, below two upper
  // headers, to 239, which gives a height of 199.
  EXPECT_EQ(e.scrollbox.rect, (Rect{0, c.areaTop, 149, c.areaHeight}));
  EXPECT_TRUE(e.scrollbox.visible);
  // The container is placed relative to the clip area, so its top is 0 even where the area itself
  // starts at 20 or 40.
  EXPECT_EQ(e.folderbox.rect, (Rect{0, 0, 149, c.areaHeight}));
}

INSTANTIATE_TEST_SUITE_P(
    ThreePagesAndNone, HeaderStacks,
    ::testing::Values(
        StackCase{"page3", 3, {{1, 239}, {2, 220}, {3, 201}}, {{1, 149}, {2, 149}, {3, 149}}, 0, 201},
        StackCase{"page2", 2, {{1, 239}, {2, 220}, {3, 0}}, {{1, 149}, {2, 149}, {3, 148}}, 20, 200},
        StackCase{"page1", 1, {{1, 239}, {2, 20}, {3, 0}}, {{1, 149}, {2, 148}, {3, 148}}, 40, 199},
        StackCase{"none", 0, {{1, 0}}, {{1, 148}}, 20, 239}),
    [](const auto& info) { return std::string(info.param.name); });

// No resize reaches the engine here, so this is the state its construction leaves. The header is
// still 141 wide; the first sizing makes it 148, as the "none" case above expects.
TEST(BarCreation, LaysOutWithNoPageCountedYet) {
  BarOnFakeSurface b;
  const BarElements& e = b.e();
  // The item area fills the whole control; the built-in header is where the design put it.
  EXPECT_EQ(e.scrollbox.rect, (Rect{0, 0, 149, 259}));
  EXPECT_EQ(e.imgPage.at(1).rect, (Rect{0, 0, 141, 20}));
  EXPECT_EQ(e.lblPage.at(1).text, "Tarrik");
  // The template item shows until the first build.
  EXPECT_TRUE(e.imgIcon.at(0).visible);
  EXPECT_EQ(e.lblIcon.at(0).text, "Attached Tables");
  EXPECT_EQ(e.imgIcon.at(0).rect, (Rect{0, 16, 16, 16}));
}

TEST(BarLayout, WithLessThanNoRoomTheItemAreaKeepsItsPlaceAndStaysVisible) {
  BarOnFakeSurface b;
  b.addTwoPages();
  b.bar->CurrentPage(2);
  const Rect before = b.e().scrollbox.rect;
  ASSERT_EQ(before, (Rect{0, 20, 149, 200}));

  // At height 30, header 1 goes to 30 - 20 = 10 and header 2 to 10 - 19 = -9, while header 3 ends
  // at 20. The area would be -9 - 20 = -29 pixels high, so its old rectangle is kept although the
  // headers move.
  b.resize(149, 30);  // header 2 would end up above the bottom of header 3

  EXPECT_EQ(b.e().imgPage.at(1).rect.top, 10);
  EXPECT_EQ(b.e().imgPage.at(2).rect.top, -9);
  EXPECT_EQ(b.e().scrollbox.rect, before);
  EXPECT_TRUE(b.e().scrollbox.visible);
}

TEST(BarLayout, HiddenHeaderLeavesTheLowerStack) {
  BarOnFakeSurface b;
  b.addTwoPages();  // page 3 open: all headers in the lower stack
  // A removed page keeps its element, only hidden, so at(1) still works below. It takes no slot in
  // the stack: headers 2 and 3 each move down one place and the area grows from 201 to 220.
  ASSERT_EQ(b.bar->RemovePage(1), StatusOk);
  b.bar->CurrentPage(3);
  EXPECT_FALSE(b.e().imgPage.at(1).visible);
  EXPECT_EQ(b.e().imgPage.at(2).rect.top, 239);
  EXPECT_EQ(b.e().imgPage.at(3).rect.top, 220);
  EXPECT_EQ(b.e().scrollbox.rect, (Rect{0, 0, 149, 220}));
}

// ---- items ----

TEST(BarItems, BelowIconStacksIconsAndCentresCaptionsUnderThem) {
  BarOnFakeSurface b(32);
  b.addTwoPages();
  b.bar->LabelOrientation(BelowIcon);
  b.addItems(3, 3);
  b.bar->CurrentPage(3);

  const BarElements& e = b.e();
  ASSERT_EQ(e.imgIcon.size(), 3u);
  // Each row takes 56 pixels, from one icon top to the next: 16, 16 + 56 = 72, 72 + 56 = 128.
  const double tops[] = {16, 72, 128};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k + 1);
    const PictureElement& icon = e.imgIcon[k];
    const CaptionElement& caption = e.lblIcon[k];
    // Centring keeps fractions: (149 - 32) / 2 is 58.5. The engine works in doubles, and rounding
    // to whole pixels is left to whoever shows the elements.
    EXPECT_EQ(icon.rect, (Rect{(149 - 32) / 2.0, tops[k], 32, 32}));
    EXPECT_EQ(caption.rect.top, icon.rect.bottom() + 1);
    EXPECT_EQ(caption.rect.left, (149 - caption.rect.width) / 2);
    EXPECT_EQ(caption.text, QStringLiteral("Item %1").arg(k + 1));
    EXPECT_EQ(caption.tooltip, QStringLiteral("Tip %1").arg(k + 1));
    EXPECT_EQ(icon.tooltip, caption.tooltip);
    EXPECT_TRUE(icon.visible && caption.visible);
    EXPECT_GT(caption.z, icon.z);
  }
}

TEST(BarItems, BesideIconPutsCaptionsRightOfIcons) {
  BarOnFakeSurface b(16);
  b.addTwoPages();
  b.addItems(3, 3);
  b.bar->CurrentPage(3);

  const BarElements& e = b.e();
  ASSERT_EQ(e.imgIcon.size(), 3u);
  EXPECT_EQ(e.imgIcon[0].rect.top, 16);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(e.imgIcon[k].rect.left, 0);
    EXPECT_EQ(e.lblIcon[k].rect.left, 30);
    EXPECT_EQ(e.lblIcon[k].rect.top, e.imgIcon[k].rect.top + 1);  // a third of 16 - 13
    if (k > 0) {
      // The next row hangs on the caption above, not on the icon. The first caption starts at 17
      // and is 13 high, so it ends at 30, and 30 + 6.5 gives the 36.5 checked below.
      EXPECT_EQ(e.imgIcon[k].rect.top, e.lblIcon[k - 1].rect.bottom() + 6.5);
    }
  }
  EXPECT_EQ(e.imgIcon[1].rect.top, 36.5);
}

TEST(BarItems, OnlyTheOpenPagesItemsAreBuiltInTheirOrder) {
  BarOnFakeSurface b;
  b.addTwoPages();
  b.bar->AddItem("a", 3, "", 1);
  b.bar->AddItem("x", 2, "", 2);
  // The item of page 2 was added between the two of page 3, so this shows that the built elements
  // are numbered without a gap for items of other pages.
  b.bar->AddItem("b", 3, "", 3);
  b.bar->CurrentPage(3);
  ASSERT_EQ(b.e().lblIcon.size(), 2u);
  EXPECT_EQ(b.e().lblIcon[0].text, "a");
  EXPECT_EQ(b.e().lblIcon[1].text, "b");
}

// Six 32-pixel items below their icons on page 3 (a clip area of 201): spacing 56, bottoms at
// 48, 104, 160, 216, 272, 328; the container grows from the fourth item on.
class Overflow : public ::testing::Test {
 protected:
  // CurrentPage comes last because it builds the open page's items from the orientation and the
  // item list set before it.
  void SetUp() override {
    b.addTwoPages();
    b.bar->LabelOrientation(BelowIcon);
    b.addItems(3, 6);
    b.bar->CurrentPage(3);
  }
  BarOnFakeSurface b;
};

TEST_F(Overflow, ContainerGrowsAndScrollBarShowsAtTheRightEdge) {
  const BarElements& e = b.e();
  // Icon 4 ends at 216, below the clip area's 201, so items 4, 5 and 6 each add a row of 56. That
  // gives 201 + 168 = 369, and the same 168 becomes the scroll bar's maximum.
  EXPECT_EQ(e.folderbox.rect.height, 201 + 3 * 56);
  EXPECT_EQ(e.folderbox.rect.width, 149 - 13);
  EXPECT_TRUE(e.VScroll1.visible);
  EXPECT_EQ(e.VScroll1.rect, (Rect{149 - 13, 0, 13, 201}));
  EXPECT_EQ(e.VScroll1.Max, 168);
}

TEST_F(Overflow, LayoutGivesTheContainerItsFullWidthAgain) {
  // LayoutPages by itself puts the container back to the size of the clip area, undoing both the
  // growth and the 13 pixels given up to the scroll bar. Growing belongs to building the items.
  b.bar->LayoutPages();
  EXPECT_EQ(b.e().folderbox.rect, (Rect{0, 0, 149, 201}));
}

// A sequence of scroll values and the container top expected after the last one. The sequences
// with two values check that the position depends on the new value alone and does not add up.
struct ScrollCase {
  const char* name;
  std::vector<int> values;  // moved to in turn
  double top;
};

void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

class Scrolling : public Overflow, public ::testing::WithParamInterface<ScrollCase> {};

// The top is 1 - value, so 84 gives -83 and 168 gives -167. Zero is the exception: it gives 0, not
// 1, so values 0 and 1 show the same position.
TEST_P(Scrolling, ContainerTopFollowsOneMinusTheValue) {
  for (int value : GetParam().values) b.bar->setScrollValue(value);
  EXPECT_EQ(b.e().folderbox.rect.top, GetParam().top);
  EXPECT_EQ(b.bar->OldScrollValue(), GetParam().values.back());
}

INSTANTIATE_TEST_SUITE_P(Values, Scrolling,
                         ::testing::Values(ScrollCase{"one", {1}, 0}, ScrollCase{"middle", {84}, -83},
                                           ScrollCase{"maximum", {168}, -167},
                                           ScrollCase{"backToZero", {168, 0}, 0},
                                           ScrollCase{"backToOne", {168, 1}, 0},
                                           ScrollCase{"backToMiddle", {168, 84}, -83}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Overflow, AtTheMaximumTheLastRowIsHiddenByOnePixel) {
  b.bar->setScrollValue(b.e().VScroll1.Max);
  const BarElements& e = b.e();
  // At the maximum the top is 1 - 168 = -167, and -167 + 369 = 202, one more than the clip area's
  // 201.
  EXPECT_EQ(e.folderbox.rect.top + e.folderbox.rect.height, e.scrollbox.rect.height + 1);
}

TEST_F(Overflow, LayoutKeepsTheScrollValueButPutsTheContainerBackAtTheTop) {
  b.bar->setScrollValue(100);
  b.bar->LayoutPages();
  EXPECT_EQ(b.e().folderbox.rect.top, 0);
  EXPECT_EQ(b.e().VScroll1.Value, 100);
  EXPECT_EQ(b.bar->OldScrollValue(), 100);
}

TEST_F(Overflow, AResizeRebuildsSoTheLowerItemsStayReachable) {
  // The headers now start at 180, 161 and 142. Icon 3 ends at 160, already below 142, so four
  // items make the container grow instead of three.
  b.resize(149, 200);  // clip area 142 high: page 3's header now at 142
  const BarElements& e = b.e();
  ASSERT_EQ(e.scrollbox.rect.height, 142);
  EXPECT_TRUE(e.VScroll1.visible);
  EXPECT_EQ(e.folderbox.rect.width, 149 - 13);
  EXPECT_EQ(e.folderbox.rect.height, 142 + 4 * 56);
  EXPECT_EQ(e.VScroll1.Max, 4 * 56);
  EXPECT_EQ(e.VScroll1.rect, (Rect{149 - 13, 0, 13, 142}));
}

TEST_F(Overflow, OnlyALayoutGivesTheContainerBackTheClipAreasHeight) {
  // Item 1 of page 3 is removed each time, because the items after it move up. Two of the six
  // remain, yet the height and the maximum stay at their grown values until the next layout.
  for (int i = 0; i < 4; ++i) b.bar->RemoveItem(1, 3);
  EXPECT_EQ(b.e().lblIcon.size(), 2u);
  EXPECT_EQ(b.e().folderbox.rect.height, 201 + 3 * 56);
  EXPECT_EQ(b.e().VScroll1.Max, 168);
}

// ---- the resize grip ----

TEST(BarGrip, ADragStartsOnlyInTheRightmostFifteenPixels) {
  BarOnFakeSurface b;
  // In a control 149 wide, x = 133 lies outside the grip and x = 135 inside it.
  b.bar->UserControl_MouseDown(LeftButton, 0, 149 - 16, 50);
  EXPECT_FALSE(b.bar->ResizeMode());
  EXPECT_EQ(b.surface.pointer, MousePointer::Default);

  b.bar->UserControl_MouseDown(LeftButton, 0, 149 - 14, 50);
  EXPECT_TRUE(b.bar->ResizeMode());
  EXPECT_EQ(b.surface.pointer, MousePointer::SizeWE);
}

TEST(BarGrip, DraggingWithTheLeftButtonSetsTheWidthAndLaysOut) {
  BarOnFakeSurface b;
  b.resize(149, 259);
  // The drag starts on the item area and goes on over the control itself below; both sets of
  // handlers share one resize mode.
  b.bar->scrollbox_MouseDown(LeftButton, 0, 140, 50);
  b.bar->scrollbox_MouseMove(LeftButton, 0, 180, 50);
  // The pointer's x becomes the new width directly. The 140 where the drag began plays no part, so
  // the request is 180 and not 149 + 40.
  EXPECT_EQ(b.surface.widthRequests, std::vector<double>{180});
  EXPECT_EQ(b.e().imgPage.at(1).rect.width, 179);
  EXPECT_EQ(b.e().scrollbox.rect.width, 180);

  b.bar->UserControl_MouseMove(LeftButton, 0, -3, 50);  // a width the platform refuses
  // The negative x is dropped before it reaches the surface, so the only request is still the one
  // for 180.
  EXPECT_EQ(b.surface.widthRequests.size(), 1u);
}

TEST(BarGrip, AMoveWithoutTheLeftButtonAloneEndsTheDrag) {
  BarOnFakeSurface b;
  b.bar->UserControl_MouseDown(LeftButton, 0, 140, 50);
  b.bar->UserControl_MouseMove(LeftButton | RightButton, 0, 160, 50);
  EXPECT_FALSE(b.bar->ResizeMode());
  EXPECT_EQ(b.surface.pointer, MousePointer::Default);
  // Going back to the left button alone does not resume the drag; that takes a new press in the
  // grip.
  b.bar->UserControl_MouseMove(LeftButton, 0, 170, 50);
  EXPECT_TRUE(b.surface.widthRequests.empty());
}

TEST(BarGrip, ReleasingTheButtonEndsTheDragAndRestoresThePointer) {
  BarOnFakeSurface b;
  b.bar->UserControl_MouseDown(LeftButton, 0, 140, 50);
  b.bar->UserControl_MouseUp(LeftButton, 0, 140, 50);
  EXPECT_FALSE(b.bar->ResizeMode());
  EXPECT_EQ(b.surface.pointer, MousePointer::Default);
  b.bar->UserControl_MouseMove(LeftButton, 0, 170, 50);
  EXPECT_TRUE(b.surface.widthRequests.empty());
}

}  // namespace
