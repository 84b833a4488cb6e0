// What counting the frames of a one-hour MP3 without a frame count costs: the walk the
// worker makes before the player and the tag editor show its true length and average
// rate, and the first read the user-interface thread makes. The file is one hour of a
// short variable-rate stream of lame's (music-like input, no Xing frame) repeated frame
// for frame. Target: well under a second for the walk, from a warm page cache.
#include "BenchSupport.h"
#include "HourLongMp3.h"
#include "platform/mp3info/MpegStream.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using platform::mp3info::MpegStream;

QString hourPath;

bool makeHour(const QTemporaryDir& dir) {
  const QString wave = dir.filePath("music.wav"), mp3 = dir.filePath("short.mp3");
  hourPath = dir.filePath("hour.mp3");
  return bench::writeWave(wave, bench::musicPcm(10)) && bench::lame({"-V2", "-t"}, wave, mp3) &&
         platform::mp3info::readMpegStream(mp3).needsMeasuring() && bench::hourLongMp3(mp3, hourPath, false);
}

void FirstRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::mp3info::readMpegStream(hourPath));
}
BENCHMARK(FirstRead)->Unit(benchmark::kMicrosecond);

void CountFramesOfOneHour(benchmark::State& state) {
  const MpegStream first = platform::mp3info::readMpegStream(hourPath);
  qint64 frames = 0;
  for (auto _ : state) {
    const std::optional<MpegStream> s = platform::mp3info::measureMpegStream(hourPath, first);
    if (!s) state.SkipWithError("the walk failed");
    else frames = s->frames;
  }
  state.counters["frames"] = double(frames);
  state.counters["seconds of audio"] = double(frames) * 1152 / 44100;
}
BENCHMARK(CountFramesOfOneHour)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  if (!makeHour(dir)) {
    std::fprintf(stderr, "the test file could not be made\n");
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
