// What the player's engine costs over a bare pipeline: a 30-second MP3 played through the
// player window (real GStreamer, "fakesink sync=true", so in real time) and the same file
// played by gst-launch-1.0's playbin, each in a process of its own; the CPU time of both
// processes and their ratio are reported. Target: the player costs at most 1.5 times the
// bare pipeline.
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "player/Redaze.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kSink = "fakesink sync=true";

// The player side: opens the player window with the file on its command line and
// AutoPlay on, and ends once the list has played to its end.
int playThroughEngine(int argc, char** argv, const char* file) {
  QApplication app(argc, argv);
  platform::installServices(platform::makeQtServices());
  platform::SettingsStore::save("Redaze", "config", "AutoPlay", "1");
  player::CommandLine() = QString::fromLocal8Bit(file);
  auto& r = platform::form<player::Redaze>();
  r.show();
  if (!r.Playing) return 2;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!r.Playing) app.quit();
  });
  poll.start(500);
  const int code = app.exec();
  r.unload();
  return code;
}

struct Run {
  double cpuSeconds = 0;
  double wallSeconds = 0;
  int status = -1;
};

double seconds(const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; }

// Runs a program and waits for it; its CPU time is user plus system time.
Run runProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Run run;
  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  clock_gettime(CLOCK_MONOTONIC, &end);
  run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.wallSeconds = double(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string self;

void BM_PlayerEngineVersusPipeline(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string mp3 = dir.filePath("tone30.mp3").toStdString();
  const Run made = runProcess({"gst-launch-1.0", "-q", "audiotestsrc", "num-buffers=1292", "samplesperbuffer=1024",
                               "!", "audio/x-raw,rate=44100,channels=2", "!", "lamemp3enc", "target=bitrate",
                               "bitrate=128", "cbr=true", "!", "filesink", "location=" + mp3});
  if (made.status != 0) {
    state.SkipWithError("could not encode the 30-second MP3");
    return;
  }
  // The player keeps its settings and lists in folders of its own.
  QDir().mkpath(dir.filePath("home"));
  QDir().mkpath(dir.filePath("config"));
  qputenv("DOVOZAD_HOME", dir.filePath("home").toUtf8());
  qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
  qputenv("DOVOZAD_AUDIO_SINK", kSink);
  qputenv("QT_QPA_PLATFORM", "offscreen");

  for (auto _ : state) {
    const Run engine = runProcess({self, "--engine", mp3});
    const Run bare = runProcess({"gst-launch-1.0", "-q", "playbin", "uri=file://" + mp3,
                                 std::string("audio-sink=") + kSink, "video-sink=fakesink"});
    if (engine.status != 0 || bare.status != 0) {
      state.SkipWithError("a playback process failed");
      return;
    }
    state.SetIterationTime(engine.wallSeconds);
    state.counters["player_cpu_s"] = engine.cpuSeconds;
    state.counters["pipeline_cpu_s"] = bare.cpuSeconds;
    state.counters["ratio"] = bare.cpuSeconds > 0 ? engine.cpuSeconds / bare.cpuSeconds : 0;
    std::printf("player: %.3f s CPU in %.1f s, gst-launch-1.0 playbin: %.3f s CPU in %.1f s, ratio %.2f (target 1.5)\n",
                engine.cpuSeconds, engine.wallSeconds, bare.cpuSeconds, bare.wallSeconds,
                bare.cpuSeconds > 0 ? engine.cpuSeconds / bare.cpuSeconds : 0.0);
  }
}
BENCHMARK(BM_PlayerEngineVersusPipeline)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--engine") == 0) return playThroughEngine(argc, argv, argv[2]);
  self = argv[0];
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
