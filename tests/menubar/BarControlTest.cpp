// The control interface: pages, items, clicks and their events, removal, colours and fonts.
#include "FakeBarSurface.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace dovivur;
using bar_testing::BarOnFakeSurface;

namespace {

using PageClicks = std::vector<std::pair<int, int>>;
using ItemClicks = std::vector<std::tuple<int, int, int>>;

// Each test gets its own bar on a fake surface, and the two handlers log what the bar reports. A
// test drives the bar through its properties or click entry points, then compares the logs and the
// surface's elements with what it expects. Several tests start from fill(), whose page and item
// counts their numbers rely on.
class BarControl : public ::testing::Test {
 protected:
  void SetUp() override {
    // The header positions expected after a page is removed are worked out from this height.
    b.resize(149, 259);
    // The arguments arrive by reference, so a handler can change them. These two only copy the
    // values, which leaves the bar's own course untouched.
    b.bar->onPageClick([this](std::int16_t& newpage, std::int16_t& oldpage) {
      pageClicks.emplace_back(newpage, oldpage);
    });
    b.bar->onItemClick([this](std::int16_t& page, std::int16_t& item, std::int16_t& old) {
      itemClicks.emplace_back(page, item, old);
    });
  }
  // The three pages of the main window with 3, 5 and 6 items, page 3 shown.
  void fill() {
    b.bar->LabelOrientation(BelowIcon);
    // Together with the built-in page this makes three, the last one added being open.
    b.addTwoPages();
    b.addItems(1, 3);
    b.addItems(2, 5);
    b.addItems(3, 6);
    // Adding items does not build the page. Writing the open page's own number does, and it raises
    // no event, so the logs are still empty when a test begins.
    b.bar->CurrentPage(b.bar->CurrentPage());
  }
  // Reads the captions in element order and leaves out the hidden ones, so the result is what a
  // user would see.
  std::vector<QString> shownCaptions() const {
    std::vector<QString> out;
    for (const CaptionElement& caption : b.e().lblIcon)
      if (caption.visible) out.push_back(caption.text);
    return out;
  }
  // Hidden captions are included here, so the length is the number of caption elements; after
  // fill() that is 6. An opaque caption counts as highlighted.
  std::vector<bool> highlights() const {
    std::vector<bool> out;
    for (const CaptionElement& caption : b.e().lblIcon) out.push_back(caption.opaque);
    return out;
  }

  BarOnFakeSurface b;
  // Entries are (new page, old page) here and (page, item, old item) below, with the values as
  // they stood when the handler was called.
  PageClicks pageClicks;
  ItemClicks itemClicks;
};

// Uses no fixture, so the bar is seen before any size, handler or page has been given to it.
TEST(BarCreation, ANewControlHoldsOnlyTheBuiltInPage) {
  bar_testing::FakeBarSurface surface;
  BarEngine bar(surface);
  EXPECT_EQ(bar.Pagecount(), 1);
  EXPECT_EQ(bar.ItemCount(), 0);
  EXPECT_EQ(bar.CurrentPage(), 0);
  EXPECT_EQ(bar.CurrentItem(), 0);
  EXPECT_TRUE(bar.ImageSource().isEmpty());
  EXPECT_EQ(bar.backgroundcolor(), 0u);
  EXPECT_EQ(bar.ForeColor(), 0u);
  EXPECT_EQ(bar.LabelOrientation(), BesideIcon);
  EXPECT_EQ(bar.PageCounter(), 1);
  EXPECT_EQ(bar.ItemCounter(), 0);
  EXPECT_EQ(bar.PixelTwips(), 15);
  EXPECT_FALSE(bar.ResizeMode());
  EXPECT_EQ(bar.LabelFont().Name, "Standard Sans");  // the platform's standard font
  Pages pages = bar.pages();
  ASSERT_NE(pages.Item(Pages::keyOf(1)), nullptr);
  EXPECT_EQ(pages.Item(Pages::keyOf(1))->Name, "Text");
  EXPECT_EQ(pages.Item(Pages::keyOf(1))->Tooltip, "Text Items");
}

TEST_F(BarControl, AddPageNumbersOnAndOpensTheNewPage) {
  // The built-in page holds number 1, so the first page added is 2.
  EXPECT_EQ(b.bar->AddPage("Tools", "Images Page"), 2);
  EXPECT_EQ(b.bar->AddPage("Standard", "Dovozad Standard"), 3);
  EXPECT_EQ(b.bar->CurrentPage(), 3);
  EXPECT_EQ(b.bar->Pagecount(), 3);
  Pages pages = b.bar->pages();
  for (std::int16_t n = 1; n <= 3; ++n) EXPECT_NE(pages.Item(Pages::keyOf(n)), nullptr) << n;
  EXPECT_EQ(pages.Item(3)->Name, "Standard");
  const BarElements& e = b.e();
  EXPECT_EQ(e.lblPage.at(2).text, "Tools");
  EXPECT_EQ(e.lblPage.at(3).text, "Standard");
  EXPECT_EQ(e.lblPage.at(1).text, "Tarrik");  // the built-in header keeps its design caption
  EXPECT_EQ(e.imgPage.at(3).tooltip, "Text");
  EXPECT_TRUE(e.imgPage.at(3).visible && e.lblPage.at(3).visible);
  EXPECT_GT(e.lblPage.at(3).z, e.imgPage.at(3).z);
  // Adding a page opens it, but that does not count as a click.
  EXPECT_TRUE(pageClicks.empty());
}

TEST_F(BarControl, AddItemNumbersOverAllPagesAndBuildsOnlyWhenAsked) {
  b.addTwoPages();
  EXPECT_EQ(b.bar->AddItem("a", 1, "", 1), 1);
  // Item numbers run on across pages: this is the first item of page 3, yet it gets 2.
  EXPECT_EQ(b.bar->AddItem("b", 3, "", 2), 2);
  EXPECT_EQ(b.bar->ItemCount(), 2);
  EXPECT_TRUE(shownCaptions().empty());

  // The last argument asks for a build of the open page 3. That also brings up "b", which was
  // added earlier without one; "a" belongs to page 1 and stays out.
  EXPECT_EQ(b.bar->AddItem("c", 3, "", 3, true), 3);
  EXPECT_EQ(shownCaptions(), (std::vector<QString>{"b", "c"}));
}

TEST_F(BarControl, WritingTheOpenPageBuildsWithoutAnEvent) {
  fill();
  EXPECT_TRUE(pageClicks.empty());
  EXPECT_EQ(shownCaptions().size(), 6u);
}

TEST_F(BarControl, WritingAnotherPageIsAHeaderClick) {
  fill();
  b.bar->CurrentPage(1);
  b.bar->CurrentPage(2);
  // The old page is 0 in the first event although page 3 was open, because no click had come
  // before it. The second event then carries 1, the page clicked last.
  EXPECT_EQ(pageClicks, (PageClicks{{1, 0}, {2, 1}}));
  // After the event the old page takes the number of the new one, ready for the next click.
  EXPECT_EQ(b.bar->OldPage(), 2);
  EXPECT_EQ(shownCaptions().size(), 5u);
}

TEST_F(BarControl, WithOnlyTheBuiltInPageAClickBuildsNothing) {
  b.addItems(1, 2);
  // The current page is still 0, so this write counts as a click. With a single page it raises the
  // event but builds nothing.
  b.bar->CurrentPage(1);
  EXPECT_EQ(pageClicks, (PageClicks{{1, 0}}));
  EXPECT_TRUE(shownCaptions().empty());

  // Page 1 is now the open page, so the same write builds it and raises no event, the reverse of
  // the first time.
  b.bar->CurrentPage(1);
  EXPECT_EQ(pageClicks.size(), 1u);
  EXPECT_EQ(shownCaptions().size(), 2u);
}

TEST_F(BarControl, ClickingTheOpenHeaderAgainRaisesTheEventWithoutABuild) {
  fill();
  b.bar->imgPage_Click(2);
  // Added without a build, so the page holds 6 items while 5 are shown. Had the second click built
  // the page, the count checked below would be 6.
  b.bar->AddItem("late", 2, "", 1);
  b.bar->lblPage_Click(2);
  EXPECT_EQ(pageClicks, (PageClicks{{2, 0}, {2, 2}}));
  EXPECT_EQ(shownCaptions().size(), 5u);
}

TEST_F(BarControl, APageClickHandlerMayChangeTheNewPage) {
  fill();
  int seenInside = -1;
  b.bar->onPageClick([&](std::int16_t& newpage, std::int16_t&) {
    // The current page has already moved to 1 when the handler runs.
    seenInside = b.bar->CurrentPage();
    // The value written here is taken over after the event, as both the current and the old page.
    newpage = 2;
  });
  b.bar->imgPage_Click(1);
  EXPECT_EQ(seenInside, 1);
  EXPECT_EQ(b.bar->CurrentPage(), 2);
  EXPECT_EQ(b.bar->OldPage(), 2);
}

TEST_F(BarControl, ItemClickRaisesFirstThenHighlights) {
  fill();
  std::vector<bool> seen;
  b.bar->onItemClick([&](std::int16_t& page, std::int16_t& item, std::int16_t& old) {
    // This handler takes the place of the fixture's own, so it has to keep the log itself.
    itemClicks.emplace_back(page, item, old);
    seen = highlights();
  });
  b.bar->imgIcon_click(2);
  // The first click had no earlier highlight, so the handler saw none: the clicked item is not
  // marked until the handler has returned.
  EXPECT_EQ(seen, (std::vector<bool>(6, false)));
  b.bar->lblIcon_Click(4);
  EXPECT_EQ(itemClicks, (ItemClicks{{3, 2, 0}, {3, 4, 2}}));
  // During the second click item 2 is still marked; the mark moves to item 4 afterwards.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false, false, false}));
  EXPECT_EQ(highlights(), (std::vector<bool>{false, false, false, true, false, false}));
  EXPECT_EQ(b.bar->CurrentItem(), 4);
  EXPECT_EQ(b.bar->OldItem(), 4);
}

TEST_F(BarControl, AnItemClickHandlerMayChangeItsArguments) {
  fill();
  // Marks item 1 and makes it the old item that the next click would unmark.
  b.bar->CurrentItem(1);
  b.bar->onItemClick([](std::int16_t& page, std::int16_t& item, std::int16_t& old) {
    page = 2;
    item = 5;
    old = 0;  // so the old highlight is not taken away
  });
  b.bar->CurrentItem(3);
  EXPECT_EQ(b.bar->CurrentPage(), 2);
  EXPECT_EQ(b.bar->CurrentItem(), 5);
  EXPECT_EQ(b.bar->OldItem(), 5);
  // Item 1 keeps its mark because old became 0, and item 5 is marked in place of the clicked 3.
  // The page number changed to 2 without a build, so there are still the six captions of page 3.
  EXPECT_EQ(highlights(), (std::vector<bool>{true, false, false, false, true, false}));
}

TEST_F(BarControl, AnItemClickBeyondThePageStillSetsTheCurrentItem) {
  fill();
  // Page 3 has 6 items, so there is no caption to mark, but the event and the current item still
  // carry 9.
  b.bar->CurrentItem(9);
  EXPECT_EQ(itemClicks, (ItemClicks{{3, 9, 0}}));
  EXPECT_EQ(b.bar->CurrentItem(), 9);
  EXPECT_EQ(highlights(), (std::vector<bool>(6, false)));
}

TEST_F(BarControl, ABuildClearsTheHighlightAndKeepsTheCurrentItem) {
  fill();
  b.bar->CurrentItem(1);
  // Page 3 is already open, so this is a plain build and not a click.
  b.bar->CurrentPage(3);
  EXPECT_EQ(highlights(), (std::vector<bool>(6, false)));
  EXPECT_EQ(b.bar->CurrentItem(), 1);
}

TEST_F(BarControl, RemovePageDropsItsItemsAndHeaderAndOpensPageOne) {
  fill();
  EXPECT_EQ(b.bar->RemovePage(2), StatusOk);
  EXPECT_EQ(b.bar->Pagecount(), 2);
  // 3 + 5 + 6 = 14 items, less the 5 of page 2.
  EXPECT_EQ(b.bar->ItemCount(), 9);
  EXPECT_EQ(b.e().imgPage.count(2), 0u);
  EXPECT_EQ(b.e().lblPage.count(2), 0u);
  // Page 1 is opened by way of a click, so the removal is reported as a page event.
  EXPECT_EQ(pageClicks, (PageClicks{{1, 0}}));
  EXPECT_EQ(b.bar->CurrentPage(), 1);
  // With page 1 open its header lies at the bottom: 259 - 20 = 239. Page 3's header moves to the
  // top, and the scroll box fills the 259 - 2 * 20 = 219 between them.
  EXPECT_EQ(b.e().imgPage.at(1).rect.top, 239);
  EXPECT_EQ(b.e().imgPage.at(3).rect.top, 0);
  EXPECT_EQ(b.e().scrollbox.rect, (Rect{0, 20, 149, 219}));
  EXPECT_EQ(shownCaptions().size(), 3u);
  // Page numbers are not used again: two pages are left, but the next one is 4 and not 3.
  EXPECT_EQ(b.bar->AddPage("Again", ""), 4);
}

TEST_F(BarControl, RemovePageOfNoPageFailsAndChangesNothing) {
  fill();
  EXPECT_EQ(b.bar->RemovePage(9), InvalidProcedureCallOrArgument);
  EXPECT_EQ(b.bar->Pagecount(), 3);
  EXPECT_EQ(b.bar->ItemCount(), 14);
  EXPECT_TRUE(pageClicks.empty());
}

TEST_F(BarControl, RemovingTheBuiltInPageHidesItsHeaderAndLeavesItsIconsShown) {
  b.bar->LabelOrientation(BelowIcon);
  b.addTwoPages();
  b.addItems(1, 3);
  b.bar->CurrentPage(1);
  ASSERT_EQ(shownCaptions().size(), 3u);

  EXPECT_EQ(b.bar->RemovePage(1), StatusOk);
  EXPECT_EQ(b.bar->ItemCount(), 0);
  // The elements of the built-in header stay in the maps and are hidden, whereas those of an added
  // page are erased.
  EXPECT_FALSE(b.e().imgPage.at(1).visible);
  EXPECT_FALSE(b.e().lblPage.at(1).visible);
  // No build follows this removal, so the three captions stay although their items are gone.
  EXPECT_EQ(shownCaptions().size(), 3u);
  EXPECT_EQ(pageClicks.size(), 1u);  // only the click that opened page 1
}

TEST_F(BarControl, RemoveItemCountsWithinThePageInInsertionOrder) {
  b.addTwoPages();
  b.bar->AddItem("a", 3, "", 1);
  b.bar->AddItem("x", 2, "", 1);
  b.bar->AddItem("b", 3, "", 1);
  b.bar->AddItem("c", 3, "", 1);
  // Means the second item of page 3. Its items in the order added are a, b and c, with "x" of page
  // 2 not counted, so "b" goes. The page is built again without a further call.
  b.bar->RemoveItem(2, 3);
  EXPECT_EQ(shownCaptions(), (std::vector<QString>{"a", "c"}));
  b.bar->RemoveItem(9, 3);
  // Page 3 has no ninth item, so a, x and c remain.
  EXPECT_EQ(b.bar->ItemCount(), 3);
  EXPECT_EQ(shownCaptions(), (std::vector<QString>{"a", "c"}));
}

TEST_F(BarControl, AMissingPictureIsSkippedForEveryItem) {
  b.addTwoPages();
  b.bar->LabelOrientation(BelowIcon);
  // The image list has no picture 99 and none numbered 0, while picture 2 exists and is 32 wide.
  // The items are still shown with their captions.
  b.bar->AddItem("first", 3, "", 99);
  b.bar->AddItem("second", 3, "", 2);
  b.bar->AddItem("third", 3, "", 0);
  b.bar->CurrentPage(3);
  const BarElements& e = b.e();
  ASSERT_EQ(shownCaptions(), (std::vector<QString>{"first", "second", "third"}));
  // The first icon keeps what it had (the template's picture); the third copies the first.
  EXPECT_EQ(e.imgIcon[0].rect.width, 16);
  EXPECT_EQ(e.imgIcon[1].rect.width, 32);
  EXPECT_EQ(e.imgIcon[2].picture, e.imgIcon[0].picture);
  EXPECT_EQ(e.imgIcon[1].rect.top, 16 + 56);
}

TEST_F(BarControl, WithoutTheImageListABuildChangesNothing) {
  fill();
  // Both calls below would normally build a page. With no list of this name, the six captions of
  // page 3 stay, without "late" and without page 2's items.
  b.bar->ImageSource("NoSuchList");
  b.bar->AddItem("late", 3, "", 1, true);
  b.bar->CurrentPage(2);
  EXPECT_EQ(shownCaptions().size(), 6u);
  EXPECT_EQ(shownCaptions().back(), "Item 6");
}

TEST_F(BarControl, ColoursReachTheirElements) {
  fill();
  b.bar->ForeColor(rgb(255, 255, 0));
  EXPECT_EQ(b.e().lblIcon[0].foreColor, rgb(255, 255, 0));  // the template at once
  EXPECT_NE(b.e().lblIcon[1].foreColor, rgb(255, 255, 0));  // the others at the next build
  // Rebuilds the open page, which carries the colour from the template to the other captions.
  b.bar->CurrentPage(3);
  EXPECT_EQ(b.e().lblIcon[5].foreColor, rgb(255, 255, 0));

  b.bar->backgroundcolor(rgb(64, 64, 64));
  EXPECT_EQ(b.bar->backgroundcolor(), rgb(64, 64, 64));
  EXPECT_EQ(b.e().folderbox.backColor, rgb(64, 64, 64));
  EXPECT_EQ(b.e().scrollbox.backColor, rgb(64, 64, 64));
  EXPECT_EQ(b.e().surfaceColor, rgb(64, 64, 64));
}

TEST_F(BarControl, LabelFontIsCopiedInAndHandedOutAsTheSameObject) {
  StdFont font{"Liberation Serif", 12, true, true, false, true};
  b.bar->LabelFont(font);
  font.Bold = false;
  EXPECT_TRUE(b.bar->LabelFont().Bold);  // the caller's object is not kept
  EXPECT_EQ(b.e().lblIcon[0].font, (StdFont{"Liberation Serif", 12, true, true, false, true}));

  StdFont& own = b.bar->LabelFont();
  own.Name = "Liberation Mono";
  // Must be checked before LabelFont() is read again, since that read is what passes the changed
  // name to the template.
  EXPECT_EQ(b.e().lblIcon[0].font.Name, "Liberation Serif");
  EXPECT_EQ(&b.bar->LabelFont(), &own);  // the read hands the face name on to the template
  EXPECT_EQ(b.e().lblIcon[0].font.Name, "Liberation Mono");
  EXPECT_TRUE(b.e().lblIcon[0].font.Bold);
}

TEST(BarModel, ItemKeysMustBeNumbersAndZeroMeansNoKey) {
  Items items;
  // Add takes the key by reference and may change it, so each key needs a variable of its own.
  QString zero = "0";
  EXPECT_EQ(items.Add("a", 1, 1, "", zero), 0);
  EXPECT_TRUE(zero.isEmpty());
  QString one = Items::keyOf(1);
  EXPECT_EQ(items.Add("b", 1, 1, "", one), 0);
  // The key is found with a blank in front of the digit.
  EXPECT_EQ(items.Item(" 1")->Name, "b");
  QString word = "one";
  EXPECT_EQ(items.Add("c", 1, 1, "", word), Items::TypeMismatch);
  QString empty;
  EXPECT_EQ(items.Add("c", 1, 1, "", empty), Items::TypeMismatch);
  // The two refused calls added nothing; the items with key 1 and with no key remain.
  EXPECT_EQ(items.Count(), 2);
  items.clear();
  EXPECT_EQ(items.Count(), 0);
}

}  // namespace
