// The bar as the host sees it: loaded from its library into a host window, showing what the
// engine computed, clicked with the mouse.
#include "menubar/BarPictures.h"
#include "menubar/BarWidget.h"
#include "menubar/CaptionView.h"
#include "menubar/Dovivur.h"
#include "platform/Look.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace dovivur;

namespace {

// The macro must expand to a string literal, because it is joined to the slash at compile time.
QString libraryPath() { return QStringLiteral(DOVOZAD_BIN_DIR "/") + libraryFileName(); }

// Press and release fall on the same point with no move between them, which is what separates a
// click from an edge drag in these tests. Handlers have finished when this returns, but deferred
// deletions have not run.
void click(QWidget* target, QPoint at = QPoint(2, 2)) {
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(target, &release);
}

// Sends a single event, so a test can check the state between press, move and release. For a move,
// button is NoButton and the pressed button appears only in held; for the release it is the other
// way round.
void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

// Turns the engine's fractional rectangle into widget pixels. Left, top, width and height are
// rounded one by one, so the width is not derived from a rounded right edge.
QRect shown(const Rect& r) {
  return QRect(static_cast<int>(roundHalfEven(r.left)), static_cast<int>(roundHalfEven(r.top)),
               static_cast<int>(roundHalfEven(r.width)), static_cast<int>(roundHalfEven(r.height)));
}

// A host window with its image list and a bar loaded from the library, filled as the main
// window fills it.
class HostedBar : public ::testing::Test {
 protected:
  // The image list must exist in the host before the saved properties name it as ImageList1. A
  // failed ASSERT here makes GoogleTest skip the test body, so the tests use bar without checking
  // it again.
  void SetUp() override {
    auto* images = new ImageList(&host);
    for (int i = 1; i <= 14; ++i) {
      QPixmap picture(32, 32);
      picture.fill(QColor(i * 15, 0, 0));
      images->Add(picture);
    }
    QString error;
    bar = loadBar(&host, &error, libraryPath());
    ASSERT_NE(bar, nullptr) << error.toStdString();
    bar->widget()->setGeometry(6, 8, 149, 259);
    PropertyBag saved;
    saved.WriteProperty("imagelist", "ImageList1");
    saved.WriteProperty("labelfontsize", 8.25);
    saved.WriteProperty("labelfontname", "MS Serif");
    bar->ReadProperties(saved);
    // Installed before any page or item exists, so clicks holds every item click of the test in
    // order, as page and item number.
    bar->onItemClick([this](std::int16_t& page, std::int16_t& item, std::int16_t&) {
      clicks.emplace_back(page, item);
    });
    host.resize(400, 300);
    host.show();

    bar->LabelOrientation(BelowIcon);
    // The bar already has a page 1, so Tools becomes page 2 and Standard page 3. The items go to
    // pages 1 and 3, which leaves page 2 empty; several tests rely on that.
    bar->AddPage("Tools", "Images Page");
    bar->AddItem("Tagger", 1, "Tag Your MP3 Files", 12);
    bar->AddPage("Standard", "Dovozad Standard");
    bar->AddItem("Dovozad", 3, "Welcome To Dovozad Standard!", 4);
    bar->AddItem("CD Player", 3, "Click to access the CD Player!", 1);
    bar->backgroundcolor(rgb(64, 64, 64));
    bar->ForeColor(rgb(255, 255, 255));
    // Getter and setter share the name: this opens the already open page again, now that its items
    // and colours are set.
    bar->CurrentPage(bar->CurrentPage());
  }
  // Searches all descendants by object name and gives null when the name is absent or the widget
  // is not a T. Widgets waiting for deferred deletion are still found, so tests flush those events
  // before looking for parts of a new page.
  template <typename T = QWidget>
  T* part(const QString& name) {
    return bar->widget()->findChild<T*>(name);
  }
  // Reaches behind the oBar interface to compare widgets with the computed layout. The loaded bar
  // has to be a BarWidget for this cast to succeed.
  const BarEngine& engine() { return dynamic_cast<BarWidget*>(bar)->engine(); }

  QWidget host;
  oBar* bar = nullptr;
  std::vector<std::pair<int, int>> clicks;
};

TEST_F(HostedBar, ShowsEveryElementWhereTheEngineLaidItOut) {
  // Headers are looked up by page number from 1, while the icon lists count from 0: imgIcon2
  // belongs to imgIcon[1].
  const BarElements& e = engine().elements();
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    ASSERT_NE(part(QStringLiteral("imgPage%1").arg(page)), nullptr);
    EXPECT_EQ(part(QStringLiteral("imgPage%1").arg(page))->geometry(), shown(e.imgPage.at(page).rect));
    EXPECT_EQ(part(QStringLiteral("lblPage%1").arg(page))->geometry(), shown(e.lblPage.at(page).rect));
  }
  // Page 3 is open, so the item area takes the top 201 of 259 pixels. The 58 left hold three
  // 20-pixel headers that overlap by one pixel each: 20 + 19 + 19.
  EXPECT_EQ(part("imgPage3")->geometry(), QRect(0, 201, 149, 20));
  EXPECT_EQ(part("scrollbox")->geometry(), QRect(0, 0, 149, 201));
  EXPECT_EQ(part("imgPage1")->toolTip(), "Text");
  EXPECT_EQ(part("lblPage1")->toolTip(), "Text Text");

  QWidget* icon = part("imgIcon2");
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->isVisible());
  EXPECT_EQ(icon->parentWidget(), part("folderbox"));
  EXPECT_EQ(icon->geometry(), shown(e.imgIcon[1].rect));
  EXPECT_EQ(icon->geometry().size(), QSize(32, 32));
  EXPECT_EQ(icon->toolTip(), "Click to access the CD Player!");
  EXPECT_EQ(part("lblIcon2")->geometry(), shown(e.lblIcon[1].rect));
  EXPECT_EQ(part("folderbox")->palette().color(QPalette::Window), QColor(64, 64, 64));
}

TEST_F(HostedBar, ClickingAnItemRaisesItemClickAndHighlightsIt) {
  // Item 2 before item 1, so that the highlight must move and the recorded order can be told from
  // the numbering.
  click(part("lblIcon2"));
  click(part("imgIcon1"));
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{3, 2}, {3, 1}}));
  EXPECT_EQ(bar->CurrentItem(), 1);
  EXPECT_TRUE(engine().elements().lblIcon[0].opaque);
  // The highlighted caption reads on its highlight; the others keep the item colour.
  auto* chosen = part<CaptionView>("lblIcon1");
  ASSERT_NE(chosen, nullptr);
  const QColor face = chosen->palette().color(QPalette::Button);
  // The exact colour of the chosen caption is left open and only its contrast is bounded. The
  // other caption must keep exactly the white set through ForeColor in SetUp.
  EXPECT_GE(platform::contrastRatio(chosen->textColor(), face), 4.5);
  EXPECT_EQ(part<CaptionView>("lblIcon2")->textColor(), QColor(255, 255, 255));
}

TEST_F(HostedBar, ClickingAHeaderOpensItsPage) {
  click(part("lblPage1"));
  EXPECT_EQ(bar->CurrentPage(), 1);
  // No event loop runs here, so widgets of the page just left would linger and imgIcon2 would
  // still be found. Page 1 has a single item, hence only lblIcon1 remains.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(part("imgIcon2"), nullptr);
  EXPECT_EQ(part<QWidget>("lblIcon1")->toolTip(), "Tag Your MP3 Files");
  // The open page 1 has the lowest header: 259 - 20 = 239.
  EXPECT_EQ(part("imgPage1")->geometry().top(), 239);
}

TEST_F(HostedBar, EachHeaderClickShowsItsPageRightAboveItsHeader) {
  // The steps go up and down the stack, skip over a page, click the open page's own header once,
  // and use both the caption and the picture of headers.
  const struct {
    const char* clicked;
    int page;
    const char* firstTip;  // the first item's tooltip; empty for a page without items
  } steps[] = {{"lblPage2", 2, ""},  {"imgPage1", 1, "Tag Your MP3 Files"}, {"lblPage3", 3, "Welcome To Dovozad Standard!"},
               {"lblPage3", 3, "Welcome To Dovozad Standard!"}, {"imgPage2", 2, ""},
               {"lblPage1", 1, "Tag Your MP3 Files"}, {"imgPage3", 3, "Welcome To Dovozad Standard!"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.clicked);
    click(part(step.clicked));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(bar->CurrentPage(), step.page);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: an area of 201 rows
    // from 0 has bottom 200 and the header starts at 201.
    const QRect area = part("scrollbox")->geometry();
    // The open page's header lies right below the item area, the next page's right above.
    EXPECT_EQ(part(QStringLiteral("imgPage%1").arg(step.page))->geometry().top(), area.bottom() + 1);
    // Page 3 is the last page, so no header lies above its items.
    if (step.page < 3) {
      EXPECT_EQ(part(QStringLiteral("imgPage%1").arg(step.page + 1))->geometry().bottom() + 1, area.top());
    }
    // The first label exists even on the empty page 2, where it is merely hidden; a null here is a
    // failure for every step.
    auto* first = part("lblIcon1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->isVisible(), *step.firstTip != 0);
    if (*step.firstTip) {
      EXPECT_EQ(first->toolTip(), step.firstTip);
    }
  }
}

TEST_F(HostedBar, TheScrollBarMovesTheContainer) {
  // With the two from SetUp, page 3 now has eight items, more than the area can show, so the
  // scroll bar appears.
  for (int i = 0; i < 6; ++i) bar->AddItem("More", 3, "", 2);
  bar->CurrentPage(3);
  auto* scroll = part<QScrollBar>("VScroll1");
  ASSERT_TRUE(scroll->isVisible());
  EXPECT_EQ(scroll->geometry(), QRect(149 - 13, 0, 13, 201));
  EXPECT_EQ(scroll->maximum(), engine().elements().VScroll1.Max);
  scroll->setValue(scroll->maximum());
  // The container slides up as the value grows; the 1 is its offset from the top of the item area.
  EXPECT_EQ(part("folderbox")->y(), 1 - scroll->maximum());
}

TEST_F(HostedBar, DraggingTheRightEdgeResizesAndReleasingRestoresThePointer) {
  // With page 1 open the upper headers leave the control's last pixel column uncovered.
  bar->CurrentPage(1);
  QWidget* surface = bar->widget();
  // Column 148 is the last of the 149, and no header covers it, so the press goes to the bar's own
  // surface.
  mouse(surface, QEvent::MouseButtonPress, QPoint(148, 5), Qt::LeftButton, Qt::LeftButton);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
  mouse(surface, QEvent::MouseMove, QPoint(180, 5), Qt::NoButton, Qt::LeftButton);
  // The new width is the pointer's x in the bar. The upper header stays one pixel narrower than
  // the bar, while the open page's header fills it.
  EXPECT_EQ(surface->width(), 180);
  EXPECT_EQ(part("imgPage2")->width(), 179);
  EXPECT_EQ(part("imgPage1")->width(), 180);
  mouse(surface, QEvent::MouseButtonRelease, QPoint(180, 5), Qt::LeftButton, Qt::NoButton);
  // The override cursor is application-wide, so one left behind would also affect later tests.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The right edge resizes the bar over whatever part of it lies there: the item container
// beside the items, or a header of either stack.
struct EdgeCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* part;
  int page;  // the open page
  int y;     // in the bar's pixels
};

class RightEdge : public HostedBar, public ::testing::WithParamInterface<EdgeCase> {
 protected:
  // Presses the left button at x of the bar (y of the case) on the part, drags to 180.
  int dragFrom(int x) {
    const EdgeCase& c = GetParam();
    QWidget* surface = bar->widget();
    QWidget* target = part(c.part);
    // ASSERT macros need a void function, so the null check is repeated by hand. The -1 matches
    // neither of the widths the test expects.
    EXPECT_NE(target, nullptr);
    if (!target) return -1;
    const QPoint from(x, c.y);
    // Events are sent directly to the target, so this makes sure a real pointer at that point
    // would hit the same widget and not one lying over it.
    EXPECT_EQ(surface->childAt(from), target);
    mouse(target, QEvent::MouseButtonPress, target->mapFrom(surface, from), Qt::LeftButton, Qt::LeftButton);
    const bool sizing = QGuiApplication::overrideCursor() &&
                        QGuiApplication::overrideCursor()->shape() == Qt::SizeHorCursor;
    // Holds for both outcomes: on the grip the cursor and the engine's mode are both on, elsewhere
    // both are off.
    EXPECT_EQ(sizing, engine().ResizeMode());
    // x = 180 lies outside the part; Qt likewise keeps sending moves to the pressed widget during
    // a real drag. The position is mapped anew for each event, since the part may have changed its
    // place or size.
    mouse(target, QEvent::MouseMove, target->mapFrom(surface, QPoint(180, c.y)), Qt::NoButton, Qt::LeftButton);
    const int width = surface->width();
    mouse(target, QEvent::MouseButtonRelease, target->mapFrom(surface, QPoint(180, c.y)), Qt::LeftButton,
          Qt::NoButton);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(engine().ResizeMode());
    return width;
  }
};

TEST_P(RightEdge, GripsFourteenPixels) {
  bar->CurrentPage(static_cast<std::int16_t>(GetParam().page));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const int pagesBefore = bar->CurrentPage();
  // 16 pixels left of the edge is no grip; 14 pixels left of it is.
  EXPECT_EQ(dragFrom(149 - 16), 149);
  // This drag must come second: it widens the bar, whereas the one from x = 133 leaves the 149
  // pixels both start positions are computed from. Here x is 135.
  EXPECT_EQ(dragFrom(149 - 14), 180);
  // The drag clicked nothing on its way.
  EXPECT_EQ(bar->CurrentPage(), pagesBefore);
  EXPECT_TRUE(clicks.empty());
}

// Each y falls inside its part for the page opened: 150 in the item area of page 3, 249 in the
// bottom header at 239 to 258, and 5 in the topmost header while page 1 is open.
INSTANTIATE_TEST_SUITE_P(Parts, RightEdge,
                         ::testing::Values(EdgeCase{"BesideTheItems", "folderbox", 3, 150},
                                           EdgeCase{"LowerHeader", "imgPage1", 1, 249},
                                           EdgeCase{"UpperHeader", "imgPage3", 1, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page that overflows puts its scroll bar at the right edge: its outer pixels still widen
// the bar, a click there still scrolls, and the rest of it is the scroll bar's alone.
TEST_F(HostedBar, TheScrollBarsOuterPixelsAreTheEdgeToo) {
  for (int i = 0; i < 6; ++i) bar->AddItem("More", 3, "", 2);
  bar->CurrentPage(3);
  auto* scroll = part<QScrollBar>("VScroll1");
  ASSERT_TRUE(scroll->isVisible());
  // With a scroll bar of 13 by 201 pixels this is (11, 161), column 147 of the bar.
  const QPoint below(scroll->width() - 2, scroll->height() - 40);  // on the groove, under the handle
  mouse(scroll, QEvent::MouseButtonPress, below, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(engine().ResizeMode());
  mouse(scroll, QEvent::MouseMove, scroll->mapFrom(bar->widget(), QPoint(180, 150)), Qt::NoButton, Qt::LeftButton);
  mouse(scroll, QEvent::MouseButtonRelease, scroll->mapFrom(bar->widget(), QPoint(180, 150)), Qt::LeftButton,
        Qt::NoButton);
  EXPECT_EQ(bar->widget()->width(), 180);
  // The press was taken as the start of a resize, so it must not also have paged the scroll bar.
  EXPECT_EQ(scroll->value(), 0) << "the drag scrolled";
  EXPECT_TRUE(clicks.empty());

  // The scroll bar has followed the edge to the last column of the 180, so the same local point
  // lies on the outer pixels again for the click.
  ASSERT_EQ(scroll->geometry().right(), 179);
  click(scroll, below);
  EXPECT_GT(scroll->value(), 0) << "a click on the outer pixels did not scroll";
  EXPECT_EQ(bar->widget()->width(), 180);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // Back to 0, so that a value above 0 afterwards can only come from the next press.
  scroll->setValue(0);
  // This is column 170 of 180, ten pixels from the edge. On a header that would be a grip, but
  // here the scroll bar keeps it.
  mouse(scroll, QEvent::MouseButtonPress, QPoint(3, below.y()), Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(engine().ResizeMode());
  mouse(scroll, QEvent::MouseButtonRelease, QPoint(3, below.y()), Qt::LeftButton, Qt::NoButton);
  EXPECT_GT(scroll->value(), 0);
  EXPECT_EQ(bar->widget()->width(), 180);
}

TEST_F(HostedBar, APressOnTheEdgeThatDoesNotMoveStillClicks) {
  bar->CurrentPage(1);
  QWidget* header = part("imgPage3");
  ASSERT_EQ(header->geometry().right(), 147);
  // x = 144 is within the grip, so the press alone cannot decide; without a move the release has
  // to open page 3 and leave the width at 149.
  click(header, header->mapFrom(bar->widget(), QPoint(149 - 5, 10)));
  EXPECT_EQ(bar->CurrentPage(), 3);
  EXPECT_EQ(bar->widget()->width(), 149);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(BarLibrary, AMissingOrBrokenLibraryGivesAMessageNotACrash) {
  QWidget host;
  QString error;
  EXPECT_EQ(loadBar(&host, &error, QStringLiteral("/nonexistent/libDovivur.so")), nullptr);
  EXPECT_EQ(error, "The side menu bar could not be loaded from /nonexistent/libDovivur.so: the file does not exist.");

  // This file exists but holds plain text, so it fails at loading instead of at the existence
  // check. Only the start of the message is compared. Closing the file first puts its bytes on
  // disk.
  QTemporaryDir folder;
  QFile broken(folder.filePath(libraryFileName()));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a library");
  broken.close();
  EXPECT_EQ(loadBar(&host, &error, broken.fileName()), nullptr);
  EXPECT_TRUE(error.startsWith("The side menu bar could not be loaded from " + broken.fileName() + ": "))
      << error.toStdString();
  // Neither failure may leave a partly built widget in the host.
  EXPECT_TRUE(host.findChildren<QWidget*>().isEmpty());
}

TEST(BarLibrary, TheImageListIsFoundByNameThroughTheParent) {
  QWidget host;
  auto* inner = new QWidget(&host);  // the bar may sit deeper in the window
  auto* images = new ImageList(&host, "Pictures");
  QPixmap picture(24, 24);
  picture.fill(Qt::blue);
  images->Add(picture);
  // Declared after the host and on the stack, the bar is destroyed first and leaves its parent, so
  // the host does not delete it as a child.
  BarWidget bar(inner);
  // Spelled in lower case on purpose of the check: the list is called Pictures, so the lookup has
  // to ignore case.
  bar.ImageSource("pictures");
  bar.AddItem("One", 1, "", 1);
  bar.CurrentPage(1);
  bar.CurrentPage(1);
  // The width of 24 comes from the picture, which proves the list was found.
  EXPECT_EQ(bar.engine().elements().imgIcon[0].rect.width, 24);

  BarWidget orphan(nullptr);  // no parent: nothing to find, nothing built
  orphan.ImageSource("Pictures");
  orphan.AddItem("One", 1, "", 1, true);
  // The first label does not read One, so the item was not shown.
  EXPECT_EQ(orphan.engine().elements().lblIcon[0].text, "Attached Tables");
}

TEST(BarPictures, TheHeaderIsARaisedButtonFace) {
  const QImage header = headerBitmap();
  ASSERT_EQ(header.size(), QSize(141, 20));
  const QRgb white = qRgb(255, 255, 255), face = qRgb(192, 192, 192), grey = qRgb(128, 128, 128),
             black = qRgb(0, 0, 0);
  // Tells whether the pixels from one column to another, both included, share one colour, but not
  // which. Each row therefore also checks the colour of its first pixel. Row 1, for example, is
  // white from 0 to 138, then grey at 139 and black at 140.
  auto run = [&](int y, int from, int to) {
    for (int x = from + 1; x <= to; ++x)
      if (header.pixel(x, y) != header.pixel(from, y)) return false;
    return true;
  };
  EXPECT_TRUE(run(0, 0, 139) && header.pixel(0, 0) == white && header.pixel(140, 0) == black);
  EXPECT_TRUE(run(1, 0, 138) && header.pixel(0, 1) == white && header.pixel(139, 1) == grey &&
              header.pixel(140, 1) == black);
  for (int y = 2; y <= 17; ++y) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(header.pixel(0, y) == white && header.pixel(1, y) == white);
    EXPECT_TRUE(run(y, 2, 138) && header.pixel(2, y) == face);
    EXPECT_TRUE(header.pixel(139, y) == grey && header.pixel(140, y) == black);
  }
  EXPECT_TRUE(header.pixel(0, 18) == white && run(18, 1, 139) && header.pixel(1, 18) == grey &&
              header.pixel(140, 18) == black);
  EXPECT_TRUE(run(19, 0, 140) && header.pixel(0, 19) == black);
  EXPECT_EQ(placeholderIcon().size(), QSize(16, 16));
}

}  // namespace
