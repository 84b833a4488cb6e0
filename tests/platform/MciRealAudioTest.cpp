// The RealAudio control's playlists and playing over simulated players, the media
// window's own buttons, and the sound programs the players start.
#include "platform/MciFixtures.h"
#include "platform/mci/MediaWindow.h"
#include "platform/mci/SimulatedMediaPlayer.h"
#include "platform/mci/SoundControls.h"
#include "platform/realaudio/RealAudioControl.h"
#include "support/FakeServices.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::mci;
using platform::realaudio::PlaylistEntries;
using platform::realaudio::RealAudioControl;
using testing_support::fakes;

namespace {

// Drives the RealAudio control, the media window and the sound program starters by their own
// buttons and calls, then checks what they show. Files are mostly empty: a path listed in
// players->unplayable is refused, and players->lengths gives its playing time, so both are filled
// before the source is set. Playing is moved on by advancing the fake clock, not by waiting. The
// sound program tests swap the program finder and read what the fake launcher recorded.
class MciControls : public mci_fixtures::SimulatedPlayersTest {
 protected:
  // Makes the parent folder first, so a name such as lists/set.ram can be written into a folder
  // that does not exist yet.
  QString write(const QString& name, const QByteArray& bytes = {}) {
    QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
    return file(name, bytes);
  }
};

TEST_F(MciControls, PlaylistEntriesInOrder) {
  // Line ends are mixed: \r\n, \n and, after talk.rm, a lone \r. If the lone \r did not end a
  // line, the rtsp and pnm entries would run together. Comments, blank lines and the pnm and
  // javascript entries drop out, which leaves five.
  const QString list = write("lists/set.ram",
                             "# my set\r\n"
                             "first.ra\r\n"
                             "\r\n"
                             "  ../music/second.ra  \n"
                             "file:///srv/audio/third.ra\n"
                             "http://radio.dovozad.example/live.ra\n"
                             "rtsp://radio.dovozad.example/talk.rm\r"
                             "pnm://old.dovozad.example/gone.ra\n"
                             "javascript:alert(1)\n");
  // Relative entries count from the playlist's folder, not the current one: ../music/second.ra in
  // lists names music/second.ra beside it.
  const QString base = QFileInfo(list).absolutePath();
  const QStringList expected = {base + "/first.ra", QDir::cleanPath(base + "/../music/second.ra"), "/srv/audio/third.ra",
                                "http://radio.dovozad.example/live.ra", "rtsp://radio.dovozad.example/talk.rm"};
  // Joined into one text, the lists are compared for content, order and count at once, and a
  // mismatch prints both.
  EXPECT_EQ(PlaylistEntries(list).join('\n').toStdString(), expected.join('\n').toStdString());
  EXPECT_TRUE(PlaylistEntries(dir.filePath("missing.ram")).isEmpty());
}

TEST_F(MciControls, RealAudioControlPlaysAPlaylistThrough) {
  const QString one = write("one.ra"), two = write("two.ra");
  const QString broken = write("broken.ra");
  players->unplayable << broken;
  players->lengths[one] = 3000;
  players->lengths[two] = 4000;
  const QString list = write("set.ram", "broken.ra\none.ra\ntwo.ra\n");

  RealAudioControl c;
  // One playable entry is enough for the list to be taken, even though its first entry fails.
  ASSERT_TRUE(c.setSource(list));
  // An entry that cannot be played is passed over.
  EXPECT_EQ(c.current(), one);
  EXPECT_EQ(c.player()->mode(), PlayerMode::Stopped);  // loaded, not started
  c.controls()->playButton()->click();
  // Exactly the length of one.ra, so it ends here and two.ra must start without another click.
  fakes().clock->advance(3000);
  EXPECT_EQ(c.current(), two);
  EXPECT_EQ(c.player()->mode(), PlayerMode::Playing);
  fakes().clock->advance(1000);
  // 1000 ms into a file of 4000 ms.
  EXPECT_EQ(c.controls()->timeText()->text(), "0:01 / 0:04");
  c.controls()->playButton()->click();  // pause
  EXPECT_EQ(c.player()->mode(), PlayerMode::Paused);
  // Stop rewinds within the current entry; the list does not go back to one.ra.
  c.controls()->stopButton()->click();
  EXPECT_EQ(c.player()->positionMs(), 0);
  EXPECT_EQ(c.titleText()->text(), "two.ra");

  // A second source takes the place of the first; one that cannot play leaves the one
  // playing as it was.
  EXPECT_TRUE(c.setSource(one));
  EXPECT_EQ(c.current(), one);
  c.controls()->playButton()->click();
  // Kept to compare addresses: a refused source must leave this very player in place, not an equal
  // one started afresh.
  auto* playing = c.player();
  // Two ways to be refused: a file that no player takes, and a playlist that holds only a comment
  // and so has no entries.
  for (const QString& refused : {broken, write("empty.ram", "# nothing\n")}) {
    EXPECT_FALSE(c.setSource(refused));
    EXPECT_EQ(c.player(), playing);
    EXPECT_EQ(c.source(), one);
    EXPECT_EQ(c.player()->mode(), PlayerMode::Playing);
    EXPECT_TRUE(c.controls()->playButton()->isEnabled());
    EXPECT_EQ(c.titleText()->text(), "one.ra");
  }
}

TEST_F(MciControls, MediaWindowButtons) {
  const QString movie = write("clip.mpg");
  players->lengths[movie] = 10000;
  MediaWindow w;
  // With no file loaded there is nothing to play, so the button starts out disabled.
  EXPECT_FALSE(w.controls()->playButton()->isEnabled());
  ASSERT_TRUE(w.setFileName(movie));
  EXPECT_EQ(w.player()->mode(), PlayerMode::Stopped);
  w.controls()->playButton()->click();
  EXPECT_EQ(w.player()->mode(), PlayerMode::Playing);
  fakes().clock->advance(2500);
  // The bar counts milliseconds, while the text beside it drops the half second: 2500 gives 0:02.
  EXPECT_EQ(w.controls()->positionBar()->value(), 2500);
  EXPECT_EQ(w.controls()->timeText()->text(), "0:02 / 0:10");
  // The play button pauses while the player is playing.
  w.controls()->playButton()->click();
  EXPECT_EQ(w.player()->mode(), PlayerMode::Paused);
  w.controls()->stopButton()->click();
  EXPECT_EQ(w.player()->positionMs(), 0);

  // The cast holds because the fixture gives the window simulated players; showFrame then stands
  // for a decoded picture, whose size the window must report.
  auto* sim = static_cast<SimulatedMediaPlayer*>(w.player());
  sim->showFrame(QImage(64, 48, QImage::Format_RGB32));
  EXPECT_EQ(w.picture().size(), QSize(64, 48));
}

// Part seconds are cut, not rounded, so 999 ms is still 0:00. Hours appear only from 3600000 ms
// on: 36061000 ms is 36061 s, or 10 h, 1 min and 1 s. A negative time reads as zero.
TEST(MciClockText, Table) {
  const std::pair<qint64, const char*> cases[] = {{0, "0:00"}, {999, "0:00"}, {61000, "1:01"}, {3599000, "59:59"},
                                                  {3600000, "1:00:00"}, {36061000, "10:01:01"}, {-5, "0:00"}};
  for (const auto& [ms, text] : cases) EXPECT_EQ(clockText(ms).toStdString(), text) << ms;
}

// programFinder() hands out a reference to a function shared by the whole process. The copy in
// saved is taken when the fixture is built, before a test replaces the finder, and TearDown puts
// it back so that later tests find programs as before.
class SoundPrograms : public ::testing::Test {
 protected:
  void TearDown() override { programFinder() = saved; }
  void installed(const QStringList& names) {
    // The names are captured by value because the finder is called after this method has returned.
    // An empty path means not installed.
    programFinder() = [names](const QString& n) { return names.contains(n) ? "/usr/bin/" + n : QString(); };
  }
  std::function<QString(const QString&)> saved = programFinder();
};

TEST_F(SoundPrograms, FirstInstalledCandidateStarts) {
  // The order here does not matter: gnome-control-center comes first, yet both calls start
  // pavucontrol-qt.
  installed({"gnome-control-center", "pavucontrol-qt"});
  EXPECT_TRUE(StartVolumeControl());
  EXPECT_TRUE(StartSoundSettings());
  ASSERT_EQ(fakes().launcher->programs.size(), 2u);
  EXPECT_EQ(fakes().launcher->programs[0].program.toStdString(), "/usr/bin/pavucontrol-qt");
  EXPECT_TRUE(fakes().launcher->programs[0].args.isEmpty());
  EXPECT_EQ(fakes().launcher->programs[1].program.toStdString(), "/usr/bin/pavucontrol-qt");
}

TEST_F(SoundPrograms, NoneInstalledStartsNothing) {
  installed({});
  EXPECT_FALSE(StartVolumeControl());
  EXPECT_FALSE(StartSoundSettings());
  EXPECT_TRUE(fakes().launcher->programs.empty());
}

TEST_F(SoundPrograms, FailedStartIsReported) {
  installed({"pavucontrol"});
  fakes().launcher->succeed = false;
  EXPECT_FALSE(StartVolumeControl());
  // The launcher records the attempt even when it fails, so one entry shows that a start was
  // tried.
  ASSERT_EQ(fakes().launcher->programs.size(), 1u);
  EXPECT_EQ(fakes().launcher->programs[0].args.join(' ').toStdString(), "");
}

}  // namespace
