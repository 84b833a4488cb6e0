// Ripping a 10-minute disc image (two tracks of 5 minutes) through the CD reader against
// the "cd-paranoia" command on the same image, in the same paranoia mode. Prints the wall
// and processor times of each and the reader's ratio to the command. Target: 1.1 or less.
//
//   cd_rip [runs]   (default 3; each figure is the best of the runs)
#include "platform/cdreader/CdWave.h"
#include "platform/cdreader/CdioReader.h"
#include "platform/cdwriter/CueImage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kTrackSectors = 5 * 60 * 75;
using platform::cdreader::kSectorBytes;

struct Times {
  double wall = 1e300, cpu = 1e300;  // seconds
  void keepBest(double w, double c) {
    wall = std::min(wall, w);
    cpu = std::min(cpu, c);
  }
};

double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

double processCpu(int who) {
  rusage u{};
  getrusage(who, &u);
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// Two tracks of tones, so the samples are no run of zeros that a reader could skip.
bool writeImage(const QString& dir, QString& cue) {
  QFile bin(dir + "/disc.bin");
  if (!bin.open(QIODevice::WriteOnly)) return false;
  QByteArray sector(kSectorBytes, Qt::Uninitialized);
  for (int t = 0; t < 2; ++t) {
    const double f = 330.0 + 220.0 * t;
    for (int s = 0; s < kTrackSectors; ++s) {
      for (int i = 0; i < 588; ++i) {
        const double x = double(s * 588 + i) / 44100;
        qToLittleEndian<qint16>(qint16(9000 * std::sin(2 * M_PI * f * x)), sector.data() + i * 4);
        qToLittleEndian<qint16>(qint16(6000 * std::sin(2 * M_PI * f * 1.5 * x)), sector.data() + i * 4 + 2);
      }
      if (bin.write(sector) != sector.size()) return false;
    }
  }
  cue = dir + "/disc.cue";
  QFile sheet(cue);
  const QByteArray text = platform::cdwriter::cueSheet("disc.bin", {{0, false}, {kTrackSectors, false}});
  return sheet.open(QIODevice::WriteOnly) && sheet.write(text) == text.size();
}

// Both tracks through the reader component, as the ripper drives it.
bool ripWithReader(const QString& cue, const QString& dir, Times& times) {
  platform::cdreader::CdioReader reader([cue] { return QStringList{cue}; });
  if (reader.Init() != 0) return false;
  reader.SelectDrive(1);
  if (reader.TrackCount() != 2) return false;
  QEventLoop loop;
  QObject::connect(&reader, &platform::cdreader::CdReader::ReadComplete, &loop, &QEventLoop::quit);
  const double cpu0 = processCpu(RUSAGE_SELF);
  QElapsedTimer wall;
  wall.start();
  for (int t = 1; t <= 2; ++t) {
    if (reader.ReadTrack(std::int16_t(t), QString("%1/reader%2.wav").arg(dir).arg(t)) != 0) return false;
    loop.exec();
  }
  times.keepBest(double(wall.nsecsElapsed()) / 1e9, processCpu(RUSAGE_SELF) - cpu0);
  return true;
}

// Both tracks through the command, one run of it per track.
bool ripWithCommand(const QString& cue, const QString& dir, Times& times) {
  double cpu = 0;
  QElapsedTimer wall;
  wall.start();
  for (int t = 1; t <= 2; ++t) {
    const std::string device = QFile::encodeName(cue).toStdString();
    const std::string track = std::to_string(t);
    const std::string out = QFile::encodeName(QString("%1/command%2.wav").arg(dir).arg(t)).toStdString();
    std::vector<std::string> args = {"cd-paranoia", "-q", "-w", "-d", device, track, out};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // It reports on the drive's abilities on its error output.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1 /* O_WRONLY */, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    rusage u{};
    if (wait4(pid, &status, 0, &u) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    cpu += seconds(u.ru_utime) + seconds(u.ru_stime);
  }
  times.keepBest(double(wall.nsecsElapsed()) / 1e9, cpu);
  return true;
}

QByteArray samples(const QString& wave) {
  QFile f(wave);
  return f.open(QIODevice::ReadOnly) ? f.readAll().mid(44) : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  QTemporaryDir dir;
  QString cue;
  if (!dir.isValid() || !writeImage(dir.path(), cue)) {
    std::fprintf(stderr, "cannot write the disc image\n");
    return 1;
  }
  Times reader, command;
  for (int i = 0; i < runs; ++i) {
    if (!ripWithReader(cue, dir.path(), reader)) {
      std::fprintf(stderr, "the reader could not rip the image\n");
      return 1;
    }
    if (!ripWithCommand(cue, dir.path(), command)) {
      std::fprintf(stderr, "cd-paranoia could not rip the image (is it installed?)\n");
      return 1;
    }
  }
  bool same = true;
  for (int t = 1; t <= 2; ++t)
    same = same && samples(QString("%1/reader%2.wav").arg(dir.path()).arg(t)) ==
                       samples(QString("%1/command%2.wav").arg(dir.path()).arg(t));
  std::printf("10-minute image, 2 tracks, best of %d runs\n", runs);
  std::printf("%-12s %10s %10s\n", "", "wall s", "cpu s");
  std::printf("%-12s %10.3f %10.3f\n", "reader", reader.wall, reader.cpu);
  std::printf("%-12s %10.3f %10.3f\n", "cd-paranoia", command.wall, command.cpu);
  std::printf("ratio        %10.2f %10.2f   (target <= 1.10)\n", reader.wall / command.wall, reader.cpu / command.cpu);
  std::printf("same samples: %s\n", same ? "yes" : "NO");
  return same ? 0 : 1;
}
