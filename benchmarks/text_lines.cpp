// Reading a tips file of two million lines (CR LF, LF and lone CR mixed) through the
// suite's line reader. Target: well under a second; the time grows with the size.
#include "shell/ShellWindows.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void ReadTwoMillionLines(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("TIPOFDAY.TXT");
  QByteArray text;
  const char* ends[] = {"\r\n", "\n", "\r"};
  for (int i = 0; i < state.range(0); ++i) text.append("A tip of the day").append(ends[i % 3]);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) state.SkipWithError("cannot write the file");
  f.close();
  for (auto _ : state) {
    const auto lines = shell::ReadTextLines(path);
    if (!lines || lines->size() != state.range(0)) state.SkipWithError("wrong line count");
    benchmark::DoNotOptimize(lines);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReadTwoMillionLines)->Arg(500'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
