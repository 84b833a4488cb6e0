// Progress from a worker thread: coalesced to one report per display refresh, the
// latest frame carried, the last frame before the end.
#include "platform/Mp3Fixtures.h"
#include "platform/mp3enc/FrameReporter.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <thread>

using platform::mp3enc::FrameReporter;

namespace {

struct Heard {
  std::vector<std::int32_t> frames;
  int endedAfter = -1;  // how many frames were heard when the end arrived
};

TEST(FrameReporter, AFastWorkerWakesTheInterfaceOncePerRefreshAndEndsWithItsLastFrame) {
  QObject context;
  Heard heard;
  FrameReporter reporter(
      &context, [&](std::int32_t f) { heard.frames.push_back(f); },
      [&] { heard.endedAfter = static_cast<int>(heard.frames.size()); });
  reporter.restart();
  constexpr std::int32_t kFrames = 200000;
  QElapsedTimer took;
  took.start();
  std::thread worker([&] {
    for (std::int32_t f = 1; f <= kFrames; ++f) reporter.frameDone(f);
    reporter.threadEnded();
  });
  ASSERT_TRUE(mp3_fixtures::waitFor([&] { return heard.endedAfter >= 0; }));
  worker.join();
  const qint64 ms = took.elapsed();
  ASSERT_FALSE(heard.frames.empty());
  EXPECT_EQ(heard.frames.back(), kFrames);
  EXPECT_EQ(heard.endedAfter, static_cast<int>(heard.frames.size()));
  EXPECT_TRUE(std::is_sorted(heard.frames.begin(), heard.frames.end()));
  EXPECT_LE(heard.frames.size(), static_cast<size_t>(ms / FrameReporter::kInterval.count() + 3));
  EXPECT_EQ(reporter.lastReported(), kFrames);
}

TEST(FrameReporter, AFrameHeldBackByTheIntervalShowsWhenTheWorkerWaits) {
  QObject context;
  std::vector<std::int32_t> heard;
  FrameReporter reporter(
      &context, [&](std::int32_t f) { heard.push_back(f); }, [] {}, std::chrono::hours(1));
  reporter.restart();
  std::thread([&] { reporter.frameDone(1); }).join();  // the first one goes at once
  ASSERT_TRUE(mp3_fixtures::waitFor([&] { return !heard.empty(); }));
  std::thread([&] { reporter.frameDone(2); }).join();  // within the interval: held
  mp3_fixtures::waitFor([] { return false; }, 50);
  EXPECT_EQ(heard, std::vector<std::int32_t>({1}));
  std::thread([&] { reporter.flush(); }).join();
  ASSERT_TRUE(mp3_fixtures::waitFor([&] { return heard.size() == 2; }));
  EXPECT_EQ(heard.back(), 2);
}

}  // namespace
