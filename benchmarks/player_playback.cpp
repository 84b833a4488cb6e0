// What the player costs over a bare pipeline: a music-like MP3 played by the skinned
// player as users see it (the face the program installs, real GStreamer into
// "fakesink sync=true", so in real time) and the same file played by gst-launch-1.0's
// playbin into the same sink, each in a process of its own, side by side.
//
// Both programs pay their own start-up and shut-down; to compare the playing alone, each
// also plays a 1-second file, and what the long file costs beyond the short one is
// compared. Target: the player costs at most 1.2 times the bare pipeline.
#include "BenchSupport.h"
#include "BenchWindows.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "player/Redaze.h"
#include "player/skin/SkinFace.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr const char* kSink = "fakesink sync=true";
constexpr double kLongSeconds = 30;
constexpr double kShortSeconds = 1;

// The player side: opens the skinned player window with the file on its command line
// and AutoPlay on, and ends once the list has played to its end.
int playThroughPlayer(int argc, char** argv, const char* file) {
  QApplication app(argc, argv);
  platform::installServices(platform::makeQtServices());
  player::SkinFace::install();
  platform::SettingsStore::save("Redaze", "config", "AutoPlay", "1");
  player::CommandLine() = QString::fromLocal8Bit(file);
  auto& r = platform::form<player::Redaze>();
  r.show();
  if (!r.Playing) return 2;
  // The list ends inside a playback tick; watching from that tick adds no wake-up of its own.
  const std::function<void()> tick = r.Timer1.onTimer;
  r.Timer1.onTimer = [&app, &r, tick] {
    tick();
    if (!r.Playing) app.quit();
  };
  const int code = app.exec();
  r.unload();
  return code;
}

// The floor that the player's two timers set: a program of the same toolkit that
// does nothing but wake every 25 ms and every 200 ms. It writes the CPU time of those
// seconds into report.
int tickOnly(int argc, char** argv, double seconds, const char* report) {
  QApplication app(argc, argv);
  QTimer playback, clock;
  QObject::connect(&playback, &QTimer::timeout, [] {});
  QObject::connect(&clock, &QTimer::timeout, [] {});
  playback.start(player::Redaze::kTickMs);
  clock.start(player::Redaze::kClockTickMs);
  QTimer::singleShot(static_cast<int>(seconds * 1000), &app, &QApplication::quit);
  const double t0 = bench::processCpu();
  app.exec();
  QFile out(QString::fromLocal8Bit(report));
  return out.open(QIODevice::WriteOnly) && out.write(QByteArray::number(bench::processCpu() - t0, 'f', 6)) > 0 ? 0 : 1;
}

// An MP3 of music made here, at 128 kbit/s.
bool makeMp3(const QString& folder, const QString& name, double seconds) {
  const QString wave = folder + "/" + name + ".wav";
  if (!bench::writeWave(wave, bench::musicPcm(seconds))) return false;
  const bench::Proc p = bench::run({"lame", "-S", "-b", "128", "--noreplaygain", wave.toStdString(),
                                    (folder + "/" + name + ".mp3").toStdString()});
  QFile::remove(wave);
  return p.status == 0;
}

struct Pair {
  bench::Proc player, bare;
};

// Plays one file in both programs at once, so both see the same machine; with ticks
// set, the tick-only program runs beside them for that many seconds.
Pair playBoth(const std::string& self, const std::string& mp3, double ticks = 0, const std::string& report = {}) {
  const double t0 = bench::monotonicSeconds();
  const pid_t player = bench::startProgram({self, "--play", mp3});
  const pid_t bare = bench::startProgram({"gst-launch-1.0", "-q", "playbin", "uri=file://" + mp3,
                                          std::string("audio-sink=") + kSink, "video-sink=fakesink"});
  const pid_t tick = ticks > 0 ? bench::startProgram({self, "--ticks", std::to_string(ticks), report}) : 0;
  Pair p;
  p.player = bench::waitProgram(player, t0);
  p.bare = bench::waitProgram(bare, t0);
  if (tick) bench::waitProgram(tick, t0);
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--play") == 0) return playThroughPlayer(argc, argv, argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "--ticks") == 0) return tickOnly(argc, argv, std::atof(argv[2]), argv[3]);
  const int runs = bench::iterations(argc, argv);
  const std::string self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();

  QTemporaryDir dir;
  const QString folder = dir.path();
  if (!makeMp3(folder, "long", kLongSeconds) || !makeMp3(folder, "short", kShortSeconds)) {
    std::fprintf(stderr, "could not make the MP3 files (is lame installed?)\n");
    return 1;
  }
  // The player keeps its settings and lists in folders of its own, with the program's
  // skins beside it.
  bench::useFolders(folder + "/", argv[0]);
  qputenv("DOVOZAD_AUDIO_SINK", kSink);

  const std::string longMp3 = (folder + "/long.mp3").toStdString(), shortMp3 = (folder + "/short.mp3").toStdString();
  const std::string report = (folder + "/ticks").toStdString();
  std::vector<double> playerCpu, bareCpu, ratios, playerWhole, bareWhole, tickCpu;
  for (int i = 0; i < runs; ++i) {
    // Long and short runs take turns, so a change in the machine's load meets both.
    Pair shortRun, longRun;
    if (i % 2 == 0) {
      shortRun = playBoth(self, shortMp3);
      longRun = playBoth(self, longMp3, kLongSeconds - kShortSeconds, report);
    } else {
      longRun = playBoth(self, longMp3, kLongSeconds - kShortSeconds, report);
      shortRun = playBoth(self, shortMp3);
    }
    if (longRun.player.status != 0 || longRun.bare.status != 0 || shortRun.player.status != 0 ||
        shortRun.bare.status != 0) {
      std::fprintf(stderr, "a playback process failed (player %d/%d, gst-launch-1.0 %d/%d)\n", longRun.player.status,
                   shortRun.player.status, longRun.bare.status, shortRun.bare.status);
      return 1;
    }
    const double p = longRun.player.cpu - shortRun.player.cpu, b = longRun.bare.cpu - shortRun.bare.cpu;
    playerCpu.push_back(p);
    bareCpu.push_back(b);
    ratios.push_back(b > 0 ? p / b : 0);
    QFile ticks(QString::fromStdString(report));
    tickCpu.push_back(ticks.open(QIODevice::ReadOnly) ? ticks.readAll().toDouble() : 0);
    playerWhole.push_back(longRun.player.cpu);
    bareWhole.push_back(longRun.bare.cpu);
    std::printf("run %d: player %.3f s CPU (%.3f whole, %.1f s), gst-launch-1.0 playbin %.3f s CPU (%.3f whole), "
                "ratio %.2f\n",
                i + 1, p, longRun.player.cpu, longRun.player.wall, b, longRun.bare.cpu, ratios.back());
    std::fflush(stdout);
  }
  std::printf("whole processes of the 30 s file: player %.3f s CPU, gst-launch-1.0 %.3f s CPU (medians)\n",
              bench::medianOf(playerWhole), bench::medianOf(bareWhole));
  std::printf("the player's two timers alone (an empty %d ms and %d ms timer for the same %.0f s): %.3f s CPU, "
              "%.2f of the pipeline\n",
              player::Redaze::kTickMs, player::Redaze::kClockTickMs, kLongSeconds - kShortSeconds,
              bench::medianOf(tickCpu), bench::medianOf(tickCpu) / bench::medianOf(bareCpu));
  bench::ratioRow("playing a 30 s MP3 into fakesink sync=true, the skinned player (CPU beyond a 1 s file)", playerCpu,
                  bareCpu, ratios, "gst-launch-1.0 playbin", 1.2, "s");
  return 0;
}
