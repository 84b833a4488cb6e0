// The media graph: the GStreamer backend on generated files with a fake sink, and the
// device-wide wave-out volume that every live graph follows.
#include "platform/MediaFixtures.h"
#include "platform/media/MediaGraph.h"
#include "platform/media/SimulatedMedia.h"
#include "support/FakeServices.h"

#include <QElapsedTimer>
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
  auto g = rendered();
  ASSERT_TRUE(g);
  g->run();
  QElapsedTimer t;
  t.start();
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

TEST(WaveOutVolume, AGraphMayOutliveItsFactory) {
  auto factory = platform::makeGstMediaFactory();
  auto g = factory->create();
  ASSERT_TRUE(g);
  factory.reset();
  // The graph leaves the device it shared with the factory when it goes.
  g.reset();
}

}  // namespace
