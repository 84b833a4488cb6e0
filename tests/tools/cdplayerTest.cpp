// The CD player over simulated CD drives on the virtual clock: what it sends through the
// MCI command strings, its drive buttons, lamp, level bars, position display and hints.
#include "platform/mci/CommandStrings.h"
#include "platform/mci/SimulatedCdAudio.h"
#include "platform/mci/SoundControls.h"
#include "shell/HoverCaption.h"
#include "shell/Windows.h"
#include "support/FakeServices.h"
#include "tools/cdplayer/CDPlayer.h"
#include "tools/cdplayer/Register.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace platform::mci;
using testing_support::fakes;
using tools::CDPlayer;

namespace {

// As std::string, a mismatch in EXPECT_EQ prints as readable text.
std::string str(const QString& s) { return s.toStdString(); }

// SetUp puts a fresh simulated backend and a command recorder in place before a test loads the
// window, so every test starts with an empty `sent` and drives it describes itself through
// drives().
class CdPlayerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    tools::RegisterMciWindows();
    shell::SetShowMain([this] { ++mainShown; });
    auto b = std::make_unique<SimulatedCdAudioBackend>();
    // The plain pointer is taken before ownership moves to the CD layer. It stays usable until
    // TearDown installs another backend.
    backend = b.get();
    setCdAudioBackend(std::move(b));
    // Notes the text of each command in the order sent and ignores the reply. The lambda holds
    // `this`, so TearDown has to remove it before the fixture is gone.
    commandStrings().observer = [this](const QString& c, const MciReply&) { sent << c; };
  }
  void TearDown() override {
    // The windows go first, while the backend and the observer they work with are still in place.
    platform::Forms::reset();
    commandStrings().observer = nullptr;
    shell::SetShowMain({});
    setCdAudioBackend(std::make_unique<SimulatedCdAudioBackend>());
  }

  // Call this before loading the window, which builds its drive buttons and opens the first drive
  // at load. Each drive gets the same disc, with tracks of 180, 181, 182 seconds and so on, so 12
  // tracks end with one of 191 seconds.
  void drives(const QStringList& list, int tracks = 12) {
    backend->driveList = list;
    std::vector<int> seconds;
    for (int i = 0; i < tracks; ++i) seconds.push_back(180 + i);
    for (const QString& d : list) backend->drive(d).disc = SimulatedCdAudioBackend::discOf(seconds);
  }
  // Loads the window without showing it, then forgets the opening commands, so that a test sees
  // only what its own clicks send. A test about the opening itself calls load() directly.
  CDPlayer& loaded() {
    CDPlayer& w = platform::form<CDPlayer>();
    w.load();
    sent.clear();
    return w;
  }
  // Commands sent other than the status questions.
  QStringList actions() const { return sent.filter(QRegularExpression("^(?!status )")); }
  // Gives the simulated drive itself, so a test can set its position, mode or disc behind the
  // window's back and read the state the commands left.
  SimulatedDrive& drive(const QString& name = "/dev/sr0") { return backend->drive(name); }
  std::vector<int> bars(CDPlayer& w) {
    std::vector<int> h;
    for (auto* b : w.ebar) h.push_back(b->heightTwips());
    return h;
  }
  // Counts the enabled timers of the level bars' chain: 0 means the bars are at rest, 1 that a
  // single pass is under way, 2 that two passes overlap.
  int chainRunning(CDPlayer& w) {
    int n = 0;
    for (platform::Timer& t : w.chain) n += t.enabled();
    return n;
  }

  SimulatedCdAudioBackend* backend = nullptr;
  QStringList sent;
  int mainShown = 0;
};

TEST_F(CdPlayerWindow, OneDriveOpensAtLoad) {
  drives({"/dev/sr0"});
  CDPlayer& w = platform::form<CDPlayer>();
  w.load();
  // Joining with a bar checks wording, number and order of the commands in one comparison. The
  // double blank after "open" belongs to the expected text.
  EXPECT_EQ(str(sent.join('|')), "open  /dev/sr0 type cdaudio alias cd wait shareable|set cd time format tmsf");
  ASSERT_EQ(w.CD.size(), 1u);
  EXPECT_FALSE(w.CD[0]->isHidden());
  EXPECT_EQ(str(w.CD[0]->text()), "/dev/sr0");
  // At 15 twips to the pixel, 2010 / 15 = 134, 1110 / 15 = 74, 615 / 15 = 41 and 255 / 15 = 17.
  EXPECT_EQ(w.CD[0]->geometry(), QRect(134, 74, 41, 17));  // 2010, 1110, 615 x 255 twips
  EXPECT_EQ(str(w.Label2->text()), "Current CD Drive = /dev/sr0");
  EXPECT_EQ(bars(w), std::vector<int>(10, 100));
  // Until a button is pressed the lamp has the colour of the window's face and no bar timer runs,
  // though the position timer already does.
  EXPECT_EQ(w.indicatorColour(), shell::ToQColor(shell::kButtonFace));
  EXPECT_TRUE(w.Timer1.enabled());
  EXPECT_EQ(chainRunning(w), 0);
  EXPECT_EQ(str(w.widget()->windowTitle()), " CD Play 2.4.0");
}

TEST_F(CdPlayerWindow, ADrivePathWithBlanksIsOpenedWhole) {
  drives({"/media/My Discs/album.cue"});
  CDPlayer& w = platform::form<CDPlayer>();
  w.load();
  // Quotes keep the path together as one argument. value(0) yields an empty string when nothing
  // was sent, so the check fails instead of reading past the end.
  EXPECT_EQ(str(sent.value(0)), "open  \"/media/My Discs/album.cue\" type cdaudio alias cd wait shareable");
  EXPECT_EQ(str(mciSendString("status cd number of tracks wait", 255)), "12");
  EXPECT_EQ(str(w.Label2->text()), "Current CD Drive = album.cue");
}

TEST_F(CdPlayerWindow, ThreeDrivesGiveThreeButtonsLeftToRightAgainAfterReopening) {
  drives({"/dev/sr0", "/dev/sr1", "/dev/sr2"});
  // The second pass reopens the window after an unload; buttons left over from the first would
  // make the count larger than 3 or shift the places.
  for (int pass = 0; pass < 2; ++pass) {
    CDPlayer& w = loaded();
    ASSERT_EQ(w.CD.size(), 3u) << pass;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(str(w.CD[std::size_t(i)]->text()), "/dev/sr" + std::to_string(i));
      EXPECT_EQ(w.CD[std::size_t(i)]->geometry(), QRect(134 + 41 * i, 74, 41, 17));
      // The window is loaded but not shown, so isVisible() would be false here; isVisibleTo() asks
      // whether the button would appear along with its window.
      EXPECT_TRUE(w.CD[std::size_t(i)]->isVisibleTo(w.widget()));
    }
    // This holds the index of the last button, not the number of buttons: 2 for three drives.
    EXPECT_EQ(w.driveButtons, 2);
    EXPECT_EQ(str(w.currentDrive), "/dev/sr0");
    ASSERT_TRUE(w.unload(platform::UnloadReason::ControlMenu));
  }
}

TEST_F(CdPlayerWindow, ChoosingADriveReopensTheAlias) {
  drives({"/dev/sr0", "/dev/sr1"});
  CDPlayer& w = loaded();
  w.play_Click();
  sent.clear();
  w.CD[1]->click();
  // Every drive is opened under the same alias, so the old one is stopped and closed before the
  // name can be given to the new one.
  EXPECT_EQ(str(sent.join('|')),
            "stop cd|close cd|open  /dev/sr1 type cdaudio alias cd wait shareable|set cd time format tmsf");
  EXPECT_EQ(str(w.Label2->text()), "Current CD Drive = /dev/sr1");
  EXPECT_EQ(drive("/dev/sr0").mode, CdMode::Stopped);
  // Lamp and bars stay as they were.
  EXPECT_EQ(w.indicatorColour(), QColor(255, 0, 0));
  EXPECT_EQ(chainRunning(w), 1);
}

// Images are shown by their file names, cut at the end where they do not fit; the
// buttons keep their places as far as the logo strip, and the drives left over are in
// the menu of the button in the last place, each one reachable.
TEST_F(CdPlayerWindow, EveryDriveIsReachableByItsNameHoweverManyThereAre) {
  auto path = [](int i) { return QString("/media/someone/A Folder Name Long Enough/Album number %1 (disc 1).cue").arg(i); };
  auto file = [](int i) { return QString("Album number %1 (disc 1).cue").arg(i); };
  // The visible start of a fitted text: its cut end left off.
  auto start = [](QString t) { return t.endsWith(QChar(0x2026)) ? t.chopped(1) : t; };
  // Eight places fit before the logo: 8 drives fill them with plain buttons, while 9 is the first
  // count that needs the menu, leaving 7 buttons and 2 menu entries.
  for (const int count : {1, 8, 9, 12}) {
    SCOPED_TRACE(count);
    QStringList list;
    for (int i = 0; i < count; ++i) list << path(i);
    drives(list);
    CDPlayer& w = loaded();
    QStringList reached;
    for (std::size_t i = 0; i < w.CD.size(); ++i) {
      QPushButton* b = w.CD[i];
      EXPECT_EQ(b->geometry(), QRect(134 + 41 * int(i), 74, 41, 17));
      // QRect::right() is x + width - 1, so the eighth place ends at 421 + 41 - 1 = 461, short of
      // the logo at 468.
      EXPECT_LE(b->geometry().right(), w.picLogo->x());
      // With 4 pixels kept free, a caption may be at most 37 pixels wide on a 41 pixel button.
      EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()) + 4, b->width());
      EXPECT_TRUE(file(int(i)).startsWith(start(b->text()))) << str(b->text());
      reached << b->property("root").toString();
    }
    ASSERT_EQ(w.moreDrives != nullptr, count > 8);
    if (w.moreDrives) {
      EXPECT_EQ(w.moreDrives->geometry(), QRect(134 + 41 * 7, 74, 41, 17));
      EXPECT_LE(QFontMetrics(w.moreDrives->font()).horizontalAdvance(w.moreDrives->text()) + 4, w.moreDrives->width());
      const QList<QAction*> actions = w.moreDrives->findChild<QMenu*>()->actions();
      ASSERT_EQ(int(w.CD.size()) + actions.size(), count);
      // The menu carries on where the buttons stop. With 9 drives `reached` holds 7 paths, so
      // entry 0 must be file(7) and entry 1 file(8).
      for (QAction* a : actions) EXPECT_EQ(a->text(), file(int(reached.size() + actions.indexOf(a))));
      // The last drive, chosen from the menu, is the one opened and named.
      actions.back()->trigger();
      EXPECT_EQ(str(sent.filter("open ").value(0)), str("open  \"" + path(count - 1) + "\" type cdaudio alias cd wait shareable"));
      EXPECT_EQ(str(w.currentDrive), str(path(count - 1)));
    } else {
      EXPECT_EQ(reached, list);
    }
    const QString prefix = "Current CD Drive = ";
    ASSERT_TRUE(w.Label2->text().startsWith(prefix));
    // The label may be cut to fit, so only its visible start is compared: with the last drive if
    // the menu was used, otherwise with the first one opened at load.
    EXPECT_TRUE(file(w.moreDrives ? count - 1 : 0).startsWith(start(w.Label2->text().mid(prefix.size()))))
        << str(w.Label2->text());
    EXPECT_LE(QFontMetrics(w.Label2->font()).horizontalAdvance(w.Label2->text()), w.Label2->contentsRect().width());
    // Unloading lets the next count build its buttons from the new drive list.
    ASSERT_TRUE(w.unload(platform::UnloadReason::ControlMenu));
  }
}

// One press of next or back from a given state. `name` only labels a failure.
struct TrackStep {
  const char* name;
  int current;           // track the disc is at
  CdMode mode;           // how it is there
  bool next;             // next or back
  const char* expected;  // the command that moves it
};

TEST_F(CdPlayerWindow, NextAndBackWrapAroundTheDisc) {
  drives({"/dev/sr0"});
  const TrackStep steps[] = {
      {"next on the last track, playing", 12, CdMode::Playing, true, "play cd from 1"},
      {"next on the last track, stopped", 12, CdMode::Stopped, true, "seek cd to 1"},
      {"back on track 1, playing", 1, CdMode::Playing, false, "play cd from 12"},
      {"back on track 1, stopped", 1, CdMode::Stopped, false, "seek cd to 12"},
      {"back on track 5, paused", 5, CdMode::Paused, false, "seek cd to 4"},
      {"next on track 5, playing", 5, CdMode::Playing, true, "play cd from 6"},
  };
  CDPlayer& w = loaded();
  for (const TrackStep& s : steps) {
    SimulatedDrive& d = drive();
    // Tracks count from 1 and the vector from 0. The 75 added frames are one second, which puts
    // the disc inside the track and not on its border.
    d.park(d.disc[std::size_t(s.current - 1)].start + 75);
    if (s.mode != CdMode::Stopped) d.startPlaying(d.position());
    // Pause is reached by way of playing, hence the two steps. A paused disc is then moved with
    // seek, like a stopped one; only a playing disc gets a play command.
    if (s.mode == CdMode::Paused) d.halt(CdMode::Paused);
    w.lblTrack->setText("x");
    sent.clear();
    (s.next ? w.nexttrack : w.back)->click();
    // The window asks for the track, the track count and the mode before it moves. Next on 12 of
    // 12 gives 1, and back on 1 gives 12; the mode then picks play or seek.
    EXPECT_EQ(str(sent.join('|')),
              "status cd current track|status cd number of tracks wait|status cd mode|" + std::string(s.expected))
        << s.name;
    // Next empties the track labels; back leaves them.
    EXPECT_EQ(w.lblTrack->text().isEmpty(), s.next) << s.name;
  }
}

TEST_F(CdPlayerWindow, NextAndBackWithoutADiscOnlyAsk) {
  drives({"/dev/sr0"});
  drive().disc.clear();
  CDPlayer& w = loaded();
  w.nexttrack->click();
  w.back->click();
  // Status questions are allowed and filtered out; with no tracks there is nowhere to go, so
  // neither play nor seek may follow.
  EXPECT_TRUE(actions().isEmpty()) << str(actions().join('|'));
}

// One press in a running sequence, with the state expected after it. `button` is the object name
// by which the test finds the button.
struct ButtonCase {
  const char* button;
  QColor lamp;
  int bars;  // -1: unchanged
  bool chain;
  const char* commands;
};

TEST_F(CdPlayerWindow, PlayPauseStopAndDoor) {
  drives({"/dev/sr0"});
  CDPlayer& w = loaded();
  // The order of rows matters, as each starts from the state the last one left. Play does not
  // touch the bars: they are 100 from loading at the first play and 10 from the pause at the
  // second. The clock stands still throughout, so no timer alters them.
  const ButtonCase cases[] = {
      {"play", QColor(255, 0, 0), 100, true, "play cd"},
      {"pause", QColor(255, 255, 0), 10, false, "pause cd wait"},
      {"play", QColor(255, 0, 0), 10, true, "play cd"},
      {"stopPlay", QColor(0, 0, 255), 1, false, "stop cd wait|seek cd to 1 wait"},
      {"eject", QColor(0, 255, 0), 10, false, "set cd door open wait"},
      {"eject", QColor(0, 0, 0), 10, false, "set cd door closed wait"},
  };
  for (const ButtonCase& c : cases) {
    sent.clear();
    w.widget()->findChild<QPushButton*>(c.button)->click();
    EXPECT_EQ(str(sent.join('|')), c.commands) << c.button;
    EXPECT_EQ(w.indicatorColour(), c.lamp) << c.button;
    EXPECT_EQ(bars(w), std::vector<int>(10, c.bars)) << c.button;
    EXPECT_EQ(chainRunning(w) > 0, c.chain) << c.button;
  }
  EXPECT_FALSE(drive().doorOpen);
}

TEST_F(CdPlayerWindow, PlayEmptiesTheTrackLabels) {
  drives({"/dev/sr0"});
  CDPlayer& w = loaded();
  // Marker text shows that the labels are really emptied and were not just blank from the start.
  for (QLabel* l : {w.lblTrack, w.tracktime, w.tt}) l->setText("x");
  w.play->click();
  for (QLabel* l : {w.lblTrack, w.tracktime, w.tt}) EXPECT_TRUE(l->text().isEmpty());
  EXPECT_EQ(drive().mode, CdMode::Playing);
}

TEST_F(CdPlayerWindow, DoorFlagOutlivesTheWindow) {
  drives({"/dev/sr0"});
  loaded().eject->click();
  ASSERT_TRUE(drive().doorOpen);
  ASSERT_TRUE(platform::form<CDPlayer>().unload(platform::UnloadReason::ControlMenu));
  // The window is loaded anew with the door still open. Its first eject must close the door, so
  // loading may not set the flag back.
  CDPlayer& w = loaded();
  w.eject->click();
  EXPECT_EQ(str(sent.join('|')), "set cd door closed wait");
  EXPECT_FALSE(drive().doorOpen);
}

TEST_F(CdPlayerWindow, BarsRiseOneAfterAnotherOnceASecond) {
  drives({"/dev/sr0"});
  CDPlayer& w = loaded();
  w.play->click();
  fakes().clock->advance(100);
  // The first step drops all the bars to 15 and raises the first to 55. Each later step raises one
  // more, 100 ms apart, so ten steps take the full second.
  EXPECT_EQ(bars(w), std::vector<int>({55, 15, 15, 15, 15, 15, 15, 15, 15, 15}));
  fakes().clock->advance(900);
  EXPECT_EQ(bars(w), std::vector<int>({55, 95, 135, 195, 255, 295, 335, 405, 495, 555}));
  fakes().clock->advance(100);
  // At 1100 ms the next pass begins without a gap, dropping the bars again.
  EXPECT_EQ(bars(w), std::vector<int>({55, 15, 15, 15, 15, 15, 15, 15, 15, 15}));
  EXPECT_EQ(chainRunning(w), 1);
}

TEST_F(CdPlayerWindow, PlayDuringThePassStartsASecondOneThatPauseStops) {
  drives({"/dev/sr0"});
  CDPlayer& w = loaded();
  w.play->click();
  // Steps ran at 100 and 200 ms, so chain[2] is waiting for 300. Play now enables chain[0] as well
  // and does not cancel the waiting one, which makes two passes.
  fakes().clock->advance(250);  // Timer5 is next
  w.play->click();
  EXPECT_EQ(chainRunning(w), 2);
  EXPECT_TRUE(w.chain[0].enabled());
  EXPECT_TRUE(w.chain[2].enabled());
  // Pressing play while Timer3 waits leaves it alone.
  w.play->click();
  EXPECT_EQ(chainRunning(w), 2);
  // Pause has to stop the whole chain, since any link may be the waiting one.
  w.pause->click();
  EXPECT_EQ(chainRunning(w), 0);
}

TEST_F(CdPlayerWindow, PositionDisplayEverySecondWhileLoaded) {
  drives({"/dev/sr0"});
  CDPlayer& w = loaded();
  SimulatedDrive& d = drive();
  // 03:02:06:45, playing: a second later it is 03:02:07:45.
  d.startPlaying(d.disc[2].start + (2 * 60 + 6) * 75 + 45);
  fakes().clock->advance(1000);
  EXPECT_EQ(str(w.Label3->text()), "[03] 02:07");
  // Hidden by Power, the window keeps showing the position and the disc plays on.
  w.Command1->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(w.isLoaded());
  EXPECT_EQ(mainShown, 1);
  fakes().clock->advance(1000);
  EXPECT_EQ(str(w.Label3->text()), "[03] 02:08");
  EXPECT_EQ(d.mode, CdMode::Playing);
  // No disc: the display is empty.
  d.disc.clear();
  fakes().clock->advance(1000);
  EXPECT_TRUE(w.Label3->text().isEmpty());
}

TEST_F(CdPlayerWindow, UnloadStopsRewindsAndFreesTheDrive) {
  drives({"/dev/sr0", "/dev/sr1"});
  CDPlayer& w = loaded();
  w.CD[1]->click();
  w.play->click();
  sent.clear();
  ASSERT_TRUE(w.unload(platform::UnloadReason::ControlMenu));
  // The drive is stopped and rewound while the alias is still open; after the close no command
  // could reach it by that name.
  EXPECT_EQ(str(actions().join('|')), "stop cd wait|seek cd to 1 wait|close cd");
  EXPECT_EQ(drive("/dev/sr1").mode, CdMode::Stopped);
  EXPECT_EQ(drive("/dev/sr1").position(), 0);
  EXPECT_EQ(mainShown, 1);
  EXPECT_EQ(chainRunning(w), 0);
  EXPECT_FALSE(w.Timer1.enabled());
  // Reopened, it opens the first drive again and its label tells the truth.
  CDPlayer& again = loaded();
  EXPECT_EQ(str(again.Label2->text()), "Current CD Drive = /dev/sr0");
  again.play->click();
  EXPECT_EQ(drive("/dev/sr0").mode, CdMode::Playing);
  EXPECT_EQ(drive("/dev/sr1").mode, CdMode::Stopped);
}

TEST_F(CdPlayerWindow, VolumeAndSettingsStartTheSoundPrograms) {
  drives({"/dev/sr0"});
  // The finder is shared by the whole program, so it is saved here and put back before the first
  // ASSERT, which could leave the test early.
  const auto saved = programFinder();
  programFinder() = [](const QString& n) { return n == "pavucontrol" ? QString("/usr/bin/pavucontrol") : QString(); };
  CDPlayer& w = loaded();
  w.Image1->clicked();
  w.Label1->click();
  programFinder() = [](const QString&) { return QString(); };
  w.Image1->clicked();  // nothing installed: nothing starts, nothing is said
  programFinder() = saved;
  // Two programs for three clicks: the volume picture starts the mixer without arguments, the
  // settings label passes some, and the last click finds nothing to start.
  ASSERT_EQ(fakes().launcher->programs.size(), 2u);
  EXPECT_EQ(str(fakes().launcher->programs[0].program), "/usr/bin/pavucontrol");
  EXPECT_TRUE(fakes().launcher->programs[0].args.isEmpty());
  EXPECT_FALSE(fakes().launcher->programs[1].args.isEmpty());
  EXPECT_TRUE(fakes().messageBox->calls.empty());
  EXPECT_TRUE(w.isLoaded());
}

TEST_F(CdPlayerWindow, HintsOnlyOnTheFirstDriveButton) {
  drives({"/dev/sr0", "/dev/sr1"});
  CDPlayer& w = platform::form<CDPlayer>();
  w.show();
  QWidget* under = w.play;
  shell::HoverPointer& p = shell::hoverPointer();
  p.position = [] { return QPoint(100, 100); };
  // `under` is captured by reference, so assigning another widget to it moves the simulated
  // pointer.
  p.widgetAt = [&under](QPoint) { return under; };
  p.activeWindow = [&w] { return static_cast<QWidget*>(w.widget()); };
  auto* help = &platform::form<shell::FrmHelp>();
  fakes().clock->advance(100);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(str(help->caption()), " Click To Play Or To Resume from Pause!");
  EXPECT_EQ(help->backColor(), QColor(0, 255, 0));
  under = w.CD[0];
  fakes().clock->advance(5);
  EXPECT_EQ(str(help->caption()), " Click Your Desired Drive");
  // The second drive button has no hint of its own, so the one shown for the first must disappear.
  under = w.CD[1];
  fakes().clock->advance(5);
  EXPECT_FALSE(help->isVisible());
  // The functions above refer to local variables of this test and must be dropped before those go
  // out of scope.
  shell::resetHoverPointer();
}

TEST_F(CdPlayerWindow, LogoStripFillsTheRightEdge) {
  drives({"/dev/sr0"});
  CDPlayer& w = platform::form<CDPlayer>();
  w.show();
  EXPECT_EQ(w.picLogo->height(), w.widget()->clientSize().height());
  // The drive buttons end at 461, so this edge is also what limits their row to eight places.
  EXPECT_EQ(w.picLogo->x(), 468);  // 7020 twips
  EXPECT_FALSE(w.picLogo->image().isNull());
}

}  // namespace
