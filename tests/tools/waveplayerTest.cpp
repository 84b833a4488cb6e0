// The wave and MIDI players: the time text, their loads, the open command with its
// errors, the control's buttons over simulated players on the virtual clock, the MIDI
// player's hints, and both players on real files through GStreamer.
#include "cdplayerFixtures.h"
#include "platform/CdReaderFixtures.h"
#include "platform/MediaFixtures.h"
#include "platform/mci/SoundControls.h"
#include "shell/HoverCaption.h"
#include "shell/frmOpenDlg.h"
#include "tools/waveplayer/WavePlayer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace platform::mci;
using testing_support::fakes;
using tools::waveplayer::FilePlayer;
using tools::waveplayer::MsToTime;

namespace {

std::string str(const QString& s) { return s.toStdString(); }

// Seconds are rounded with halves going to the even number: 1500 and 2500 ms both give 2. Rounding
// comes before the split, so 3599500 ms is 3600 s and shows 1:00:00. Hours appear just when there
// are some, without padding, and negative lengths count as zero. The largest value rounds to
// 2147484 s, which is 596 h 31 min 24 s.
TEST(MsToTime, Table) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "00:00"},          {65000, "01:05"},      {1500, "00:02"},       {2500, "00:02"},
      {3725000, "1:02:05"},  {36000000, "10:00:00"}, {-1, "00:00"},        {-3600000, "00:00"},
      {59499, "00:59"},      {59500, "01:00"},       {600500, "10:00"},    {3599500, "1:00:00"},
      {9000, "00:09"},       {10000, "00:10"},       {INT32_MAX, "596:31:24"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(str(MsToTime(ms)), text) << ms;
}

class FilePlayers : public mci_fixtures::ToolWindowTest {
 protected:
  // What the main window does before it shows a player.
  FilePlayer& prepared(shell::Win which) {
    const bool wave = which == shell::Win::WavePlayer;
    shell::CaptionPrefix() = wave ? "Wave -  " : "MIDI -  ";
    // The filter is a label and a pattern split by a bar. The file box is later asked with the
    // label alone, which already names the pattern.
    platform::form<shell::frmOpenDlg>().dlgOpenFile().Filter = wave ? "Wave File (*.wav)|*.wav" : "MIDI File (*.mid)|*.mid";
    auto& w = dynamic_cast<FilePlayer&>(shell::window(which));
    w.SetDeviceType(wave ? "WaveAudio" : "Sequencer");
    w.show();
    return w;
  }
};

TEST_F(FilePlayers, LoadSetsTheControlAndEmptiesTheTimes) {
  for (shell::Win which : {shell::Win::WavePlayer, shell::Win::midi}) {
    FilePlayer& w = prepared(which);
    const bool wave = which == shell::Win::WavePlayer;
    EXPECT_EQ(str(w.widget()->windowTitle()), wave ? " Wave Player 2.4.0" : " Midi Player 2.4.0");
    EXPECT_EQ(str(w.mciWave->DeviceType()), wave ? "WaveAudio" : "Sequencer");
    EXPECT_TRUE(w.mciWave->Wait());
    EXPECT_EQ(w.mciWave->TimeFormat(), 0);
    // An interval of 0 means the control sends no regular refresh; the times stay blank until a
    // file is opened.
    EXPECT_EQ(w.mciWave->UpdateInterval(), 0);
    EXPECT_TRUE(w.lblWave->text().isEmpty());
    EXPECT_TRUE(w.lblWaveSec->text().isEmpty());
    EXPECT_TRUE(w.Timer1.timer().enabled() == !wave);  // only the MIDI player has hints
    EXPECT_EQ(w.picLogo->height(), w.widget()->clientSize().height());
    EXPECT_EQ(w.picLogo->foreColor(), shell::ToQColor(wave ? shell::kWindowBackground : shell::kCaptionText));
    // The window's default gradient starts at the top.
    EXPECT_EQ(QColor(w.canvas().pixel(300, 0)), wave ? QColor(255, 0, 0) : QColor(3, 193, 207));
    EXPECT_NE(w.widget()->findChild<QPushButton*>(wave ? "Command3" : "Command4"), nullptr);
  }
}

TEST_F(FilePlayers, OpenShowsPathLengthAndPosition) {
  const QString a = file("a.wav");
  // Lengths are given to the simulated player before the file is opened, because the length text
  // is set while opening: 65000 ms shows as 01:05.
  players->lengths[a] = 65000;
  FilePlayer& w = prepared(shell::Win::WavePlayer);
  answer(a);
  w.Command2->click();
  ASSERT_EQ(fakes().fileDialog->requests.size(), 1u);
  const platform::FileRequest& r = fakes().fileDialog->requests[0];
  EXPECT_EQ(str(r.filters.join('|')), "Wave File (*.wav)");
  EXPECT_EQ(r.filterIndex, 0);
  EXPECT_TRUE(r.fileName.isEmpty());
  EXPECT_FALSE(r.mustExist);
  EXPECT_EQ(str(w.widget()->windowTitle()), "Wave -  " + str(a));
  EXPECT_EQ(str(w.Label2->text()), str(a));
  EXPECT_EQ(str(w.lblWave->text()), "01:05");
  EXPECT_EQ(str(w.lblWaveSec->text()), "00:00");
  EXPECT_TRUE(fakes().messageBox->calls.empty());  // "Close" with nothing open was passed over
  EXPECT_EQ(str(players->calls.join('|')), "open " + str(a));

  // A second file closes the first.
  const QString b = file("b.wav");
  answer(b);
  w.Command2->click();
  // The log has not been cleared since the first file, so it also proves the order: the old file
  // is closed before the new one is opened.
  EXPECT_EQ(str(players->calls.join('|')), "open " + str(a) + "|close|open " + str(b));
  EXPECT_EQ(str(w.Label2->text()), str(b));

  // A path wider than its label shows its end, the file's name.
  const QString c = file("the-whole-concert-of-the-evening-recorded-from-the-second-row.wav");
  answer(c);
  w.Command2->click();
  EXPECT_EQ(str(w.Label2->text()), str(c));
  // Right alignment keeps the end of a long path in view, so what is cut off is the folder at the
  // front; the full text stays in the label.
  EXPECT_TRUE(w.Label2->alignment() & Qt::AlignRight);
}

// The refresh is switched off before the file box is answered, and a cancel does not switch it on
// again. Playback goes on, but the time shown stays at 00:02 while 3 more seconds pass.
TEST_F(FilePlayers, CancelKeepsTheFilePlayingButStopsTheRefresh) {
  const QString a = file("a.wav");
  FilePlayer& w = prepared(shell::Win::midi);
  answer(a);
  w.Command2->click();
  w.mciWave->playButton()->click();
  fakes().clock->advance(2000);
  EXPECT_EQ(str(w.lblWaveSec->text()), "00:02");
  answer(std::nullopt);
  w.Command2->click();
  EXPECT_EQ(w.mciWave->UpdateInterval(), 0);
  EXPECT_EQ(w.mciWave->Mode(), MultimediaControl::ModePlaying);
  fakes().clock->advance(3000);
  EXPECT_EQ(str(w.lblWaveSec->text()), "00:02");
  EXPECT_EQ(str(w.widget()->windowTitle()), "MIDI -  " + str(a));
}

// One way for an open to fail. The file field is a keyword and not a path: "missing" picks a file
// that was not made, anything else the unplayable one.
struct FailCase {
  const char* name;
  const char* file;  // "missing" or "unplayable"
  const char* message;
};

TEST_F(FilePlayers, FailedOpenShowsTheErrorAndClosesOnlyThatPlayer) {
  const QString bad = file("bad.wav");
  players->unplayable << bad;
  const FailCase cases[] = {{"a file the device cannot play", "unplayable", "Error load media device driver."},
                            {"a file that is gone", "missing", "Invalid filename."}};
  for (const FailCase& c : cases) {
    // Both windows are prepared again in each round because the failed open unloads the wave
    // player. It comes second, so that the shared prefix and filter are its own.
    FilePlayer& midi = prepared(shell::Win::midi);
    FilePlayer& wave = prepared(shell::Win::WavePlayer);
    fakes().messageBox->calls.clear();
    // The messages and the main-window count are cleared so that each round checks exactly one of
    // both.
    mainShown = 0;
    answer(std::string(c.file) == "missing" ? dir.filePath("gone.wav") : bad);
    wave.Command2->click();
    ASSERT_EQ(fakes().messageBox->calls.size(), 1u) << c.name;
    EXPECT_EQ(str(fakes().messageBox->calls[0].prompt), c.message) << c.name;
    EXPECT_EQ(fakes().messageBox->calls[0].style, platform::mb::Exclamation) << c.name;
    EXPECT_FALSE(wave.isLoaded()) << c.name;
    EXPECT_TRUE(midi.isLoaded()) << c.name;
    EXPECT_EQ(mainShown, 1) << c.name;
  }
}

TEST_F(FilePlayers, ControlButtonsDriveTheRefresh) {
  const QString a = file("a.wav");
  players->lengths[a] = 10000;
  FilePlayer& w = prepared(shell::Win::WavePlayer);
  answer(a);
  w.Command2->click();

  // An arbitrary other format is set to show that Play puts the format back to 0 itself; the
  // position texts are read in milliseconds.
  w.mciWave->setTimeFormat(7);
  w.mciWave->playButton()->click();
  EXPECT_EQ(w.mciWave->TimeFormat(), 0);
  EXPECT_EQ(w.mciWave->UpdateInterval(), 1000);
  fakes().clock->advance(3000);
  EXPECT_EQ(str(w.lblWaveSec->text()), "00:03");
  EXPECT_EQ(str(w.lblWave->text()), "00:10");

  w.mciWave->pauseButton()->click();
  EXPECT_EQ(w.mciWave->UpdateInterval(), 0);
  EXPECT_EQ(w.mciWave->Mode(), MultimediaControl::ModePaused);

  w.mciWave->playButton()->click();
  fakes().clock->advance(2000);
  // 3 s before the pause and 2 s after it: play resumes from where it was paused and does not
  // start again.
  EXPECT_EQ(str(w.lblWaveSec->text()), "00:05");
  players->calls.clear();
  w.mciWave->stopButton()->click();
  // The handler rewinds; then the control stops. The last time shown stays.
  EXPECT_EQ(str(players->calls.join('|')), "seek 0|stop");
  EXPECT_EQ(w.mciWave->Position(), 0);
  // Stopping also stops the refresh, so the label keeps 00:05 although the position is already
  // back at 0.
  EXPECT_EQ(str(w.lblWaveSec->text()), "00:05");

  w.mciWave->playButton()->click();
  fakes().clock->advance(1000);
  players->calls.clear();
  w.mciWave->prevButton()->click();
  EXPECT_EQ(w.mciWave->UpdateInterval(), 0);
  // As with stop, the player's handler rewinds before the control does its own part, which here is
  // a rewind too. Playback ends up stopped without a stop in the log.
  EXPECT_EQ(str(players->calls.join('|')), "seek 0|seek 0");
  EXPECT_EQ(w.mciWave->Mode(), MultimediaControl::ModeStopped);
}

TEST_F(FilePlayers, PowerUnloadsAndAReopenedPlayerStartsEmpty) {
  const QString a = file("a.wav");
  FilePlayer& w = prepared(shell::Win::WavePlayer);
  answer(a);
  w.Command2->click();
  w.Command1->click();
  EXPECT_FALSE(w.isLoaded());
  EXPECT_EQ(mainShown, 1);
  // Deletions put off with deleteLater wait for an event loop, and none is running here. Without
  // this call the control and its device would still be alive at the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(players->live, nullptr);  // the control went with its device
  FilePlayer& again = prepared(shell::Win::WavePlayer);
  EXPECT_TRUE(again.lblWave->text().isEmpty());
  EXPECT_TRUE(again.Label2->text().isEmpty());
  EXPECT_EQ(str(again.widget()->windowTitle()), " Wave Player 2.4.0");
}

// A device type can be given to a window that is not loaded yet: the call loads it first, as the
// control must exist to take the type, but does not show it.
TEST_F(FilePlayers, DeviceTypeLoadsTheWindowFirst) {
  auto& w = dynamic_cast<FilePlayer&>(shell::window(shell::Win::midi));
  ASSERT_FALSE(w.isLoaded());
  w.SetDeviceType("Sequencer");
  ASSERT_TRUE(w.isLoaded());
  EXPECT_EQ(str(w.mciWave->DeviceType()), "Sequencer");
  EXPECT_FALSE(w.isVisible());
}

TEST_F(FilePlayers, VolumeStartsTheVolumeControl) {
  const auto saved = programFinder();
  programFinder() = [](const QString& n) { return n == "pavucontrol" ? QString("/usr/bin/pavucontrol") : QString(); };
  prepared(shell::Win::WavePlayer).VolumeButton->click();
  prepared(shell::Win::midi).VolumeButton->click();
  programFinder() = saved;
  EXPECT_EQ(fakes().launcher->programs.size(), 2u);
}

TEST_F(FilePlayers, OnlyTheMidiPlayerGivesHints) {
  FilePlayer& m = prepared(shell::Win::midi);
  QWidget* under = m.Command2;
  QWidget* active = m.widget();
  shell::HoverPointer& p = shell::hoverPointer();
  p.position = [] { return QPoint(50, 50); };
  // The lambdas hold under and active by reference, so assigning to these variables later moves
  // the simulated pointer or the active window without setting the callbacks again.
  p.widgetAt = [&under](QPoint) { return under; };
  p.activeWindow = [&active] { return active; };
  fakes().clock->advance(100);
  auto& help = platform::form<shell::FrmHelp>();
  EXPECT_TRUE(help.isVisible());
  EXPECT_EQ(str(help.caption()), " Click Here to\r\n  Open File Find");
  EXPECT_EQ(help.backColor(), QColor(0, 0, 0));
  under = m.VolumeButton;
  // 5 ms are enough here: with a hint already showing, moving to another button changes its text
  // without the first wait.
  fakes().clock->advance(5);
  EXPECT_EQ(str(help.caption()), " Click Here to\r\n  Open Volume Control");

  // An empty caption hides the hint left by the MIDI player. If it is visible at the end, the wave
  // player must have brought it up.
  shell::ShowHoverCaption(QString());
  FilePlayer& w = prepared(shell::Win::WavePlayer);
  under = w.Command2;
  active = w.widget();
  fakes().clock->advance(1000);
  EXPECT_FALSE(help.isVisible());
  // The callbacks refer to local variables of this test and must be gone before it returns.
  shell::resetHoverPointer();
}

// Both players on real files: the multimedia control over GStreamer.
TEST_F(FilePlayers, RealFilesThroughTheMediaLayer) {
  setMediaPlayerFactory(makeGstMediaPlayers());
  // The sink throws the sound away and does not keep time, so no audio device is needed and a file
  // of several seconds ends almost at once.
  qputenv("DOVOZAD_AUDIO_SINK", "fakesink sync=false");
  const QString wav = dir.filePath("tone.wav"), mid = dir.filePath("tune.mid");
  ASSERT_TRUE(media_fixtures::writeWav(wav, 3.0));
  ASSERT_TRUE(mci_fixtures::writeBytes(mid, mci_fixtures::midiBytes(8)));  // 4 seconds
  const std::pair<shell::Win, QString> cases[] = {{shell::Win::WavePlayer, wav}, {shell::Win::midi, mid}};
  for (const auto& [which, path] : cases) {
    FilePlayer& w = prepared(which);
    answer(path);
    w.Command2->click();
    ASSERT_TRUE(w.isLoaded()) << str(path);
    EXPECT_EQ(str(w.lblWave->text()), which == shell::Win::WavePlayer ? "00:03" : "00:04");
    w.mciWave->playButton()->click();
    // Reaching the full length shows that the file was really played through. This runs in real
    // time, with 10 s as the limit, since GStreamer does not follow the virtual clock.
    EXPECT_TRUE(cd_fixtures::waitUntil([&w] { return w.mciWave->Position() == w.mciWave->Length(); }, 10000));
  }
  // The wave player refuses a MIDI file.
  FilePlayer& w = prepared(shell::Win::WavePlayer);
  answer(mid);
  w.Command2->click();
  EXPECT_FALSE(w.isLoaded());
  ASSERT_FALSE(fakes().messageBox->calls.empty());
  EXPECT_EQ(str(fakes().messageBox->calls.back().prompt), "Error load media device driver.");
  // The variable belongs to the whole process and would otherwise change the sink for tests that
  // run later.
  qunsetenv("DOVOZAD_AUDIO_SINK");
}

}  // namespace
