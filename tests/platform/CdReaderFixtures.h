#pragma once
// Fixtures of the CD tests, made here: CD audio samples, disc images (a BIN file of raw
// 2352-byte sectors with its CUE sheet) that libcdio opens as a drive, and wave files
// with any header the test asks for.
#include "platform/cdwriter/CueImage.h"
#include "platform/wave/WaveFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QThread>
#include <QtEndian>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace cd_fixtures {

constexpr int kSector = 2352;

// Stereo 16-bit little-endian samples of a tone, different per seed, so a wrong track,
// a swapped channel or a shifted sector shows; a tone also keeps the reader's byte-order
// guess right.
inline QByteArray tonePcm(int sectors, int seed) {
  QByteArray pcm(qsizetype(sectors) * kSector, Qt::Uninitialized);
  auto* out = reinterpret_cast<uchar*>(pcm.data());
  const double f = 220.0 + 110.0 * seed;
  for (qsizetype i = 0; i < qsizetype(sectors) * 588; ++i) {
    const auto l = static_cast<qint16>(9000 * std::sin(2 * M_PI * f * double(i) / 44100));
    const auto r = static_cast<qint16>(6000 * std::sin(2 * M_PI * (f * 1.5) * double(i) / 44100));
    qToLittleEndian<qint16>(l, out + i * 4);
    qToLittleEndian<qint16>(r, out + i * 4 + 2);
  }
  return pcm;
}

// Seeded random bytes: noise-like audio, the kind that fools a reader guessing the byte
// order from the music, and in which any shifted or swapped byte shows.
inline QByteArray noisePcm(int sectors, unsigned seed) {
  QByteArray pcm(qsizetype(sectors) * kSector, Qt::Uninitialized);
  std::mt19937 random(seed);
  for (char& c : pcm) c = static_cast<char>(random() & 0xFF);
  return pcm;
}

// The same samples with the bytes of every 16-bit sample swapped (MOTOROLA files).
inline QByteArray swapped16(QByteArray pcm) {
  for (qsizetype i = 0; i + 1 < pcm.size(); i += 2) std::swap(pcm[i], pcm[i + 1]);
  return pcm;
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A disc image of audio tracks; returns the CUE sheet's path.
inline QString writeImage(const QString& cuePath, const std::vector<QByteArray>& tracks) {
  const QFileInfo cue(cuePath);
  const QString binName = cue.completeBaseName() + ".bin";
  QByteArray bin;
  std::vector<platform::cdwriter::CueTrack> sheet;
  for (const QByteArray& t : tracks) {
    sheet.push_back({bin.size() / kSector, false});
    bin += t;
  }
  writeFile(cue.absolutePath() + "/" + binName, bin);
  writeFile(cuePath, platform::cdwriter::cueSheet(binName, sheet));
  return cuePath;
}

struct WaveFormat {
  quint16 channels = 2;
  quint32 rate = 44100;
  quint16 blockAlign = 4;
  quint16 bits = 16;
  qint64 riffSize = -1;  // the RIFF size field; -1: the true one
};

// A wave file: its 44-byte header with the given fields, then the samples.
inline QByteArray waveBytes(const QByteArray& pcm, const WaveFormat& f = {}) {
  QByteArray h = platform::wave::waveHeader(f.channels, int(f.rate), f.bits, quint32(pcm.size()));
  qToLittleEndian<quint16>(f.blockAlign, h.data() + 32);
  if (f.riffSize >= 0) qToLittleEndian<quint32>(quint32(f.riffSize), h.data() + 4);
  return h + pcm;
}

inline bool writeWave(const QString& path, const QByteArray& pcm, const WaveFormat& f = {}) {
  return writeFile(path, waveBytes(pcm, f));
}

// A header-only wave file that claims a length in seconds through its RIFF size.
inline bool writeWaveClaiming(const QString& path, qint64 seconds) {
  WaveFormat f;
  f.riffSize = seconds * 176400 - 8;
  return writeWave(path, QByteArray(), f);
}

// Handles Qt's events until the condition holds or the time is up (worker threads post
// their reports as events).
inline bool waitUntil(const std::function<bool()>& done, int ms = 20000) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return true;
}

}  // namespace cd_fixtures
