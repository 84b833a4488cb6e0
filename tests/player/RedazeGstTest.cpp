// The player window on the real GStreamer graph with a fake sink: a file from the command
// line plays to its end, a dropped one follows, and the list then stops on its first entry.
#include "PlayerFixture.h"
#include "platform/MediaFixtures.h"
#include "platform/Mp3Fixtures.h"
#include "platform/SettingsStore.h"

#include "platform/FileNames.h"
#include "player/modCommon.h"

#include <QElapsedTimer>
#include <QProcess>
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
  EXPECT_EQ(r.caption(11), "44.1");
  EXPECT_EQ(r.caption(12), "stereo");
  EXPECT_NEAR(r.SongLen, 1.0, 0.1);

  ASSERT_TRUE(tickUntil([&] { return !r.Playing; }));
  EXPECT_EQ(r.TNum, 1);
  EXPECT_FALSE(r.MediaControl);
}

// Names that are not UTF-8, made on disk as other systems make them: one reaches the
// list from a drop, others from lists that another program wrote and from "add folder";
// each plays and the saved list holds its very bytes.
TEST_F(RedazeOnGstreamer, NamesThatAreNotUtf8PlayAndAreSavedAsTheyAre) {
  const QString music = testing_support::inProgramFolder("music");
  ASSERT_TRUE(QDir().mkpath(music));
  const QByteArray dir = QFile::encodeName(music);
  // A byte no encoding gives as a name alone, a Latin-1 name, and a UTF-8 one.
  const QByteArray raw[] = {"\xff.mp3", "caf\xe9.mp3", "na\xc3\xafve.mp3"};
  for (const QByteArray& n : raw) {
    ASSERT_TRUE(media_fixtures::writeMp3(music + "/made.mp3", 0.3));
    ASSERT_EQ(::rename((dir + "/made.mp3").constData(), (dir + '/' + n).constData()), 0);
  }
  // Each path's bytes, in hex so that a difference shows.
  const auto hexOf = [](const QByteArray& bytes) { return bytes.toHex().toStdString(); };
  const auto bytesOf = [&](const QStringList& paths) {
    std::vector<std::string> out;
    for (const QString& p : paths) out.push_back(hexOf(platform::encodeFileName(p)));
    return out;
  };

  player::Redaze& r = loaded();
  // A file manager's drop: the URL's percent signs hold the bytes.
  QMimeData drop;
  drop.setData("text/uri-list", "file://" + QByteArray(dir + "/\xff.mp3").toPercentEncoding("/") + "\r\n");
  r.OLEDragDrop(&drop);
  // A list by find(1): full paths, one a line, each name's own bytes.
  QProcess find;
  find.start("find", {music, "-name", "caf*", "-type", "f"});
  ASSERT_TRUE(find.waitForFinished(10000));
  const QString found = testing_support::inProgramFolder("found.m3u");
  QFile list(found);
  ASSERT_TRUE(list.open(QIODevice::WriteOnly));
  list.write(find.readAllStandardOutput());
  list.close();
  r.PlRead(found);
  // A Windows program's list: Windows-1252 lines naming a UTF-8 file and a Latin-1 one.
  r.PlRead(makeFile("music/windows.m3u", "#EXTM3U\r\nna\xefve.mp3\r\ncaf\xe9.mp3\r\n"));

  EXPECT_EQ(bytesOf(r.PlPath.items()), (std::vector<std::string>{hexOf(dir + "/\xff.mp3"), hexOf(dir + "/caf\xe9.mp3"),
                                                                 hexOf(dir + "/na\xc3\xafve.mp3"),
                                                                 hexOf(dir + "/caf\xe9.mp3")}));
  EXPECT_EQ(r.PlNames.List(1), QString::fromUtf8("caf\xc3\xa9"));

  for (int i = 1; i <= r.PlPath.ListCount(); ++i) {
    r.TNum = i;
    r.PlayIt();
    EXPECT_TRUE(r.Playing) << i;
    EXPECT_FALSE(r.PlNames.List(i - 1).contains("NOT FOUND")) << i;
    EXPECT_NEAR(r.SongLen, 0.3, 0.1) << i;
    r.CleanUP();
  }

  // The saved list names each file by its bytes, relative to the list's folder.
  r.WritePL(music + "/saved.m3u");
  QFile saved(music + "/saved.m3u");
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), QByteArray("\xff.mp3\r\ncaf\xe9.mp3\r\nna\xc3\xafve.mp3\r\ncaf\xe9.mp3\r\n"));
  EXPECT_TRUE(testing_support::fakes().messageBox->calls.empty());

  // "Add folder" finds every one of them.
  r.PlClear();
  player::AddDirFiles(music, r.PlNames, r.PlPath, "mp3");
  std::vector<std::string> added = bytesOf(r.PlPath.items()), all;
  for (const QByteArray& n : raw) all.push_back(hexOf(dir + '/' + n));
  std::sort(added.begin(), added.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(added, all);
}

// Two seconds of loud noise, then silence: a stream without a frame count whose first
// frames are far richer than the rest, so that its length is first guessed far too short.
bool writeLoudThenQuietWave(const QString& path, int seconds) {
  const int rate = 44100;
  QByteArray pcm;
  std::uint32_t noise = 12345;
  for (int i = 0; i < rate * seconds; ++i) {
    noise = noise * 1664525u + 1013904223u;
    const auto v = static_cast<qint16>(i < 2 * rate ? static_cast<int>(noise >> 16) - 32768 : 0);
    for (int c = 0; c < 2; ++c) pcm.append(static_cast<char>(v & 0xFF)).append(static_cast<char>((v >> 8) & 0xFF));
  }
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(platform::wave::waveHeader(2, rate, 16, pcm.size()) + pcm) > 0;
}

TEST_F(RedazeOnGstreamer, AVariableRateWithoutAFrameCountPlaysToItsEndThenTheListMovesOn) {
  const QString wav = testing_support::inProgramFolder("loud.wav");
  const QString vbr = testing_support::inProgramFolder("vbr.mp3");
  const QString next = testing_support::inProgramFolder("next.wav");
  ASSERT_TRUE(writeLoudThenQuietWave(wav, 20));
  ASSERT_TRUE(mp3_fixtures::runProgram("lame", {"--quiet", "-V", "0", "-t", wav, vbr}));
  ASSERT_TRUE(media_fixtures::writeWav(next, 1.0));
  player::Redaze& r = loaded();
  for (const QString& path : {vbr, next}) {
    r.AddName = r.AddPath = path;
    r.AddTitle = QFileInfo(path).completeBaseName();
    r.PlAdd();
  }
  r.TNum = 1;
  r.PlayIt();
  ASSERT_TRUE(r.Playing);
  const double guessed = r.SongLen;

  // The tick that moves on has left the first song's last position in Elapsed.
  double reached = 0;
  ASSERT_TRUE(tickUntil([&] {
    reached = std::max(reached, r.Elapsed);
    return r.TNum == 2;
  }));
  EXPECT_LT(guessed, 15);  // what the size at the first frames' rate suggested
  EXPECT_GT(reached, 19.9);
  EXPECT_TRUE(r.Playing);
  EXPECT_EQ(r.caption(2), "next");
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
