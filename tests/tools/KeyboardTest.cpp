// Every window of the suite by keyboard alone: Tab and Shift+Tab go through its controls
// in order, Enter (either key) and Space press the focused button, and the focused
// control shows a mark that reads against its colours.
#include "SimulatedSuite.h"
#include "menubar/Dovivur.h"
#include "platform/Form.h"
#include "platform/Keyboard.h"
#include "platform/Look.h"
#include "platform/mci/MultimediaControl.h"
#include "player/frmInfo.h"
#include "shell/Main.h"
#include "shell/Windows.h"
#include "support/FakeServices.h"
#include "tools/common/RegisterAll.h"
#include "tools/waveplayer/WavePlayer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using shell::Win;
using testing_support::fakes;

namespace {

struct WindowKeys {
  std::optional<Win> window;  // none: the track-info window, which the player opens
  std::vector<const char*> chain;  // the Tab stops, from the first
};

// Every window that the main window opens (the main window itself is driven by its
// menus) and the track-info window, by the name of each control.
const WindowKeys kWindows[] = {
    {Win::Mp3info,
     {"Text8", "Text9", "Text10", "Text11", "Text12", "Text13", "Text14", "Text1", "Text2", "Text7", "Text3", "Text4",
      "Text5", "Text6", "FileOpen", "Command1", "Command2", "Command4", "Command3"}},
    {Win::Links,
     {"lstPeople", "cmdFill", "Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7",
      "Command8", "Command9", "Command10", "Command11", "Command12", "Command13", "Command14", "Command15"}},
    {Win::CC00,
     {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6", "Image7", "Image8", "Image9", "Image10", "Image11",
      "Image12", "Image13", "Image14", "Image15", "Image16", "Image17", "Image18"}},
    {Win::Ripper, {"List2", "Text1", "List1", "Drive1", "Text2", "Dir1", "Command1", "Command2", "eject", "Close",
                   "Command3"}},
    {Win::mp3encoder,
     {"FileOpen", "Text22", "Text27", "Command3", "Text2", "Command1", "Text3", "Command4", "Text4", "Text5", "Option4",
      "Command2", "Text6", "Text19"}},
    {Win::MP32Wave, {"Command5", "Command1", "Command2", "Command4", "Command3", "Text1", "HScroll1", "Text2", "Text3"}},
    {Win::wave2cd, {"List2", "Text3", "Check2", "Check1", "Check3", "Command2", "Option2"}},
    {Win::mpegview, {"Command1"}},
    {Win::frmAboutbox, {"cmdAbout", "Command1", "Text2", "Text1", "lblWebPage"}},
    {Win::CDPlayer, {"CD", "Command1", "back", "play", "nexttrack", "pause", "stopPlay", "eject", "Label1", "Image1"}},
    {Win::WavePlayer, {"Command1", "Command2", "Command3"}},
    {Win::midi, {"Command1", "Command2", "Command4"}},
    {Win::Redaze, {"PlNames"}},
    {Win::RAPlay, {"Picture1", "Command1"}},
    {Win::frmTip, {"cmdOK", "cmdNextTip"}},
    {std::nullopt,
     {"txtFileName", "txtTitle", "txtArtist", "txtAlbum", "txtYear", "txtTrack", "cboGenre", "txtComment", "cbEdit",
      "cmdCurrent", "cmdOk"}},
};

platform::Form& windowOf(const WindowKeys& k) {
  if (k.window) return shell::window(*k.window);
  return platform::form<player::frmInfo>();
}
std::string nameOf(const WindowKeys& k) { return windowOf(k).name().toStdString(); }

void press(QWidget* to, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString()) {
  QKeyEvent down(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(to, &down);
  QKeyEvent up(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(to, &up);
  QCoreApplication::processEvents();
}

std::string name(QWidget* w) { return w ? w->objectName().toStdString() : "(none)"; }

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    tools::RegisterEveryWindow();
    suite_testing::installSimulatedHardware();
    fakes().inputBox->answers = {QString("Owner"), QString("Company")};
    platform::form<shell::Main>().load();
  }
  void TearDown() override { suite_testing::removeSimulatedHardware(); }

  static QWidget* opened(platform::Form& form) {
    form.show();
    QWidget* top = form.widget();
    top->activateWindow();
    QCoreApplication::processEvents();
    return top;
  }
  static platform::Form& formOf(Win w) { return shell::window(w); }

  // The wave or MIDI player, shown, with a file open in its transport bar; nullptr when
  // the file does not open.
  static QWidget* playerWithAFile(Win which, const char* deviceType) {
    const QString file = testing_support::inProgramFolder("a.media");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(64, '\0')) != 64) return nullptr;
    f.close();
    auto& player = dynamic_cast<tools::waveplayer::FilePlayer&>(formOf(which));
    player.SetDeviceType(deviceType);
    QWidget* top = opened(player);
    player.mciWave->setFileName(file);
    return player.mciWave->Command("Open") == 0 ? top : nullptr;
  }

  // The controls that Tab reaches from first, once round the window.
  static std::vector<std::string> tabRound(QWidget* first, int key, Qt::KeyboardModifiers mods, std::size_t count) {
    first->setFocus(Qt::TabFocusReason);
    std::vector<std::string> seen{name(QApplication::focusWidget())};
    for (std::size_t i = 0; i < count; ++i) {
      press(QApplication::focusWidget(), key, mods, "\t");
      seen.push_back(name(QApplication::focusWidget()));
    }
    return seen;
  }
};

TEST_F(Keyboard, TabAndShiftTabGoRoundEveryWindowInOrder) {
  for (const WindowKeys& k : kWindows) {
    const std::string window = nameOf(k);
    QWidget* top = opened(windowOf(k));
    ASSERT_TRUE(top->isActiveWindow()) << window;
    QWidget* first = top->findChild<QWidget*>(k.chain.front());
    ASSERT_TRUE(first) << window;
    const std::size_t n = k.chain.size();
    std::vector<std::string> forward, backward;
    for (std::size_t i = 0; i <= n; ++i) forward.push_back(k.chain[i % n]);
    for (std::size_t i = 0; i <= n; ++i) backward.push_back(k.chain[(n - i) % n]);
    EXPECT_EQ(tabRound(first, Qt::Key_Tab, Qt::NoModifier, n), forward) << window;
    EXPECT_EQ(tabRound(first, Qt::Key_Backtab, Qt::ShiftModifier, n), backward) << window;
  }
}

// The button's own handlers are cut off, so that nothing opens or starts; a counter
// takes their place.
int clicksOf(QWidget* control, const std::function<void(QWidget*)>& keys) {
  int clicks = 0;
  if (auto* b = qobject_cast<QAbstractButton*>(control)) {
    b->disconnect(SIGNAL(clicked(bool)));
    QObject::connect(b, &QAbstractButton::clicked, [&clicks] { ++clicks; });
  } else if (auto* p = qobject_cast<platform::ClickPicture*>(control)) {
    p->disconnect(SIGNAL(clicked()));
    QObject::connect(p, &platform::ClickPicture::clicked, [&clicks] { ++clicks; });
  } else {
    return -1;
  }
  control->setFocus(Qt::TabFocusReason);
  keys(control);
  return clicks;
}

TEST_F(Keyboard, EnterAndSpacePressEveryFocusedButtonOnce) {
  struct Key {
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
    const char* text;
  };
  const Key keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier, "\r"},
                      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
                      {"Space", Qt::Key_Space, Qt::NoModifier, " "}};
  for (const WindowKeys& k : kWindows) {
    if (k.window == Win::Redaze) continue;  // its keys are the skin's hotkeys
    const std::string window = nameOf(k);
    QWidget* top = opened(windowOf(k));
    for (const char* control : k.chain) {
      QWidget* w = top->findChild<QWidget*>(control);
      const bool option = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
      for (const Key& key : keys) {
        if (option && key.key != Qt::Key_Space) continue;  // Enter does not tick a box
        const int clicks = clicksOf(w, [&](QWidget* to) { press(to, key.key, key.mods, key.text); });
        if (clicks < 0) break;  // not a button
        EXPECT_EQ(clicks, 1) << window << "." << control << " " << key.what;
      }
    }
  }
}

TEST_F(Keyboard, EnterOnTheAboutBoxLinkFollowsItAndEscClosesOnlyTheAboutBox) {
  QWidget* about = opened(formOf(Win::frmAboutbox));
  QWidget* link = about->findChild<QWidget*>("lblWebPage");
  link->setFocus(Qt::TabFocusReason);
  press(link, Qt::Key_Return, Qt::NoModifier, "\r");
  press(link, Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(fakes().launcher->urls.size() + fakes().launcher->programs.size(), 2u);
  press(link, Qt::Key_Escape);
  EXPECT_FALSE(formOf(Win::frmAboutbox).isLoaded());

  for (const WindowKeys& k : kWindows) {
    if (k.window == Win::frmAboutbox) continue;
    QWidget* top = opened(windowOf(k));
    top->findChild<QWidget*>(k.chain.front())->setFocus(Qt::TabFocusReason);
    press(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(windowOf(k).isVisible()) << nameOf(k);
  }
}

TEST_F(Keyboard, AMultiLineBoxPassesTabOn) {
  for (Win window : {Win::Ripper, Win::wave2cd}) {
    QWidget* top = opened(formOf(window));
    auto* box = top->findChild<QPlainTextEdit*>("Text1");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->tabChangesFocus()) << shell::windowName(window).toStdString();
  }
  QWidget* ripper = opened(formOf(Win::Ripper));
  auto* help = ripper->findChild<QPlainTextEdit*>("Text1");
  const QString before = help->toPlainText();
  help->setFocus(Qt::TabFocusReason);
  press(help, Qt::Key_Tab, Qt::NoModifier, "\t");
  EXPECT_EQ(help->toPlainText(), before);
  EXPECT_EQ(name(QApplication::focusWidget()), "List1");
}

// The transport bar of the wave and MIDI players is one Tab stop once a file is open; the
// arrow keys choose among its enabled buttons and Space or Enter presses the chosen one.
TEST_F(Keyboard, TheTransportBarIsOneStopWhoseButtonsTheArrowsChoose) {
  QWidget* top = playerWithAFile(Win::WavePlayer, "WaveAudio");
  ASSERT_TRUE(top);
  platform::mci::MultimediaControl* bar = top->findChild<platform::mci::MultimediaControl*>("mciWave");
  EXPECT_EQ(tabRound(top->findChild<QWidget*>("Command1"), Qt::Key_Tab, Qt::NoModifier, 4),
            (std::vector<std::string>{"Command1", "Command2", "Command3", "mciWave", "Command1"}));

  bar->setFocus(Qt::TabFocusReason);
  std::vector<std::string> chosen{name(bar->chosenButton())};
  for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Up}) {
    press(bar, key);
    chosen.push_back(name(bar->chosenButton()));
  }
  EXPECT_EQ(chosen, (std::vector<std::string>{"Prev", "Play", "Pause", "Stop", "Stop", "Pause", "Play"}));

  // A disabled button is passed over.
  bar->pauseButton()->setEnabled(false);
  press(bar, Qt::Key_Right);
  EXPECT_EQ(name(bar->chosenButton()), "Stop");
  bar->pauseButton()->setEnabled(true);

  int plays = 0;
  QObject::connect(bar, &platform::mci::MultimediaControl::PlayClick, [&plays](bool& cancel) {
    ++plays;
    cancel = true;
  });
  press(bar, Qt::Key_Left);
  press(bar, Qt::Key_Left);
  ASSERT_EQ(name(bar->chosenButton()), "Play");
  press(bar, Qt::Key_Space, Qt::NoModifier, " ");
  press(bar, Qt::Key_Return, Qt::NoModifier, "\r");
  press(bar, Qt::Key_Enter, Qt::KeypadModifier, "\r");
  EXPECT_EQ(plays, 3);
  // A button pressed by the mouse is the one the arrows go on from.
  bar->stopButton()->click();
  EXPECT_EQ(name(bar->chosenButton()), "Stop");
  press(bar, Qt::Key_Left);
  EXPECT_EQ(name(bar->chosenButton()), "Pause");

  // Closed, nothing can be pressed: the bar is no Tab stop, and the focus moves on.
  bar->Command("Close");
  EXPECT_EQ(bar->chosenButton(), nullptr);
  EXPECT_NE(QApplication::focusWidget(), bar);
  EXPECT_EQ(tabRound(top->findChild<QWidget*>("Command1"), Qt::Key_Tab, Qt::NoModifier, 3),
            (std::vector<std::string>{"Command1", "Command2", "Command3", "Command1"}));
}

// The pixels of a control, or of the part that carries its mark, as the window shows them.
QImage shown(QWidget* top, QWidget* part) {
  const QRect r(part->mapTo(top, QPoint(0, 0)), part->size());
  return top->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
}

// How many pixels of the focused picture read at least 3:1 against what was there before.
int markedPixels(const QImage& before, const QImage& after) {
  int marked = 0;
  for (int y = 0; y < std::min(before.height(), after.height()); ++y)
    for (int x = 0; x < std::min(before.width(), after.width()); ++x)
      if (platform::contrastRatio(before.pixelColor(x, y), after.pixelColor(x, y)) >= 3.0) ++marked;
  return marked;
}

TEST_F(Keyboard, EveryFocusedControlShowsAMarkThatReadsOnItsColours) {
  for (const WindowKeys& k : kWindows) {
    const std::string window = nameOf(k);
    QWidget* top = opened(windowOf(k));
    for (const char* control : k.chain) {
      QWidget* w = top->findChild<QWidget*>(control);
      // Away from the control, then on it.
      if (k.chain.size() > 1) top->findChild<QWidget*>(k.chain[k.chain.front() == control ? 1 : 0])->setFocus();
      else w->clearFocus();
      const QImage before = shown(top, w);
      w->setFocus(Qt::TabFocusReason);
      const QImage after = shown(top, w);
      // At least a quarter of the control's edge.
      const int edge = 2 * (w->width() + w->height());
      EXPECT_GE(markedPixels(before, after), edge / 4) << window << "." << control;
    }
  }
}

TEST_F(Keyboard, TheChosenTransportButtonCarriesTheMark) {
  QWidget* top = playerWithAFile(Win::midi, "Sequencer");
  ASSERT_TRUE(top);
  platform::mci::MultimediaControl* bar = top->findChild<platform::mci::MultimediaControl*>("mciWave");
  top->findChild<QWidget*>("Command1")->setFocus();
  const QImage playBefore = shown(top, bar->playButton());
  const QImage prevBefore = shown(top, bar->prevButton());
  bar->setFocus(Qt::TabFocusReason);
  press(bar, Qt::Key_Right);
  const int edge = 2 * (bar->playButton()->width() + bar->playButton()->height());
  EXPECT_GE(markedPixels(playBefore, shown(top, bar->playButton())), edge / 4);
  EXPECT_EQ(markedPixels(prevBefore, shown(top, bar->prevButton())), 0);
}

}  // namespace

namespace {

// What the side bar's focus mark is on.
std::string barChoice(QWidget* bar) {
  auto* part = qobject_cast<QWidget*>(bar->property("dovozadFocusMarkPart").value<QObject*>());
  return part ? part->objectName().toStdString() : "(none)";
}

// The main window's side bar is its one Tab stop: the arrows go through the page headers
// and the open page's items as they show, Enter opens a page or the item's window.
TEST_F(Keyboard, TheSideBarIsOneStopThatOpensPagesAndItems) {
  shell::Main& main = platform::form<shell::Main>();
  QWidget* top = opened(main);
  ASSERT_TRUE(main.oBar1);
  QWidget* bar = main.oBar1->widget();
  EXPECT_EQ(tabRound(bar, Qt::Key_Tab, Qt::NoModifier, 1), (std::vector<std::string>{"oBar1", "oBar1"}));

  std::vector<std::string> seen{barChoice(bar)};
  for (int i = 0; i < 9; ++i) {
    press(bar, Qt::Key_Down);
    seen.push_back(barChoice(bar));
  }
  // The open page ("Standard") shows its items above the headers.
  EXPECT_EQ(seen, (std::vector<std::string>{"lblIcon1", "lblIcon2", "lblIcon3", "lblIcon4", "lblIcon5", "lblIcon6",
                                            "lblPage3", "lblPage2", "lblPage1", "lblPage1"}));

  // The last item is scrolled into view on its way.
  press(bar, Qt::Key_Home);
  EXPECT_EQ(barChoice(bar), "lblIcon1");
  for (int i = 0; i < 5; ++i) press(bar, Qt::Key_Down);
  auto* last = bar->findChild<QWidget*>("lblIcon6");
  QWidget* clip = bar->findChild<QWidget*>("scrollbox");
  ASSERT_TRUE(last && clip);
  EXPECT_TRUE(clip->rect().contains(QRect(last->mapTo(clip, QPoint(0, 0)), last->size())));

  // Enter on the "Tools" header opens its page, whose first item is the ripper.
  press(bar, Qt::Key_Down);
  press(bar, Qt::Key_Down);
  ASSERT_EQ(barChoice(bar), "lblPage2");
  press(bar, Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(main.oBar1->CurrentPage(), 2);
  EXPECT_EQ(barChoice(bar), "lblPage2");
  // Its items now show between the "Standard" header above and its own below.
  press(bar, Qt::Key_Home);
  EXPECT_EQ(barChoice(bar), "lblPage3");
  press(bar, Qt::Key_Down);
  EXPECT_EQ(barChoice(bar), "lblIcon1");
  const QImage before = shown(top, bar->findChild<QWidget*>("lblIcon2"));
  press(bar, Qt::Key_Down);
  QWidget* second = bar->findChild<QWidget*>("lblIcon2");
  EXPECT_GE(markedPixels(before, shown(top, second)), (second->width() + second->height()) / 2);
  press(bar, Qt::Key_Up);
  press(bar, Qt::Key_Enter, Qt::KeypadModifier, "\r");
  EXPECT_TRUE(shell::window(Win::Ripper).isVisible());
}

}  // namespace
