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
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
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

// A 16-bit wave file that a codec treats like music: a chord that changes every half
// second, loud and soft passages, and seeded noise, so a variable rate really varies.
inline bool writeMusicWave(const QString& path, double seconds, int rate = 44100, int channels = 2,
                           unsigned seed = 11) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  const auto frames = static_cast<qint64>(seconds * rate);
  QByteArray out = platform::wave::waveHeader(channels, rate, 16, static_cast<quint32>(frames * channels * 2));
  std::mt19937 noise(seed);
  std::uniform_real_distribution<double> white(-1.0, 1.0);
  static const double kChords[3][3] = {{220.0, 277.2, 329.6}, {246.9, 311.1, 370.0}, {196.0, 246.9, 293.7}};
  for (qint64 i = 0; i < frames; ++i) {
    const double t = double(i) / rate;
    const auto beat = static_cast<int>(t * 2);
    const double* chord = kChords[beat % 3];
    const double loud = beat % 4 == 3 ? 0.05 : 0.25;  // every fourth beat is nearly quiet
    double v = 0;
    for (int n = 0; n < 3; ++n) v += std::sin(2 * M_PI * chord[n] * t);
    v = loud * v / 3 + white(noise) * (beat % 2 ? 0.2 : 0.02);
    for (int c = 0; c < channels; ++c) {
      const double s = std::clamp(c == 0 ? v : 0.8 * v + 0.05 * white(noise), -1.0, 1.0);
      const auto q = static_cast<qint16>(std::lround(s * 32000));
      out.append(static_cast<char>(q & 0xFF)).append(static_cast<char>((q >> 8) & 0xFF));
    }
  }
  return f.write(out) == out.size();
}

// Runs a program and gives what it wrote to both channels; nullopt when it failed.
inline std::optional<QString> programOutput(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
  return QString::fromLocal8Bit(p.readAll());
}

// An MP3 file made by lame from music-like input; gives the average rate lame reports
// (its histogram's summary), 0 when it printed none, nullopt when lame failed.
inline std::optional<double> lameMusicMp3(const QString& mp3, const QStringList& options, double seconds,
                                          int rate = 44100, int channels = 2) {
  const QString wave = mp3 + ".source.wav";
  std::optional<QString> out;
  if (writeMusicWave(wave, seconds, rate, channels)) out = programOutput("lame", options + QStringList{wave, mp3});
  QFile::remove(wave);
  if (!out) return std::nullopt;
  // "   kbps       mono %     long switch short %", then the figures under it; the
  // progress lines before the last show the same heading over a running count.
  const QString text = QString(*out).replace('\r', '\n');
  QRegularExpressionMatchIterator it = QRegularExpression(R"(kbps[^\n]*%[^\n]*\n\s*([0-9.]+)\s)").globalMatch(text);
  double kbps = 0;
  while (it.hasNext()) kbps = it.next().captured(1).toDouble();
  return kbps;
}

// An MP3 file made by GStreamer's lamemp3enc from music-like input at a variable rate,
// with or without the Xing frame that xingmux puts in front.
inline bool gstMusicMp3(const QString& mp3, bool xing, double seconds) {
  const QString wave = mp3 + ".source.wav";
  QStringList pipeline{"-q", "filesrc", "location=" + wave, "!", "wavparse", "!", "audioconvert", "!",
                       "lamemp3enc", "target=quality", "quality=2"};
  if (xing) pipeline << "!" << "xingmux";
  pipeline << "!" << "filesink" << "location=" + mp3;
  const bool ok = writeMusicWave(wave, seconds) && runProgram("gst-launch-1.0", pipeline);
  QFile::remove(wave);
  return ok;
}

// The audio frames mpg123 decodes from a file, every frame counted as it is (no gapless
// trimming); -1 when it could not tell.
inline qint64 mpg123Frames(const QString& mp3) {
  const std::optional<QString> out = programOutput("mpg123", {"-t", "-v", "--no-gapless", mp3});
  if (!out) return -1;
  // Its progress lines, the last one at the end: "> 499+000  00:13.03+00:00.00 ...",
  // frames decoded + frames it guesses are left.
  qint64 frames = -1;
  QRegularExpressionMatchIterator it = QRegularExpression(R"(> (\d+)\+\d+ )").globalMatch(*out);
  while (it.hasNext()) frames = it.next().captured(1).toLongLong();
  return frames;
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
