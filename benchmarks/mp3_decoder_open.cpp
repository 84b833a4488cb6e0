// What opening an MP3 file in the decoder costs on the user-interface thread, for a
// one-hour file with a frame-count header and one without (whose count the worker
// measures later). The files are one hour of a short lame-made stream repeated frame
// for frame. Target: a few milliseconds either way, whatever the file's length.
#include "HourLongMp3.h"
#include "platform/mp3dec/Mpg123Decoder.h"
#include "platform/wave/WaveFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

QTemporaryDir* folder = nullptr;

QString path(const char* name) { return folder->filePath(QString::fromLatin1(name)); }

// Ten seconds of a tone as a 16-bit stereo wave file.
bool toneWave(const QString& wave) {
  const int rate = 44100, seconds = 10;
  QByteArray pcm;
  for (int i = 0; i < rate * seconds; ++i) {
    const auto v = static_cast<qint16>(8000 * std::sin(2 * M_PI * 440 * i / rate));
    for (int c = 0; c < 2; ++c) pcm.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
  }
  QFile f(wave);
  return f.open(QIODevice::WriteOnly) &&
         f.write(platform::wave::waveHeader(2, rate, 16, static_cast<quint32>(pcm.size())) + pcm) > 0;
}

void OpenOneHour(benchmark::State& state, const char* name) {
  for (auto _ : state) {
    platform::mp3dec::Mpg123Decoder d;
    if (d.open(path(name), path("out.wav")) != 0) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(d.frameCount());
  }
}
BENCHMARK_CAPTURE(OpenOneHour, WithFrameCount, "hour-info.mp3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenOneHour, WithoutFrameCount, "hour-plain.mp3")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  folder = &dir;
  if (!toneWave(path("tone.wav")) || !bench::lame({"-b", "128"}, path("tone.wav"), path("info.mp3")) ||
      !bench::lame({"-b", "128", "-t"}, path("tone.wav"), path("plain.mp3")) ||
      !bench::hourLongMp3(path("info.mp3"), path("hour-info.mp3"), true) ||
      !bench::hourLongMp3(path("plain.mp3"), path("hour-plain.mp3"), false)) {
    std::fprintf(stderr, "the test files could not be made\n");
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
