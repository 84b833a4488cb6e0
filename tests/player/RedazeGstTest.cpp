// The player window on the real GStreamer graph with a fake sink: a file from the command
// line plays to its end, a dropped one follows, and the list then stops on its first entry.
#include "PlayerFixture.h"
#include "platform/MediaFixtures.h"
#include "platform/SettingsStore.h"

#include <QElapsedTimer>
#include <QMimeData>
#include <QThread>
#include <QUrl>

namespace player_testing {
namespace {

class RedazeOnGstreamer : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    qputenv("DOVOZAD_AUDIO_SINK", "fakesink sync=false");
    // A still image in the list makes a video stream; there is no display to show it on.
    qputenv("DOVOZAD_VIDEO_SINK", "fakesink sync=false");
    platform::services().media = platform::makeGstMediaFactory();
  }
  void TearDown() override {
    qunsetenv("DOVOZAD_AUDIO_SINK");
    qunsetenv("DOVOZAD_VIDEO_SINK");
  }

  // Runs the player's ticks until the condition holds or ten seconds have passed.
  template <class Condition>
  static bool tickUntil(Condition done) {
    QElapsedTimer wall;
    wall.start();
    while (!done()) {
      if (wall.elapsed() > 10000) return false;
      advance(25);
      QThread::msleep(1);
    }
    return true;
  }
};

TEST_F(RedazeOnGstreamer, PlaysTheCommandLineFileThenTheDroppedOneThenStops) {
  const QString wav = testing_support::inProgramFolder("first take.wav");
  const QString mp3 = testing_support::inProgramFolder("02-second.mp3");
  ASSERT_TRUE(media_fixtures::writeWav(wav, 1.0));
  ASSERT_TRUE(media_fixtures::writeMp3(mp3, 1.0));
  player::CommandLine() = wav;
  platform::SettingsStore::save("Redaze", "config", "AutoPlay", "1");

  player::Redaze& r = loaded();
  ASSERT_TRUE(r.Playing);
  EXPECT_NEAR(r.SongLen, 1.0, 0.001);
  EXPECT_EQ(r.caption(13), "0:01");

  QMimeData drop;
  drop.setUrls({QUrl::fromLocalFile(mp3)});
  r.OLEDragDrop(&drop);
  ASSERT_EQ(r.PlPath.ListCount(), 2);

  ASSERT_TRUE(tickUntil([&] { return r.TNum == 2; }));
  EXPECT_TRUE(r.Playing);
  EXPECT_EQ(r.caption(2), "second");
  EXPECT_EQ(r.caption(10), "128");
  EXPECT_EQ(r.caption(11), "44");
  EXPECT_EQ(r.caption(12), "stereo");
  EXPECT_NEAR(r.SongLen, 1.0, 0.1);

  ASSERT_TRUE(tickUntil([&] { return !r.Playing; }));
  EXPECT_EQ(r.TNum, 1);
  EXPECT_FALSE(r.MediaControl);
}

TEST_F(RedazeOnGstreamer, AStillImageInTheListStopsThereWithoutALength) {
  // A PNG renders as a stream of no length: the player stops on it instead of waiting
  // at 0:00 for ever, and the earlier song's length does not stay shown.
  const QString wav = testing_support::inProgramFolder("first.wav");
  const QString png = testing_support::inProgramFolder("cover.png");
  ASSERT_TRUE(media_fixtures::writeWav(wav, 1.0));
  QImage still(16, 16, QImage::Format_RGB32);
  still.fill(Qt::red);
  ASSERT_TRUE(still.save(png, "PNG"));
  player::CommandLine() = wav;
  platform::SettingsStore::save("Redaze", "config", "AutoPlay", "1");
  player::Redaze& r = loaded();
  ASSERT_TRUE(r.Playing);
  EXPECT_EQ(r.caption(13), "0:01");
  r.AddName = r.AddPath = png;
  r.AddTitle = "cover";
  r.PlAdd();
  r.Repeat = true;
  r.nexttrack();
  EXPECT_EQ(r.TNum, 2);
  EXPECT_FALSE(r.Playing);
  EXPECT_EQ(r.caption(13), "");
  advance(3000);
  EXPECT_EQ(r.TNum, 2);
  EXPECT_FALSE(r.Playing);
}

}  // namespace
}  // namespace player_testing
