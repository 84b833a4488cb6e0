#pragma once
// Sound files for the MP3 layers' tests, made here: wave files of a tone written by the
// suite's own wave writer, MP3 files encoded from them by the LAME encoder layer or by
// the lame command, wave files decoded by the mpg123 command, and a wait that runs the
// event loop until the worker's events have arrived.
#include "platform/wave/WaveFile.h"
#include "platform/mp3enc/LameEncoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtEndian>
#include <cmath>
#include <functional>
#include <vector>

namespace mp3_fixtures {

// Runs the event loop until done() holds or the time is up; false on a time-out.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

// A wave file of a 440 Hz tone: frames samples per channel, bits 8, 16, 24 or 32.
inline bool writeToneWave(const QString& path, qint64 frames, int rate = 44100, int channels = 2, int bits = 16) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  const int bytes = bits / 8;
  const qint64 dataBytes = frames * channels * bytes;
  QByteArray out = platform::wave::waveHeader(channels, rate, bits, static_cast<quint32>(dataBytes));
  out.reserve(out.size() + dataBytes);
  for (qint64 i = 0; i < frames; ++i) {
    const double v = 0.25 * std::sin(2 * M_PI * 440 * double(i) / rate);
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        out.append(static_cast<char>(static_cast<int>(128 + 127 * v)));
        continue;
      }
      const auto s = static_cast<qint32>(v * 2147483647.0);
      for (int k = 4 - bytes; k < 4; ++k) out.append(static_cast<char>((s >> (8 * k)) & 0xFF));
    }
  }
  return f.write(out) == out.size();
}

// The channels, rate and samples per channel of a 16-bit wave file the decoder wrote,
// after checking that its header's lengths agree with the file.
struct WaveFacts {
  int channels = 0;
  int rate = 0;
  qint64 frames = -1;  // -1 when the file is not such a wave file
};
inline WaveFacts readWaveFacts(const QString& path) {
  QFile f(path);
  WaveFacts w;
  if (!f.open(QIODevice::ReadOnly)) return w;
  const QByteArray b = f.readAll();
  if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 8) != "WAVEfmt " || b.mid(36, 4) != "data") return w;
  const auto u32 = [&b](int at) { return qFromLittleEndian<quint32>(b.constData() + at); };
  const auto u16 = [&b](int at) { return qFromLittleEndian<quint16>(b.constData() + at); };
  if (u32(4) != quint32(b.size() - 8) || u32(40) != quint32(b.size() - 44) || u16(34) != 16) return w;
  w.channels = u16(22);
  w.rate = static_cast<int>(u32(24));
  w.frames = (b.size() - 44) / (2 * w.channels);
  return w;
}

// Encodes a wave file with the LAME layer and waits for the end of its thread.
inline bool encodeMp3(const QString& wave, const QString& mp3, int bitRate = 128000) {
  platform::mp3enc::LameEncoder e;
  e.setBitRate(bitRate);
  bool ended = false;
  QObject::connect(&e, &platform::mp3enc::Encoder::ThreadEnded, [&ended] { ended = true; });
  if (e.open(wave, mp3) != 0 || e.encode() != 0) return false;
  return waitFor([&ended] { return ended; });
}

// A tone MP3 of the given length, encoded from a wave file beside it.
inline bool writeToneMp3(const QString& mp3, qint64 frames, int rate = 44100, int channels = 2) {
  const QString wave = mp3 + ".source.wav";
  const bool ok = writeToneWave(wave, frames, rate, channels) && encodeMp3(wave, mp3);
  QFile::remove(wave);
  return ok;
}

// Runs a program with its arguments (no shell); true when it ran and exited with 0.
inline bool runProgram(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(program, args);
  if (!p.waitForFinished(120000)) return false;
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// An MP3 file made by the lame command from a tone of the given length, rate and
// channels, with lame's own options (bit rate, mode, tags, resampling).
inline bool lameMp3(const QString& mp3, const QStringList& options, double seconds, int rate = 44100,
                    int channels = 2) {
  const QString wave = mp3 + ".source.wav";
  const bool ok = writeToneWave(wave, static_cast<qint64>(seconds * rate), rate, channels) &&
                  runProgram("lame", QStringList{"--quiet"} + options + QStringList{wave, mp3});
  QFile::remove(wave);
  return ok;
}

// The sample bytes of a PCM wave file; empty when it is none.
inline QByteArray wavePcm(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const std::optional<platform::wave::WaveFormat> w = platform::wave::readWaveFormat(f);
  if (!w || !f.seek(w->dataOffset)) return {};
  return f.read(w->frames * w->blockAlign());
}

// What the mpg123 command decodes from an MP3 file, as sample bytes.
inline QByteArray mpg123Pcm(const QString& mp3) {
  const QString wave = mp3 + ".mpg123.wav";
  const QByteArray pcm = runProgram("mpg123", {"-q", "-w", wave, mp3}) ? wavePcm(wave) : QByteArray();
  QFile::remove(wave);
  return pcm;
}

}  // namespace mp3_fixtures
