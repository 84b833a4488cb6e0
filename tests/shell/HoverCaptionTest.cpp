/*
 * Runs the hover captions against a scripted pointer, active window and clock. The Hover fixture
 * replaces the functions of the shared hoverPointer() with lambdas that read its members; a test
 * sets those members and advances the fake clock, which ticks the table's timer and makes it look
 * at them. HintWindow supplies the controls and their rows, and the caption shows in the FrmHelp
 * form. The lambdas point into the fixture, so they are reset before it is destroyed. The last
 * test replaces just the position and asks for the real widget under the pointer.
 */
#include "platform/Form.h"
#include "shell/HoverCaption.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace shell;
using testing_support::fakes;

namespace {

const QColor kWine(128, 0, 64), kWhite(255, 255, 255), kBlack(0, 0, 0), kCyan(0, 255, 255);

// A window with hints on two buttons and a list, and one button without.
class HintWindow : public platform::Form {
 public:
  HintWindow() : Form("HintWindow"), hover(*this) {}
  QPushButton* cmdA = nullptr;
  QPushButton* cmdB = nullptr;
  QListWidget* lstFiles = nullptr;
  QPushButton* cmdPlain = nullptr;
  HoverCaptionTable hover;

 protected:
  void createControls(platform::FormWidget* w) override {
    w->setClientSize(300, 200);
    cmdA = new QPushButton("A", w->client());
    cmdB = new QPushButton("B", w->client());
    lstFiles = new QListWidget(w->client());
    cmdPlain = new QPushButton("Plain", w->client());
  }
  void Form_Load() override {
    // Rows hold control pointers, so they can be filled in only now that createControls has made
    // the controls, not in the constructor.
    hover.setRows({{cmdA, kWine, kWhite, "Play it\r\nfrom the start"},
                   {cmdB, kBlack, kCyan, "Stop"},
                   {lstFiles, kBlack, kCyan, "The files"}});
    hover.start();
  }
  // The controls are children of the client widget and die with it, so these raw pointers must not
  // outlive it. lstFiles has its own type and cannot join the chained assignment.
  void controlsDestroyed() override { cmdA = cmdB = cmdPlain = nullptr, lstFiles = nullptr; }
};

class Hover : public ::testing::Test {
 protected:
  void SetUp() override {
    HoverPointer& p = hoverPointer();
    // Reads the member at each call, so a test just assigns pos, under or active and the next tick
    // sees the new value.
    p.position = [this] { return pos; };
    p.widgetAt = [this](QPoint) { return under; };
    p.activeWindow = [this] { return active; };
  }
  void TearDown() override { resetHoverPointer(); }

  FrmHelp& help() { return platform::form<FrmHelp>(); }
  // The hint window loaded (shown, if asked) and active, with the pointer resting on A
  // for the first tick.
  HintWindow& restOnA(bool shown) {
    HintWindow& w = platform::form<HintWindow>();
    if (shown) w.show();
    else w.load();
    // Both must be set before the clock moves: the tick at 100 ms reads them, and from then on the
    // timer runs every 5 ms.
    active = w.widget();
    under = w.cmdA;
    fakes().clock->advance(100);
    return w;
  }
  bool captionShown() {
    FrmHelp* h = platform::Forms::find<FrmHelp>();
    return h && h->isVisible();
  }

  QPoint pos{300, 200};
  QWidget* under = nullptr;
  QWidget* active = nullptr;
};

}  // namespace

TEST_F(Hover, CaptionWindowLooksAndStartsAsItShould) {
  FrmHelp& h = help();
  h.load();
  const Qt::WindowFlags f = h.widget()->windowFlags();
  EXPECT_TRUE(f.testFlag(Qt::Tool));  // not in the task bar
  EXPECT_TRUE(f.testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(f.testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(h.widget()->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(h.widget()->windowTitle().isEmpty());
  EXPECT_FALSE(h.isVisible());
  EXPECT_EQ(h.backColor(), kBlack);
  EXPECT_EQ(h.Label1->palette().color(QPalette::WindowText), kCyan);
}

TEST_F(Hover, ShowsBelowThePointerSizedToItsText) {
  pos = QPoint(400, 300);
  ShowHoverCaption("Short line\r\nA much longer second line");
  FrmHelp& h = help();
  ASSERT_TRUE(h.isVisible());
  // The caption sits 2 pixels left of the pointer and 18 below it: (400, 300) gives (398, 318).
  EXPECT_EQ(h.widget()->pos(), QPoint(398, 318));
  EXPECT_EQ(h.widget()->size(), h.Label1->size() + QSize(4, 2));
  const QFontMetrics fm(h.Label1->font());
  // At least two lines high but less than three, so the CR LF pair has to count as a single line
  // break.
  EXPECT_GE(h.Label1->height(), 2 * fm.height());
  EXPECT_LT(h.Label1->height(), 3 * fm.height());
  EXPECT_GE(h.Label1->width(), fm.horizontalAdvance("A much longer second line"));
  EXPECT_LT(h.Label1->width(), fm.horizontalAdvance("A much longer second line") + 6);

  // The empty text only hides it.
  pos = QPoint(10, 10);
  // The pointer was moved first, so a call that also placed the window or replaced its text would
  // show up in the checks below.
  ShowHoverCaption("");
  EXPECT_FALSE(h.isVisible());
  EXPECT_EQ(h.caption(), "Short line\r\nA much longer second line");
  EXPECT_EQ(h.widget()->pos(), QPoint(398, 318));
}

// The hover timer as a state machine: each step sets the pointer and the active window,
// moves the clock, and says what the caption and the timer show afterwards.
TEST_F(Hover, TimerFollowsThePointerStepByStep) {
  HintWindow& w = platform::form<HintWindow>();
  w.load();
  FrmHelp& h = help();
  enum Under { Nothing, A, B, ListViewport, Plain, CaptionLabel };
  auto widgetFor = [&](Under u) -> QWidget* {
    switch (u) {
      case A: return w.cmdA;
      case B: return w.cmdB;
      // The pointer over a list is really over its viewport, a child widget, so the table has to
      // find the row through the parent.
      case ListViewport: return w.lstFiles->viewport();
      case Plain: return w.cmdPlain;
      case CaptionLabel: return h.Label1;
      default: return nullptr;
    }
  };
  struct Step {
    const char* what;
    bool active;
    Under under;
    QPoint pointer;
    int advanceMs;
    bool shown;
    const char* text;  // caption shown (when shown)
    QPoint at;         // caption's place (when shown)
    QColor back;
    // 100 until the first tick, 5 while a caption is up or the pointer is on the caption itself,
    // 1000 once it is on anything else without a row.
    int interval;
  };
  // The steps share one window and one clock, so each begins where the last one ended: 99 ms and
  // then 1 ms make up the first 100 ms tick, and 999 and 1 the slow one. A step cannot be moved or
  // removed without checking those after it.
  const Step steps[] = {
      {"before the first 100 ms nothing happens", true, A, {300, 200}, 99, false, "", {}, kBlack, 100},
      {"first tick on A shows its caption", true, A, {300, 200}, 1, true, "Play it\r\nfrom the start", {298, 218},
       kWine, 5},
      {"resting on A: the caption stays put", true, A, {310, 205}, 20, true, "Play it\r\nfrom the start",
       {298, 218}, kWine, 5},
      {"straight to B: B's caption under the pointer", true, B, {320, 210}, 5, true, "Stop", {318, 228}, kBlack, 5},
      {"the list's inside counts as the list", true, ListViewport, {50, 60}, 5, true, "The files", {48, 78},
       kBlack, 5},
      {"onto the caption itself: it hides", true, CaptionLabel, {52, 80}, 5, false, "", {}, kBlack, 5},
      {"a control without a row: hidden, slow timer", true, Plain, {100, 100}, 5, false, "", {}, kBlack, 1000},
      {"within the slow interval nothing changes", true, A, {300, 200}, 999, false, "", {}, kBlack, 1000},
      {"after it, A again", true, A, {300, 200}, 1, true, "Play it\r\nfrom the start", {298, 218}, kWine, 5},
      {"another program active: nothing, caption stays", false, Plain, {0, 0}, 50, true,
       "Play it\r\nfrom the start", {298, 218}, kWine, 5},
      {"active again, pointer off the program's windows", true, Nothing, {0, 0}, 5, false, "", {}, kBlack, 1000},
      {"still off them: nothing more", true, Nothing, {0, 0}, 3000, false, "", {}, kBlack, 1000},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    active = s.active ? w.widget() : nullptr;
    under = widgetFor(s.under);
    pos = s.pointer;
    fakes().clock->advance(s.advanceMs);
    ASSERT_EQ(captionShown(), s.shown);
    if (s.shown) {
      EXPECT_EQ(h.caption(), s.text);
      EXPECT_EQ(h.widget()->pos(), s.at);
    }
    if (platform::Forms::isLoaded<FrmHelp>()) {
      // Checked for hidden steps too: after the wine caption of A goes, a caption window that is
      // still loaded must be black again.
      EXPECT_EQ(h.backColor(), s.back);
    }
    EXPECT_EQ(w.hover.timer().interval(), s.interval);
  }
}

TEST_F(Hover, RowColoursReachTheCaption) {
  HintWindow& w = restOnA(false);
  EXPECT_EQ(help().backColor(), kWine);
  EXPECT_EQ(help().Label1->palette().color(QPalette::WindowText), kWhite);
  EXPECT_EQ(help().canvas().pixelColor(5, 5), kWine);
  under = w.cmdB;
  fakes().clock->advance(5);
  EXPECT_EQ(help().Label1->palette().color(QPalette::WindowText), kCyan);
  EXPECT_EQ(help().canvas().pixelColor(5, 5), kBlack);
}

// The caption goes with the window that showed it, and comes back when the window does.
TEST_F(Hover, CaptionHidesWithItsWindow) {
  HintWindow& w = restOnA(true);
  ASSERT_TRUE(captionShown());

  w.hide();
  EXPECT_FALSE(captionShown());
  w.show();
  // The pointer never left A, yet its caption has to return, so hiding the window must not leave A
  // counted as already shown.
  fakes().clock->advance(5);
  EXPECT_TRUE(captionShown());

  w.unload();
  EXPECT_FALSE(captionShown());
  EXPECT_FALSE(w.hover.timer().enabled());
  // Longer than the 1000 ms slow interval, so a timer still running at either speed would tick.
  fakes().clock->advance(5000);
  EXPECT_FALSE(captionShown());
}

// A caption some other window showed is not hidden by this one going away.
TEST_F(Hover, HidingAnotherWindowLeavesTheCaption) {
  HintWindow& w = platform::form<HintWindow>();
  w.show();
  ShowHoverCaption("From elsewhere");
  w.hide();
  EXPECT_TRUE(captionShown());
}

TEST_F(Hover, DestroyedControlLeavesNoDanglingState) {
  HintWindow& w = restOnA(false);
  ASSERT_EQ(w.hover.lastHoverWindow(), w.cmdA);

  delete w.cmdA;
  // Only this raw copy needs clearing by hand; the table is expected to drop its own pointers when
  // the control is destroyed.
  w.cmdA = nullptr;
  EXPECT_EQ(w.hover.lastHoverWindow(), nullptr);
  EXPECT_EQ(w.hover.rows()[0].control, nullptr);

  // The next widget under the pointer is a change, whatever it is.
  under = w.cmdB;
  fakes().clock->advance(5);
  EXPECT_EQ(help().caption(), "Stop");
  // A null widget now equals the control of the emptied first row; the two must not match, or A's
  // caption would appear instead of none.
  under = nullptr;
  fakes().clock->advance(5);
  EXPECT_FALSE(captionShown());
}

namespace {

// The caption covers what lies 18 pixels below the pointer; a click there, or the pointer
// resting there, reaches the control beneath it, never the caption.
TEST(HoverCaptionWindow, ClicksAndThePointerPassThroughToTheControlBeneath) {
  platform::Form& w = platform::form<HintWindow>();
  w.show();
  w.widget()->activateWindow();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), w.widget());
  auto* below = static_cast<HintWindow&>(w).cmdPlain;
  below->setGeometry(20, 60, 200, 40);
  const QPoint target = below->mapToGlobal(QPoint(40, 20));
  // Puts the pointer 18 pixels above the target, so the caption's top left corner lands at target
  // - (2, 0) and the caption covers the target.
  hoverPointer().position = [target] { return target - QPoint(0, 18); };
  ShowHoverCaption("A caption long enough to cover the button");
  FrmHelp& help = platform::form<FrmHelp>();
  ASSERT_TRUE(help.isVisible());
  ASSERT_TRUE(help.widget()->frameGeometry().contains(target));
  EXPECT_TRUE(help.widget()->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(help.widget()->windowFlags() & Qt::WindowTransparentForInput);
  EXPECT_EQ(hoverPointer().widgetAt(target), below);
  resetHoverPointer();
}

}  // namespace
