// Every window of the suite in the design fonts: each label, button, check box, option
// and frame caption fits its control's box and reads on what lies behind it; every
// control fits where it is placed; windows keep and find their places.
#include "SimulatedSuite.h"
#include "platform/Form.h"
#include "platform/Look.h"
#include "player/frmInfo.h"
#include "shell/Gradient.h"
#include "shell/Main.h"
#include "shell/Settings.h"
#include "shell/Splash.h"
#include "shell/Windows.h"
#include "support/FakeServices.h"
#include "tools/common/RegisterAll.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <functional>
#include <set>
#include <gtest/gtest.h>

using shell::Win;
using testing_support::fakes;

namespace {

// Texts that the design itself cuts, by window and control (or text, for an unnamed
// control).
struct KnownCut {
  const char* window;
  const char* control;
  const char* reason;
};
// Both names must match exactly. An entry excuses its control for width and height alike, and must
// be met at least once in a run or the text test fails.
const KnownCut kKnownCuts[] = {
    {"frmAboutbox", "Label5", "the design's 855-twip label is narrower than \"Company:\" in its 9.75 bold serif"},
};

// Controls that the design itself places across the edge of what holds them.
const KnownCut kKnownOverhangs[] = {
    {"Main", "folderbox", "the side bar's page of items, taller than the bar, scrolls within it"},
    {"Main", "lblUsage", "the use-time label at 3900 twips, 315 high, in a client area 4125 high"},
    {"frmAboutbox", "Picture5", "the credits panel scrolls up through its frame"},
    {"midi", "picLogo", "the logo strip starts 60 twips down and is as high as the window"},
    {"RAPlay", "RealAudio1", "the RealAudio control starts at -90, -60 twips"},
    {"RAPlay", "Picture1", "the picture box starts at -60 twips"},
};

struct Cut {
  QString window, control, text;
  int need, room;
};

// Gives the text as drawn, for measuring. Doubled ampersands are parked as a control character
// while the single ones are removed, then come back as one: "Cut && &Paste" becomes "Cut & Paste".
// Removing single ones first would lose both halves of a pair.
QString shownText(QString text) {
  // An access-key marker takes no room; "&&" shows one ampersand.
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// The pattern tries the two-character break first, so "\r\n" ends one line and not two. A line's
// width is its advance in pixels.
int widestLine(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QRegularExpression("\r\n|\r|\n")))
    widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// Splits as widestLine does. Text without a break counts as one line, and a break at the very end
// adds an empty line, which then needs height as well.
int lineCount(const QString& text) { return static_cast<int>(text.split(QRegularExpression("\r\n|\r|\n")).size()); }

// Whether the control shows on its window at all: controls placed outside the visible
// area on purpose are not looked at.
bool shows(QWidget* w, QWidget* top) {
  // Visibility is asked relative to the top window, so a control counts even while that window
  // itself is hidden, unless something between them hides it.
  if (!w->isVisibleTo(top) || w->width() <= 0 || w->height() <= 0) return false;
  // Mapped to the window's coordinates, because a control may sit inside a frame. Partial overlap
  // is enough to count as shown.
  const QRect onTop(w->mapTo(top, QPoint(0, 0)), w->size());
  return top->rect().intersects(onTop);
}

QString nameOf(QWidget* w, const QString& text) { return w->objectName().isEmpty() ? text : w->objectName(); }

// Measures each shown text in its control's own font and returns those that need more pixels than
// they have. Width and height are tested separately, so one control can appear twice. An exact fit
// is no cut.
std::vector<Cut> cutTexts(const QString& window, QWidget* top) {
  std::vector<Cut> cuts;
  auto add = [&](QWidget* w, const QString& text, int need, int room) {
    if (need > room) cuts.push_back(Cut{window, nameOf(w, text), text, need, room});
  };
  for (QLabel* l : top->findChildren<QLabel*>()) {
    if (!shows(l, top) || l->text().isEmpty() || l->textFormat() == Qt::RichText) continue;
    const QFontMetrics fm(l->font());
    // The margin comes off all four sides: a contents width of 100 with a margin of 2 leaves 96.
    const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const QString text = l->text();
    // Wrapped text is laid out within the room's width, so its resulting height is what tells
    // whether it fits.
    if (l->wordWrap()) {
      const QRect need = fm.boundingRect(room, Qt::TextWordWrap | l->alignment(), text);
      add(l, text, need.height(), room.height());
    } else {
      add(l, text, widestLine(fm, text), room.width());
      // One pixel of height is forgiven: two lines of 15 pixels need 30 and still pass in a label
      // 29 high.
      add(l, text, lineCount(text) * fm.height(), room.height() + 1);
    }
  }
  for (QPushButton* b : top->findChildren<QPushButton*>()) {
    if (!shows(b, top) || b->text().isEmpty()) continue;
    const QFontMetrics fm(b->font());
    // A raised button's bevel takes two pixels on each side.
    add(b, b->text(), fm.horizontalAdvance(shownText(b->text())) + 4, b->width());
    add(b, b->text(), fm.height() + 2, b->height());
  }
  // Searches the common base class to take check boxes and option buttons in one loop. Push
  // buttons turn up here too and are skipped, having been measured above.
  for (QAbstractButton* b : top->findChildren<QAbstractButton*>()) {
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    if ((!radio && !qobject_cast<QCheckBox*>(b)) || !shows(b, top) || b->text().isEmpty()) continue;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    // The style knows where the text starts beside the box or circle, so the width left for it
    // comes from there and not from the whole control.
    const QRect room =
        b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, b);
    const QFontMetrics fm(b->font());
    add(b, b->text(), fm.horizontalAdvance(shownText(b->text())), room.width());
    // Height is held against the whole control, unlike the width.
    add(b, b->text(), fm.height(), b->height());
  }
  for (QGroupBox* g : top->findChildren<QGroupBox*>()) {
    if (!shows(g, top) || g->title().isEmpty()) continue;
    const QFontMetrics fm(g->font());
    // Two average characters are added to leave some frame on either side of the caption.
    add(g, g->title(), fm.horizontalAdvance(shownText(g->title())) + 2 * fm.averageCharWidth(), g->width());
  }
  return cuts;
}

// How well one text reads: the colour it is painted in against the worst pixel of what
// lies behind it, within the box its own pixels span.
struct Reading {
  QString window, control, text;
  double ratio = 1, need = 4.5;
  QColor ink = {}, behind = {};
  bool inkShows = false;  // some pixel of the text shows that colour
  double best = 21;       // the most that any one colour reaches there: black's or white's
};

bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 40 && std::abs(a.green() - b.green()) <= 40 &&
         std::abs(a.blue() - b.blue()) <= 40;
}

// The part of a control where its text goes, in the window's coordinates.
QRect textArea(QWidget* w, QWidget* top) {
  QRect r = w->rect();
  if (auto* g = qobject_cast<QGroupBox*>(w)) {
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.lineWidth = 1;
    opt.textAlignment = g->alignment();
    r = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    r = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, b);
  }
  return QRect(w->mapTo(top, r.topLeft()), r.size()).intersected(top->rect());
}

// Paints the window once with the control's text and once without it (its ink made
// transparent, so nothing else of the control moves) and compares the two.
Reading readingOf(const QString& window, QWidget* top, const QImage& with, QWidget* w, const QString& text) {
  Reading r{window, nameOf(w, text), text};
  r.need = w->isEnabled() ? 4.5 : 3.0;
  r.ink = w->palette().color(w->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
  const QPalette kept = w->palette();
  QPalette clear = kept;
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      clear.setColor(group, role, Qt::transparent);
  w->setPalette(clear);
  const QRect area = textArea(w, top);
  // Only the text's part is painted again; its pixels are read at their window places.
  const QImage part = top->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
  w->setPalette(kept);
  QImage without = with.copy();
  QPainter(&without).drawImage(area.topLeft(), part);
  // What other controls cover of it does not lie behind its text.
  const QRegion seen = w->visibleRegion().translated(w->mapTo(top, QPoint(0, 0)));
  QRect inked;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor a = with.pixelColor(x, y), b = without.pixelColor(x, y);
      if (a == b || !seen.contains(QPoint(x, y))) continue;
      inked |= QRect(x, y, 1, 1);
      if (near(a, r.ink)) r.inkShows = true;
    }
  if (inked.isEmpty()) return r;
  const QRect& behind = inked;
  r.ratio = 21;
  double black = 21, white = 21;
  for (int y = behind.top(); y <= behind.bottom(); ++y)
    for (int x = behind.left(); x <= behind.right(); ++x) {
      if (!seen.contains(QPoint(x, y))) continue;
      const QColor b = without.pixelColor(x, y);
      const double c = platform::contrastRatio(r.ink, b);
      if (c < r.ratio) r.ratio = c, r.behind = b;
      black = std::min(black, platform::contrastRatio(Qt::black, b));
      white = std::min(white, platform::contrastRatio(Qt::white, b));
    }
  r.best = std::max(black, white);
  return r;
}

std::vector<Reading> readingsOf(const QString& window, QWidget* top) {
  std::vector<Reading> out;
  const QImage with = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (QWidget* w : top->findChildren<QWidget*>()) {
    if (!shows(w, top)) continue;
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
      text = static_cast<QAbstractButton*>(w)->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
    if (text.trimmed().isEmpty()) continue;
    out.push_back(readingOf(window, top, with, w, text));
  }
  return out;
}

// Returns a pointer into the table, or null for a cut that is not excused. The text test uses that
// address to tick entries off, so it must point at the entry itself and not at a copy.
const KnownCut* knownCut(const Cut& c) {
  for (const KnownCut& k : kKnownCuts)
    if (c.window == QLatin1String(k.window) && c.control == QLatin1String(k.control)) return &k;
  return nullptr;
}

class WindowLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    tools::RegisterEveryWindow();
    suite_testing::installSimulatedHardware();
  }
  void TearDown() override { suite_testing::removeSimulatedHardware(); }

  // Opens every window of the suite and hands each to look as soon as it is up: the
  // splash is gone once the main window has started.
  static void openEveryWindow(const std::function<void(const QString&, QWidget*)>& look) {
    // A failed assertion returns from this lambda only: that window is not looked at, and the walk
    // goes on with the next.
    auto up = [&](const QString& name, platform::Form& form) {
      ASSERT_TRUE(form.isLoaded()) << name.toStdString();
      look(name, form.widget());
    };
    platform::Form& splash = platform::form<shell::Splash>();
    splash.show();
    up("Splash", splash);
    // The splash is unloaded before the main window is loaded, so the two are never up together
    // here.
    splash.unload();
    up("Main", startedMain());
    for (const suite_testing::ToolEntry& t : suite_testing::kTools) {
      platform::Form& f = shell::window(t.window);
      f.show();
      up(shell::windowName(t.window), f);
    }
    platform::Form& info = platform::form<player::frmInfo>();
    info.show();
    up("frmInfo", info);
  }

  static shell::Main& startedMain() {
    // Queued before load(), so that input boxes raised while the main window starts find their
    // answers, in this order.
    fakes().inputBox->answers = {QString("Owner"), QString("Company")};
    shell::Main& main = platform::form<shell::Main>();
    main.load();
    return main;
  }
};

TEST_F(WindowLayout, EveryTextFitsItsControlExceptWhereTheDesignCutsIt) {
  std::vector<Cut> unexpected;
  // Collects the table entries that were met, so the loop at the end can spot those that were not.
  std::set<const KnownCut*> seen;
  openEveryWindow([&](const QString& name, QWidget* top) {
    for (const Cut& c : cutTexts(name, top)) {
      if (const KnownCut* k = knownCut(c)) seen.insert(k);
      else unexpected.push_back(c);
    }
  });
  for (const Cut& c : unexpected)
    ADD_FAILURE() << c.window.toStdString() << "." << c.control.toStdString() << " \"" << c.text.toStdString()
                  << "\" needs " << c.need << " px, has " << c.room;
  // The reverse check: once an excused text fits, its entry fails the test, which keeps the table
  // from hiding a later cut.
  for (const KnownCut& k : kKnownCuts)
    if (!seen.count(&k)) ADD_FAILURE() << k.window << "." << k.control << " fits now: drop its exception";
}

// A control that shows lies wholly within what holds it (the window's client area, a
// frame or a picture box); one placed out of sight on purpose lies wholly outside.
TEST_F(WindowLayout, EveryControlFitsWhereItIsPlaced) {
  std::set<const KnownCut*> seen;
  openEveryWindow([&](const QString& name, QWidget* top) {
    auto* form = qobject_cast<platform::FormWidget*>(top);
    ASSERT_TRUE(form) << name.toStdString();
    for (QWidget* w : form->client()->findChildren<QWidget*>()) {
      QWidget* holder = w->parentWidget();
      if (w->isWindow() || w->objectName().isEmpty() || w->objectName().startsWith("qt_") || !w->isVisibleTo(top))
        continue;
      if (holder != form->client() && holder->objectName().isEmpty()) continue;  // a part of a composite control
      const QRect room = holder->rect(), r = w->geometry();
      if (room.contains(r) || !room.intersects(r)) continue;
      const KnownCut* known = nullptr;
      for (const KnownCut& k : kKnownOverhangs)
        if (name == QLatin1String(k.window) && w->objectName() == QLatin1String(k.control)) known = &k;
      if (known) {
        seen.insert(known);
        continue;
      }
      ADD_FAILURE() << name.toStdString() << "." << w->objectName().toStdString() << " at " << r.x() << "," << r.y()
                    << " " << r.width() << "x" << r.height() << " is cut by the edge of " << room.width() << "x"
                    << room.height();
    }
  });
  for (const KnownCut& k : kKnownOverhangs)
    if (!seen.count(&k)) ADD_FAILURE() << k.window << "." << k.control << " fits now: drop its exception";
}

// The tools whose designs give their size as "N by M twips" take it as their client
// area.
TEST_F(WindowLayout, ToolsTakeTheirDesignSizesAsClientAreas) {
  startedMain();
  const struct {
    Win window;
    int width, height;  // twips
  } sizes[] = {
      {Win::Ripper, 6675, 5160}, {Win::wave2cd, 8130, 4725},  {Win::mp3encoder, 4050, 3525},
      {Win::MP32Wave, 3990, 1920}, {Win::Mp3info, 5340, 3525},
  };
  for (const auto& s : sizes) {
    platform::Form& f = shell::window(s.window);
    f.show();
    EXPECT_EQ(f.widget()->clientSize(), QSize(platform::twipsToPixels(s.width), platform::twipsToPixels(s.height)))
        << shell::windowName(s.window).toStdString();
  }
}

TEST_F(WindowLayout, SelectedTextReadsOnItsHighlight) {
  openEveryWindow([](const QString& name, QWidget* top) {
    for (QWidget* w : top->findChildren<QWidget*>()) {
      // Limits the check to lists, one-line and multi-line edits and combo boxes, the kinds of
      // control here that can show a selection.
      if (!qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w) &&
          !qobject_cast<QComboBox*>(w))
        continue;
      const QPalette& p = w->palette();
      // Both colours are taken from the active group by name, so the result does not depend on
      // which window has the focus.
      EXPECT_GE(platform::contrastRatio(p.color(QPalette::Active, QPalette::Highlight),
                                        p.color(QPalette::Active, QPalette::HighlightedText)),
                4.5)
          << name.toStdString() << "." << w->objectName().toStdString();
    }
  });
}

// Every label, check box, option and frame caption against the pixels behind it, on
// each window's own gradient and then on each stored preset. Where the picture under a
// text spans shades on both sides of mid-grey, no colour at all reaches the bound; the
// text must then take the colour that comes closest. The player's skins keep their own
// colours and are not looked at.
TEST_F(WindowLayout, EveryTextReadsOnWhatLiesBehindIt) {
  for (int preset = 0; preset <= int(shell::PresetTable.size()); ++preset) {
    for (const shell::WindowGradient& g : shell::WindowGradients())
      if (preset > 0 && !g.section.isEmpty())
        shell::WriteIni(shell::IniPath(), g.section, "Gradient", QString::number(preset));
    openEveryWindow([&](const QString& name, QWidget* top) {
      if (name == QLatin1String("Redaze")) return;
      for (const Reading& r : readingsOf(name, top)) {
        const std::string where = "preset " + std::to_string(preset) + ", " + r.window.toStdString() + "." +
                                  r.control.toStdString() + " \"" + r.text.left(30).toStdString() + "\"";
        EXPECT_TRUE(r.inkShows) << where << " is not painted in " << r.ink.name().toStdString();
        EXPECT_GE(r.ratio + 1e-9, std::min(r.need, r.best))
            << where << ": " << r.ink.name().toStdString() << " on " << r.behind.name().toStdString() << " reads "
            << r.ratio << ":1, needs " << r.need << ":1";
      }
    });
    suite_testing::removeSimulatedHardware();
    tools::RegisterEveryWindow();
    suite_testing::installSimulatedHardware();
  }
}

TEST_F(WindowLayout, MainComesBackWhereItWasAfterEachTool) {
  shell::Main& main = startedMain();
  shell::window(Win::frmTip).hide();
  main.widget()->move(123, 77);
  // The place is read back instead of assuming 123, 77, so the comparison holds even if the window
  // system adjusts the move.
  const QPoint place = main.widget()->pos();
  for (const auto& [w, page, item] : suite_testing::kTools) {
    // The tools that hide the main window.
    if (page == 0 || w == Win::CC00 || w == Win::frmAboutbox) continue;
    main.obar1_ItemClick(page, item, 0);
    ASSERT_TRUE(shell::window(w).isVisible()) << shell::windowName(w).toStdString();
    // Asserted and not just expected: if the main window had never gone away, its return below
    // would prove nothing.
    ASSERT_FALSE(main.isVisible());
    shell::window(w).unload();
    ASSERT_TRUE(main.isVisible());
    EXPECT_EQ(main.widget()->pos(), place) << "after " << shell::windowName(w).toStdString();
  }
}

TEST_F(WindowLayout, ToolWindowsOpenOnTheWorkArea) {
  startedMain();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const suite_testing::ToolEntry& t : suite_testing::kTools) {
    const Win w = t.window;
    platform::Form& f = shell::window(w);
    f.show();
    const QRect r = f.widget()->geometry();
    // The top left corner must lie on the work area whatever the size. The whole window is only
    // required to when it can fit: on an 800 by 600 area, one 900 wide is held to its corner
    // alone.
    EXPECT_TRUE(area.contains(r.topLeft())) << shell::windowName(w).toStdString();
    if (r.width() <= area.width() && r.height() <= area.height()) {
      EXPECT_TRUE(area.contains(r)) << shell::windowName(w).toStdString();
    }
    f.hide();
  }
}

TEST_F(WindowLayout, AToolWindowWithoutAPlaceOpensCentred) {
  startedMain();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (Win w : {Win::Ripper, Win::mp3encoder, Win::MP32Wave, Win::wave2cd, Win::Mp3info, Win::CC00}) {
    platform::Form& f = shell::window(w);
    f.show();
    // Centring is judged with the window frame included, unlike the work area test, which looks at
    // the inner geometry.
    const QRect r = f.widget()->frameGeometry();
    // Two pixels of slack cover rounding when sizes are odd: with the area's centre at 400, a
    // window centred on 398 to 402 passes.
    EXPECT_LE(std::abs(r.center().x() - area.center().x()), 2) << shell::windowName(w).toStdString();
    EXPECT_LE(std::abs(r.center().y() - area.center().y()), 2) << shell::windowName(w).toStdString();
  }
}

TEST_F(WindowLayout, ThePictureLiesBeneathTheBar) {
  shell::Main& main = startedMain();
  QWidget* bar = main.widget()->findChild<QWidget*>("oBar1");
  QWidget* picture = main.widget()->findChild<QWidget*>("Image1");
  ASSERT_TRUE(bar && picture);
  // Qt paints sibling widgets in the order of their parent's child list, so the one with the lower
  // index lies beneath.
  const QObjectList& order = bar->parentWidget()->children();
  EXPECT_LT(order.indexOf(picture), order.indexOf(bar));
}

}  // namespace
