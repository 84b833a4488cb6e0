// What the encoder and decoder windows cost over the command-line tools on the same
// input: a 60-second music-like wave file encoded at 128 kbit/s by the MP3 encoder
// window against "lame -b 128 --noreplaygain" (whose output must be byte for byte the
// same), and a 60-second MP3 decoded by the MP3 decoder window against "mpg123 -w".
//
// The windows run in this process, shown, and their CPU time (every thread) is taken
// from pressing Load or Open to the end of the thread. The tools run as processes of
// their own at the same time, so both sides meet the machine in the same state; their
// start-up is taken off by running them on a tenth of a second of the same music, so
// both sides are measured for the same bytes in.
// Targets: encoding at most 1.02 times lame, decoding at most 1.05 times mpg123.
#include "BenchSupport.h"
#include "BenchWindows.h"
#include "shell/FileDialog.h"
#include "tools/mp32wave/MP32Wave.h"
#include "tools/mp3encoder/mp3encoder.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

constexpr double kSeconds = 60;
constexpr double kTinySeconds = 0.1;

bench::ScriptedDialogs* answer = nullptr;
std::vector<double> openCpu;  // of each decoding: the CPU time of "2. Open"

// Runs the event loop until done() holds, sleeping while nothing arrives.
template <typename Done>
void waitUntil(Done done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

double encodeInWindow(const QString& wave, const QString& mp3) {
  auto& w = platform::form<tools::mp3encoder>();
  w.show();
  w.Text22->setText(wave);
  w.Text27->setText(mp3);
  w.Option_Click(6);  // 128 kbit/s
  w.Command2_Click();
  const double t0 = bench::processCpu();
  w.handle([&] { w.Command3_Click(); });
  w.handle([&] { w.Command1_Click(); });
  waitUntil([&] { return !w.Text5->text().isEmpty(); });
  return bench::processCpu() - t0;
}

double decodeInWindow(const QString& mp3, const QString& wave) {
  auto& w = platform::form<tools::MP32Wave>();
  w.show();
  w.CommonDialog2->FileName = wave;
  answer->file = mp3;
  const double t0 = bench::processCpu();
  w.handle([&] { w.Command1_Click(); });
  openCpu.push_back(bench::processCpu() - t0);
  w.handle([&] { w.Command2_Click(); });
  waitUntil([&] { return w.Text1->text() == "Thread ended"; });
  return bench::processCpu() - t0;
}

std::vector<std::string> lameArgs(const QString& wave, const QString& mp3) {
  return {"lame", "-b", "128", "--noreplaygain", wave.toStdString(), mp3.toStdString()};
}

std::vector<std::string> mpg123Args(const QString& mp3, const QString& wave) {
  return {"mpg123", "-w", wave.toStdString(), mp3.toStdString()};
}

double cpuOf(const bench::Proc& p) { return p.status == 0 ? p.cpu : -1; }

// Runs the tool while the window does the same work in this process, so that both meet
// the machine in the same state; each side's CPU time is its own.
template <typename Window>
std::pair<double, double> sideBySide(const std::vector<std::string>& tool, Window window) {
  const double t0 = bench::monotonicSeconds();
  const pid_t pid = bench::startProgram(tool);
  const double suite = window();
  return {suite, cpuOf(bench::waitProgram(pid, t0))};
}

QByteArray bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sample bytes of a wave file: what follows its "data" chunk header.
QByteArray samples(const QString& path) {
  const QByteArray b = bytes(path);
  const qsizetype at = b.indexOf("data");
  return at < 0 ? QByteArray() : b.mid(at + 8);
}

}  // namespace

int main(int argc, char** argv) {
  // A run takes a second or two, and a shared machine's load moves the figures by a few
  // per cent: three rounds for every one asked for steady the medians.
  const int runs = 3 * bench::iterations(argc, argv);
  QTemporaryDir dir;
  const QString f = dir.path() + "/";
  bench::useFolders(f, argv[0]);
  QApplication app(argc, argv);
  answer = &bench::useServices();

  const QString wave = f + "music.wav", tinyWave = f + "tiny.wav", mp3 = f + "music.mp3", tinyMp3 = f + "tiny.mp3";
  if (!bench::writeWave(wave, bench::musicPcm(kSeconds)) || !bench::writeWave(tinyWave, bench::musicPcm(kTinySeconds)) ||
      cpuOf(bench::run(lameArgs(wave, mp3))) < 0 || cpuOf(bench::run(lameArgs(tinyWave, tinyMp3))) < 0) {
    std::fprintf(stderr, "could not make the input files (are lame and mpg123 installed?)\n");
    return 1;
  }

  // One round of each, not counted: the first run loads libraries and fonts.
  encodeInWindow(wave, f + "suite.mp3");
  decodeInWindow(mp3, f + "suite.wav");

  // The tools' start-up, taken off every run of theirs: the median of their runs on the
  // tiny input.
  std::vector<double> encSuite, encFull, encTiny, decSuite, decFull, decTiny;
  bool identical = true, sameSamples = true;
  for (int i = 0; i < runs; ++i) {
    const auto [encoded, byLame] =
        sideBySide(lameArgs(wave, f + "lame.mp3"), [&] { return encodeInWindow(wave, f + "suite.mp3"); });
    encSuite.push_back(encoded);
    encFull.push_back(byLame);
    encTiny.push_back(cpuOf(bench::run(lameArgs(tinyWave, f + "lame-tiny.mp3"))));
    identical = identical && bytes(f + "suite.mp3") == bytes(f + "lame.mp3") && !bytes(f + "lame.mp3").isEmpty();

    const auto [decoded, byMpg123] =
        sideBySide(mpg123Args(mp3, f + "mpg123.wav"), [&] { return decodeInWindow(mp3, f + "suite.wav"); });
    decSuite.push_back(decoded);
    decFull.push_back(byMpg123);
    decTiny.push_back(cpuOf(bench::run(mpg123Args(tinyMp3, f + "mpg123-tiny.wav"))));
    sameSamples = sameSamples && samples(f + "suite.wav") == samples(f + "mpg123.wav");
    std::printf("run %d: encode %.3f s, lame %.3f s (%.3f on the tiny file); decode %.3f s, mpg123 %.3f s (%.3f)\n",
                i + 1, encSuite.back(), encFull.back(), encTiny.back(), decSuite.back(), decFull.back(),
                decTiny.back());
    std::fflush(stdout);
  }
  auto work = [](const std::vector<double>& full, const std::vector<double>& tiny) {
    std::vector<double> w;
    for (double v : full) w.push_back(v - bench::medianOf(tiny));
    return w;
  };
  auto ratios = [](const std::vector<double>& suite, const std::vector<double>& ref) {
    std::vector<double> r;
    for (size_t i = 0; i < suite.size(); ++i) r.push_back(suite[i] / ref[i]);
    return r;
  };
  const std::vector<double> encRef = work(encFull, encTiny), decRef = work(decFull, decTiny);
  const std::vector<double> encRatio = ratios(encSuite, encRef), decRatio = ratios(decSuite, decRef);
  std::printf("of each decoding, \"2. Open\" (opening the file in the decoder) took %.1f ms CPU (median)\n",
              bench::medianOf(openCpu) * 1000);
  std::printf("encoder output byte-identical to lame's: %s; decoder samples identical to mpg123's: %s\n",
              identical ? "yes" : "NO", sameSamples ? "yes" : "NO");
  bench::ratioRow("decoding a 60 s MP3 to a wave file (CPU)", decSuite, decRef, decRatio, "mpg123 -w", 1.05, "s");
  bench::ratioRow(identical ? "encoding a 60 s wave file at 128 kbit/s (CPU; output byte-identical)"
                            : "encoding a 60 s wave file at 128 kbit/s (CPU; OUTPUT DIFFERS)",
                  encSuite, encRef, encRatio, "lame -b 128 --noreplaygain", 1.02, "s");
  platform::form<tools::mp3encoder>().unload();
  platform::form<tools::MP32Wave>().unload();
  return identical ? 0 : 1;
}
