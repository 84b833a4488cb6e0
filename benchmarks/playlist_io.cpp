// Reading and writing a full list file: a 32766-entry M3U read into the player's
// playlist (PlRead) and written back (WritePL), against the floor of reading and
// writing the same file with "wc -l" and "cp". Target: under one second each and within
// 20 times the floor.
#include "platform/Services.h"
#include "player/Playlist.h"
#include "player/Redaze.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

QString folder;  // the temporary folder of the lists, with its trailing "/"

QString listPath() { return folder + "lists/big.m3u"; }

// A list as collections are: relative entries under the list's folder, and some
// elsewhere on the disc.
void makeList() {
  QByteArray text;
  for (int i = 0; i < player::kListFileLimit; ++i) {
    if (i % 4 == 3) text += "/srv/music/Other Artist " + QByteArray::number(i % 97) + "/Track_" + QByteArray::number(i) + ".mp3\r\n";
    else text += "Artist " + QByteArray::number(i % 211) + "/Album " + QByteArray::number(i % 13) + "/" +
                 QByteArray::number(i % 20 + 1) + " - Some_Song_Title_" + QByteArray::number(i) + ".mp3\r\n";
  }
  QFile f(listPath());
  if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) std::fprintf(stderr, "cannot write the list\n");
}

void run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0x1 /* O_WRONLY */, 0);
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}

player::Redaze& window() { return platform::form<player::Redaze>(); }

void BM_PlRead(benchmark::State& state) {
  player::Redaze& r = window();
  for (auto _ : state) {
    state.PauseTiming();
    r.PlNames.Clear();
    r.PlPath.Clear();
    state.ResumeTiming();
    r.PlRead(listPath());
  }
  if (r.PlPath.ListCount() != player::kListFileLimit) state.SkipWithError("the list did not load whole");
}

void BM_WritePL(benchmark::State& state) {
  player::Redaze& r = window();
  if (r.PlPath.ListCount() != player::kListFileLimit) {
    r.PlPath.Clear();
    r.PlNames.Clear();
    r.PlRead(listPath());
  }
  // Written into the list's own folder, so the entries under it are written relative.
  const QString out = folder + "lists/written.m3u";
  for (auto _ : state) r.WritePL(out);
}

void BM_FloorRead(benchmark::State& state) {
  const std::string path = listPath().toStdString();
  for (auto _ : state) run({"wc", "-l", path});
}

void BM_FloorWrite(benchmark::State& state) {
  const std::string from = listPath().toStdString(), to = (folder + "lists/copied.m3u").toStdString();
  for (auto _ : state) run({"cp", from, to});
}

BENCHMARK(BM_PlRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WritePL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each benchmark's time per run in milliseconds, for the comparison at the end.
class Collect : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir temp;
  folder = temp.path() + "/";
  qputenv("DOVOZAD_HOME", temp.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (temp.path() + "/config").toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::installServices(platform::makeQtServices());
  QDir().mkpath(folder + "lists");
  makeList();

  benchmark::Initialize(&argc, argv);
  Collect report;
  benchmark::RunSpecifiedBenchmarks(&report);
  const double read = report.ms["BM_PlRead/real_time"], write = report.ms["BM_WritePL/real_time"];
  const double wc = report.ms["BM_FloorRead/real_time"], cp = report.ms["BM_FloorWrite/real_time"];
  std::printf("\n%d entries, %lld bytes\n", player::kListFileLimit, static_cast<long long>(QFile(listPath()).size()));
  if (wc > 0 && cp > 0) {
    std::printf("PlRead  %8.2f ms   wc -l %6.2f ms   %5.1f x the floor   (target < 1000 ms and < 20 x)\n", read, wc,
                read / wc);
    std::printf("WritePL %8.2f ms   cp    %6.2f ms   %5.1f x the floor   (target < 1000 ms and < 20 x)\n", write, cp,
                write / cp);
  }
  benchmark::Shutdown();
  return 0;
}
