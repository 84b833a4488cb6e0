// The media graph: the GStreamer backend on generated files with a fake sink, and the
// device-wide wave-out volume that every live graph follows.
#include "platform/MciFixtures.h"
#include "platform/MediaFixtures.h"
#include "platform/media/MediaGraph.h"
#include "platform/media/SimulatedMedia.h"
#include "support/FakeServices.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using platform::MediaGraph;

namespace {

// The sink stays set for the whole test case.
class GstGraph : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    wav_ = dir_.filePath("tone.wav");
    mp3_ = dir_.filePath("tone.mp3");
    ASSERT_TRUE(media_fixtures::writeWav(wav_, 2.0));
    ASSERT_TRUE(media_fixtures::writeMp3(mp3_, 2.0));
    useSink("fakesink sync=false");
    factory_ = platform::makeGstMediaFactory();
  }
  void TearDown() override { qunsetenv("DOVOZAD_AUDIO_SINK"); }

  static void useSink(const char* sink) { qputenv("DOVOZAD_AUDIO_SINK", sink); }
  QString file() const { return QString(GetParam()) == "wav" ? wav_ : mp3_; }
  std::unique_ptr<MediaGraph> rendered() {
    auto g = factory_->create();
    EXPECT_TRUE(g);
    if (g) {
      EXPECT_TRUE(g->renderFile(file()));
    }
    return g;
  }
  // Rendered and set running, with the clock started at the run.
  std::unique_ptr<MediaGraph> running(QElapsedTimer& since) {
    auto g = rendered();
    if (g) g->run();
    since.start();
    return g;
  }

  QTemporaryDir dir_;
  QString wav_, mp3_;
  std::unique_ptr<platform::MediaGraphFactory> factory_;
};

TEST_P(GstGraph, RendersPausedAtTheStartWithTheFilesLength) {
  auto g = rendered();
  ASSERT_TRUE(g);
  // LAME pads the stream by part of a frame; a wave file is exact.
  EXPECT_NEAR(g->duration(), 2.0, QString(GetParam()) == "wav" ? 0.001 : 0.1);
  EXPECT_NEAR(g->position(), 0.0, 0.001);
  EXPECT_DOUBLE_EQ(g->rate(), 1.0);
}

TEST_P(GstGraph, SeeksWhilePaused) {
  auto g = rendered();
  ASSERT_TRUE(g);
  g->setPosition(1.25);
  EXPECT_NEAR(g->position(), 1.25, 0.05);
  g->setPosition(0);
  EXPECT_NEAR(g->position(), 0.0, 0.05);
}

TEST_P(GstGraph, PositionReadsExactlyTheDurationAfterTheEnd) {
  QElapsedTimer t;
  auto g = running(t);
  ASSERT_TRUE(g);
  double pos = 0;
  while (t.elapsed() < 10000 && (pos = g->position()) != g->duration()) QThread::msleep(5);
  EXPECT_EQ(pos, g->duration());
  // A seek after the end plays again from there.
  g->setPosition(0.5);
  EXPECT_LT(g->position(), g->duration());
}

TEST_P(GstGraph, ASeekKeepsTheRate) {
  useSink("fakesink sync=true");
  auto g = rendered();
  ASSERT_TRUE(g);
  g->setRate(1.5);
  g->setPosition(0.2);
  EXPECT_DOUBLE_EQ(g->rate(), 1.5);
  QElapsedTimer t;
  g->run();
  t.start();
  QThread::msleep(800);
  const double played = g->position() - 0.2;
  const double wall = t.elapsed() / 1000.0;
  // At the normal rate the stream would move no faster than the wall clock.
  EXPECT_GT(played / wall, 1.15) << played << " s in " << wall << " s";
  g->stop();
}

TEST_P(GstGraph, ThePositionFollowsThePlayingAndHoldsWhenPaused) {
  useSink("fakesink sync=true");
  QElapsedTimer t;
  auto g = running(t);
  ASSERT_TRUE(g);
  double last = 0;
  while (t.elapsed() < 700) {
    const double pos = g->position();
    EXPECT_GE(pos, last);
    last = pos;
    QThread::msleep(3);
  }
  // Read on every few milliseconds, the position still keeps to the wall clock.
  EXPECT_NEAR(last, t.elapsed() / 1000.0, 0.1);
  g->pause();
  QThread::msleep(50);
  const double held = g->position();
  QThread::msleep(300);
  EXPECT_EQ(g->position(), held);
  EXPECT_NEAR(held, last, 0.1);
  g->stop();
}

INSTANTIATE_TEST_SUITE_P(Files, GstGraph, ::testing::Values("wav", "mp3"));

TEST(GstGraphFailures, FilesThatCannotBeRenderedFail) {
  QTemporaryDir dir;
  const QString text = dir.filePath("notes.txt");
  ASSERT_TRUE(media_fixtures::writeFile(text, "no sound here\n"));
  qputenv("DOVOZAD_AUDIO_SINK", "fakesink sync=false");
  auto factory = platform::makeGstMediaFactory();
  for (const QString& path : {text, dir.filePath("missing.mp3"), dir.filePath("with blank & sign #.wav")}) {
    auto g = factory->create();
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->renderFile(path)) << path.toStdString();
    EXPECT_EQ(g->position(), 0);
  }
  // A sound output that cannot take sound fails the file instead of playing it into nothing.
  const QString wav = dir.filePath("tone.wav");
  ASSERT_TRUE(media_fixtures::writeWav(wav, 0.5));
  qputenv("DOVOZAD_AUDIO_SINK", "capsfilter caps=video/x-raw ! fakesink");
  EXPECT_FALSE(factory->create()->renderFile(wav));
  qputenv("DOVOZAD_AUDIO_SINK", "fakesink sync=false");
  // A name that needs quoting in a URI plays.
  const QString odd = dir.filePath("with blank & sign #.wav");
  ASSERT_TRUE(media_fixtures::writeWav(odd, 0.5));
  auto g = factory->create();
  EXPECT_TRUE(g->renderFile(odd));
  qunsetenv("DOVOZAD_AUDIO_SINK");
}

TEST(WaveOutVolume, EveryLiveGraphFollowsTheDeviceWord) {
  auto factory = std::make_unique<platform::SimulatedMediaFactory>();
  factory->waveOutSetVolume(0x8000FFFFu);  // right half, left full
  auto first = factory->create();
  auto* a = static_cast<platform::SimulatedMediaGraph*>(first.get());
  EXPECT_DOUBLE_EQ(a->left, 1.0);
  EXPECT_NEAR(a->right, 0x8000 / 65535.0, 1e-9);

  auto second = factory->create();
  auto* b = static_cast<platform::SimulatedMediaGraph*>(second.get());
  factory->waveOutSetVolume(0x0000FFFFu);
  EXPECT_EQ(factory->waveOutGetVolume(), 0x0000FFFFu);
  for (auto* g : {a, b}) {
    EXPECT_DOUBLE_EQ(g->left, 1.0);
    EXPECT_DOUBLE_EQ(g->right, 0.0);
  }
  // A released graph no longer listens; the others still do.
  first.reset();
  factory->waveOutSetVolume(0xFFFF0000u);
  EXPECT_DOUBLE_EQ(b->left, 0.0);
  EXPECT_DOUBLE_EQ(b->right, 1.0);
}

// Plays a graph to its end; false when it does not end within ten seconds.
bool playToTheEnd(MediaGraph& g) {
  g.run();
  QElapsedTimer t;
  t.start();
  while (!g.ended()) {
    if (t.elapsed() > 10000) return false;
    QThread::msleep(5);
  }
  return true;
}

// The largest sample of each channel of interleaved 16-bit stereo.
std::pair<int, int> peaks(const QByteArray& raw) {
  int left = 0, right = 0;
  const auto* s = reinterpret_cast<const qint16*>(raw.constData());
  for (qsizetype i = 0; i + 1 < raw.size() / 2; i += 2) {
    left = std::max(left, std::abs(int(s[i])));
    right = std::max(right, std::abs(int(s[i + 1])));
  }
  return {left, right};
}

TEST(GstGraphOutput, TheWaveOutWordSetsTheLevelAndBalanceOfWhatIsPlayed) {
  // The tone's peak is 8000 on both channels.
  struct Case {
    std::uint32_t word;
    int left, right;
  } cases[] = {
      {0xFFFFFFFFu, 8000, 8000},
      {0x8000FFFFu, 8000, 4000},  // right half: the balance turns the right down
      {0xFFFF4000u, 2000, 8000},
      {0x40004000u, 2000, 2000},  // both a quarter: the level
  };
  QTemporaryDir dir;
  const QString wav = dir.filePath("tone.wav"), raw = dir.filePath("out.raw");
  ASSERT_TRUE(media_fixtures::writeWav(wav, 0.5));
  qputenv("DOVOZAD_AUDIO_SINK",
          ("audioconvert ! audio/x-raw,format=S16LE,channels=2 ! filesink location=\"" + raw + "\"").toUtf8());
  auto factory = platform::makeGstMediaFactory();
  for (const Case& c : cases) {
    factory->waveOutSetVolume(c.word);
    auto g = factory->create();
    ASSERT_TRUE(g && g->renderFile(wav));
    ASSERT_TRUE(playToTheEnd(*g));
    g.reset();
    QFile out(raw);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const auto [left, right] = peaks(out.readAll());
    EXPECT_NEAR(left, c.left, 80) << std::hex << c.word;
    EXPECT_NEAR(right, c.right, 80) << std::hex << c.word;
  }
  qunsetenv("DOVOZAD_AUDIO_SINK");
}

TEST(GstGraphOutput, AMovieWithoutSoundPlaysItsPictureToTheEnd) {
  QTemporaryDir dir;
  const QString movie = dir.filePath("movie.mpg");
  ASSERT_TRUE(mci_fixtures::writeMpeg(movie));
  qputenv("DOVOZAD_VIDEO_SINK", "fakesink sync=false");
  auto g = platform::makeGstMediaFactory()->create();
  ASSERT_TRUE(g && g->renderFile(movie));
  ASSERT_TRUE(playToTheEnd(*g));
  // A program stream tells no length up front; where it ended tells it.
  EXPECT_NEAR(g->duration(), 1.0, 0.1);
  EXPECT_EQ(g->position(), g->duration());
  qunsetenv("DOVOZAD_VIDEO_SINK");
}

TEST(WaveOutVolume, AGraphMayOutliveItsFactory) {
  auto factory = platform::makeGstMediaFactory();
  auto g = factory->create();
  ASSERT_TRUE(g);
  factory.reset();
  // The graph leaves the device it shared with the factory when it goes.
  g.reset();
}

}  // namespace
