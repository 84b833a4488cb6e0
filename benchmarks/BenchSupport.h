#pragma once
// What the benchmarks share: music-like input made at run time, programs run with their
// CPU time measured, the CPU time of this process, and the rows they print.
//
// Every benchmark prints its results as rows "ROW|task|suite|reference|ratio|target|verdict",
// which scripts/bench.sh gathers into one table.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <vector>

extern char** environ;

namespace bench {

// 16-bit stereo PCM that behaves like music for a codec: chords that change on every
// beat, each note with its overtones and a struck attack, a drum hit of noise on the
// beat and a softer one off it, so the spectrum and the loudness keep moving.
inline QByteArray musicPcm(double seconds, int rate = 44100, unsigned seed = 7) {
  const auto frames = static_cast<qsizetype>(seconds * rate);
  QByteArray pcm(frames * 4, Qt::Uninitialized);
  auto* out = reinterpret_cast<std::int16_t*>(pcm.data());
  std::mt19937 noise(seed);
  std::uniform_real_distribution<double> white(-1.0, 1.0);
  // A progression of four chords, as semitones above A 220 Hz.
  static const int kChords[4][3] = {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {-3, 0, 4}};
  const double beat = 0.5;  // seconds
  double drum = 0, snare = 0;
  for (qsizetype i = 0; i < frames; ++i) {
    const double t = double(i) / rate;
    const auto beatNo = static_cast<long long>(t / beat);
    const double inBeat = t - double(beatNo) * beat;
    const int* chord = kChords[(beatNo / 2) % 4];
    const double envelope = std::exp(-inBeat * 4.0) * 0.8 + 0.2;
    double left = 0, right = 0;
    for (int n = 0; n < 3; ++n) {
      const double f = 220.0 * std::pow(2.0, chord[n] / 12.0);
      double tone = 0;
      for (int h = 1; h <= 4; ++h) tone += std::sin(2 * M_PI * f * h * t) / (h * h);
      left += tone * (n == 0 ? 0.6 : 0.4);
      right += tone * (n == 2 ? 0.6 : 0.4);
    }
    if (i == static_cast<qsizetype>(double(beatNo) * beat * rate)) {
      drum = 1.0;
      if (beatNo % 2 == 1) snare = 0.7;
    }
    const double hit = white(noise);
    const double d = drum * hit * 0.5 + drum * std::sin(2 * M_PI * 60 * inBeat) * 0.6;
    const double s = snare * white(noise) * 0.4;
    drum *= 0.9995;
    snare *= 0.9990;
    const double l = (left * envelope * 0.25 + d + s * 0.8) * 0.6;
    const double r = (right * envelope * 0.25 + d * 0.9 + s) * 0.6;
    out[2 * i] = static_cast<std::int16_t>(std::clamp(l, -1.0, 1.0) * 32000);
    out[2 * i + 1] = static_cast<std::int16_t>(std::clamp(r, -1.0, 1.0) * 32000);
  }
  return pcm;
}

inline void putLe(QByteArray& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline bool writeWave(const QString& path, const QByteArray& pcm, int rate = 44100) {
  QByteArray h;
  h += "RIFF";
  putLe(h, static_cast<std::uint32_t>(36 + pcm.size()), 4);
  h += "WAVEfmt ";
  putLe(h, 16, 4);
  putLe(h, 1, 2);
  putLe(h, 2, 2);
  putLe(h, static_cast<std::uint32_t>(rate), 4);
  putLe(h, static_cast<std::uint32_t>(rate * 4), 4);
  putLe(h, 4, 2);
  putLe(h, 16, 2);
  h += "data";
  putLe(h, static_cast<std::uint32_t>(pcm.size()), 4);
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(h) == h.size() && f.write(pcm) == pcm.size();
}

struct Proc {
  double cpu = 0;   // user + system seconds of the program itself
  double wall = 0;  // seconds from start to end
  int status = -1;
};

inline double monotonicSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

inline double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// Starts a program with its output thrown away; pid 0 when it could not start.
inline pid_t startProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

inline Proc waitProgram(pid_t pid, double started) {
  Proc p;
  if (pid == 0) return p;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return p;
  p.wall = monotonicSeconds() - started;
  p.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  p.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return p;
}

inline Proc run(const std::vector<std::string>& args) {
  const double t0 = monotonicSeconds();
  return waitProgram(startProgram(args), t0);
}

// The CPU time of this process so far, every thread included.
inline double processCpu() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

inline double minOf(std::vector<double> v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

inline double medianOf(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The number of runs: the first "--iterations N" argument, else fallback.
inline int iterations(int argc, char** argv, int fallback = 5) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--iterations") == 0) return std::max(1, std::atoi(argv[i + 1]));
  return fallback;
}

// One row of the table: the medians of both sides, the ratio's min and median, and
// whether the median meets the target (ratio at most target).
inline void ratioRow(const char* task, const std::vector<double>& suite, const std::vector<double>& reference,
                     const std::vector<double>& ratios, const char* referenceName, double target, const char* unit) {
  const double med = medianOf(ratios);
  std::printf("ROW|%s|%.3f %s|%s %.3f %s|%.2f / %.2f|<= %.2f|%s\n", task, medianOf(suite), unit, referenceName,
              medianOf(reference), unit, minOf(ratios), med, target, med <= target ? "met" : "MISSED");
  std::fflush(stdout);
}

// A row of a figure against a limit of its own.
inline void limitRow(const char* task, const std::vector<double>& values, const char* reference, double limit,
                     const char* unit, const char* extra = "") {
  const double med = medianOf(values);
  std::printf("ROW|%s|%.3f %s (min %.3f)|%s|%s|< %g %s|%s\n", task, med, unit, minOf(values), reference, extra, limit,
              unit, med < limit ? "met" : "MISSED");
  std::fflush(stdout);
}

}  // namespace bench
