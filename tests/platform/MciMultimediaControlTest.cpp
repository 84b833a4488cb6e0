// The multimedia control over simulated players on the virtual clock: its commands and
// their error numbers, its buttons' events and its status updates.
#include "platform/MciFixtures.h"
#include "platform/mci/MultimediaControl.h"
#include "support/FakeServices.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace platform::mci;
using testing_support::fakes;

namespace {

// Adds a wave file of 5 s to the simulated players. The file on disk is empty, as its length comes
// from the table in the factory.
class MmControl : public mci_fixtures::SimulatedPlayersTest {
 protected:
  void SetUp() override {
    // The base class makes the folder and the factory that the next two lines use, so it has to go
    // first.
    SimulatedPlayersTest::SetUp();
    wave = file("a.wav");
    players->lengths[wave] = 5000;
  }
  // A control with the wave file open.
  void openWave(MultimediaControl& c) {
    // Open works from the device type and file name set earlier, so both come before the command.
    c.setDeviceType("WaveAudio");
    c.setFileName(wave);
    ASSERT_EQ(c.Command("Open"), 0);
  }

  QString wave;
};

// One try at opening. The file is a key that the loop turns into a path, and kindMissing takes the
// MIDI player away from the factory.
struct OpenCase {
  const char* name;
  const char* deviceType;
  const char* file;  // "wave", "missing", "empty", "unplayable"
  bool kindMissing;
  int error;
};

TEST_F(MmControl, OpenGivesTheDevicesErrorNumbers) {
  const QString bad = file("bad.wav");
  players->unplayable << bad;
  // A missing or unknown device type gives one number, an absent or unnamed file another, and a
  // player that is lacking or refuses the file a third. The simulated MIDI player does not look at
  // the contents, so it opens the wave file too.
  const OpenCase cases[] = {
      {"wave file", "WaveAudio", "wave", false, 0},
      {"device type in other case", "waveaudio", "wave", false, 0},
      {"MIDI device", "Sequencer", "wave", false, 0},
      {"no device type", "", "wave", false, mmerr::DeviceNotOpen},
      {"unknown device type", "AVIVideo", "wave", false, mmerr::DeviceNotOpen},
      {"no file name", "WaveAudio", "empty", false, mmerr::InvalidFileName},
      {"no such file", "WaveAudio", "missing", false, mmerr::InvalidFileName},
      {"a file the device cannot play", "WaveAudio", "unplayable", false, mmerr::DriverLoad},
      {"no player of that kind", "Sequencer", "wave", true, mmerr::DriverLoad},
  };
  for (const OpenCase& c : cases) {
    // The factory is shared by all the cases, so a kind taken away in one would be lacking in the
    // next.
    players->missingKinds.clear();
    if (c.kindMissing) players->missingKinds.insert(MediaKind::Midi);
    // A fresh control for each case, so that a failed open is seen from the closed state and not
    // after an earlier success.
    MultimediaControl control;
    control.setDeviceType(c.deviceType);
    const QString f = c.file;
    // The key empty matches none of the tests and ends at the empty name.
    control.setFileName(f == "wave" ? wave : f == "missing" ? dir.filePath("none.wav") : f == "unplayable" ? bad : "");
    EXPECT_EQ(control.Command("Open"), c.error) << c.name;
    EXPECT_EQ(control.Mode(), c.error ? MultimediaControl::ModeNotOpen : MultimediaControl::ModeStopped) << c.name;
    EXPECT_EQ(control.playButton()->isEnabled(), c.error == 0) << c.name;
  }
}

TEST_F(MmControl, CommandsNeedAnOpenDevice) {
  MultimediaControl c;
  for (const char* cmd : {"Close", "Play", "Pause", "Stop", "Prev", "Seek"})
    EXPECT_EQ(c.Command(cmd), mmerr::DeviceNotOpen) << cmd;
  // A command the control does not know is refused as not available even while no device is open,
  // so that check comes before the one for a device.
  EXPECT_EQ(c.Command("Record"), mmerr::NotAvailable);
  // Length and position read 0 without a device instead of failing.
  EXPECT_EQ(c.Length(), 0);
  EXPECT_EQ(c.Position(), 0);
  openWave(c);
  EXPECT_EQ(c.Command("Eject"), mmerr::NotAvailable);
  EXPECT_EQ(c.Command("Close"), 0);
  EXPECT_EQ(c.Mode(), MultimediaControl::ModeNotOpen);
  EXPECT_FALSE(c.playButton()->isEnabled());
}

TEST_F(MmControl, PlaysSeeksAndRewindsInMilliseconds) {
  MultimediaControl c;
  openWave(c);
  EXPECT_EQ(c.Length(), 5000);
  EXPECT_EQ(c.Start(), 0);
  ASSERT_EQ(c.Command("Play"), 0);
  fakes().clock->advance(1500);
  EXPECT_EQ(c.Position(), 1500);
  EXPECT_EQ(c.Mode(), MultimediaControl::ModePlaying);
  ASSERT_EQ(c.Command("Pause"), 0);
  fakes().clock->advance(1000);
  EXPECT_EQ(c.Position(), 1500);
  EXPECT_EQ(c.Mode(), MultimediaControl::ModePaused);
  // Setting the target moves nothing. Seek then goes there and leaves the paused device stopped.
  c.setTo(4000);
  ASSERT_EQ(c.Command("Seek"), 0);
  EXPECT_EQ(c.Position(), 4000);
  EXPECT_EQ(c.Mode(), MultimediaControl::ModeStopped);
  ASSERT_EQ(c.Command("Play"), 0);
  // From 4000 this would reach 7000, but the player stops at its length of 5000 and stays there
  // until Prev takes it to 0.
  fakes().clock->advance(3000);  // past the end
  EXPECT_EQ(c.Position(), 5000);
  EXPECT_EQ(c.Mode(), MultimediaControl::ModeStopped);
  ASSERT_EQ(c.Command("Prev"), 0);
  EXPECT_EQ(c.Position(), 0);
}

TEST_F(MmControl, ButtonsRaiseTheirEventBeforeTheirCommand) {
  MultimediaControl c;
  openWave(c);
  // The event is held as a pointer to the signal, so one loop can connect to a different one for
  // each button.
  struct Press {
    QPushButton* button;
    void (MultimediaControl::*event)(bool&);
    const char* call;  // what the control does after the handler
  };
  const Press presses[] = {{c.playButton(), &MultimediaControl::PlayClick, "play"},
                           {c.pauseButton(), &MultimediaControl::PauseClick, "pause"},
                           {c.stopButton(), &MultimediaControl::StopClick, "stop"},
                           {c.prevButton(), &MultimediaControl::PrevClick, "seek 0"}};
  for (const Press& p : presses) {
    // Pause, stop and previous are pressed while the device plays. Play is the first row, when the
    // device is still stopped from opening.
    if (std::string(p.call) != "play") {
      ASSERT_EQ(c.Command("Play"), 0);
    }
    fakes().clock->advance(100);
    QStringList seenByHandler;
    // The handler copies the players' log as it stands when the event arrives. A command carried
    // out before the event would already be in that copy.
    const auto conn = QObject::connect(&c, p.event, [&](bool&) { seenByHandler = players->calls; });
    // The Play command above has written to the log too, so it is emptied just before the click.
    players->calls.clear();
    p.button->click();
    // The handler refers to a list that lives for one turn of the loop, so it is disconnected
    // before that list goes.
    QObject::disconnect(conn);
    EXPECT_TRUE(seenByHandler.isEmpty()) << p.call;
    EXPECT_EQ(players->calls.join(','), QString(p.call)) << p.call;
  }
}

TEST_F(MmControl, CancelledButtonDoesNothing) {
  MultimediaControl c;
  openWave(c);
  // The flag is passed by reference, and the control reads it after the handler to decide whether
  // to carry out the command.
  QObject::connect(&c, &MultimediaControl::PlayClick, [](bool& cancel) { cancel = true; });
  players->calls.clear();
  c.playButton()->click();
  EXPECT_TRUE(players->calls.isEmpty());
  EXPECT_EQ(c.Mode(), MultimediaControl::ModeStopped);
}

TEST_F(MmControl, StatusUpdateFollowsTheUpdateInterval) {
  MultimediaControl c;
  int updates = 0;
  QObject::connect(&c, &MultimediaControl::StatusUpdate, [&] { ++updates; });
  c.setUpdateInterval(1000);
  // 3.5 intervals pass, and only the three whole ones count.
  fakes().clock->advance(3500);
  EXPECT_EQ(updates, 3);
  c.setUpdateInterval(0);
  fakes().clock->advance(3000);
  EXPECT_EQ(updates, 3);
  // A negative interval turns the updates off just as 0 does.
  c.setUpdateInterval(-5);
  fakes().clock->advance(3000);
  EXPECT_EQ(updates, 3);
  c.setUpdateInterval(250);
  // Four intervals of 250 ms fit into the second, and 3 + 4 = 7.
  fakes().clock->advance(1000);
  EXPECT_EQ(updates, 7);
}

}  // namespace
