/*
 * Finds the format and the sample data of a RIFF wave file by walking its chunks, and builds the
 * header for such a file. The path overload opens the file and hands it to the QFile overload,
 * which takes the format from "fmt " and stops at the first "data" chunk without reading the
 * samples. Numbers wider than a byte are little-endian in both directions.
 */
#include "platform/wave/WaveFile.h"

#include "platform/FileNames.h"

#include <QtEndian>
#include <algorithm>

namespace platform::wave {

namespace {

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatExtensible = 0xFFFE;

quint16 u16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }

}  // namespace

std::optional<WaveFormat> readWaveFormat(QFile& f) {
  if (!f.seek(0)) return std::nullopt;
  const QByteArray riff = f.read(12);
  if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") return std::nullopt;
  const qint64 size = f.size();
  WaveFormat w;
  bool haveFormat = false;
  qint64 at = 12;
  // A tail too short for an eight-byte chunk head ends the walk, and without a data chunk the
  // result is nullopt.
  while (at + 8 <= size) {
    if (!f.seek(at)) return std::nullopt;
    const QByteArray head = f.read(8);
    if (head.size() < 8) return std::nullopt;
    const QByteArray id = head.left(4);
    // Held in 64 bits, so adding a length near 4 GB to the position cannot overflow.
    const qint64 length = u32(head, 4);
    const qint64 body = at + 8;
    if (id == "fmt ") {
      // The cap bounds the read whatever length the chunk claims; the next chunk is found from
      // length, not from where this read stopped.
      const QByteArray fmt = f.read(std::min<qint64>(length, 40));
      if (fmt.size() < 16) return std::nullopt;
      quint16 tag = u16(fmt, 0);
      if (tag == kFormatExtensible && fmt.size() >= 26) tag = u16(fmt, 24);  // the sub-format's code
      w.channels = u16(fmt, 2);
      w.sampleRate = static_cast<int>(u32(fmt, 4));
      w.bitsPerSample = u16(fmt, 14);
      // Past this check a frame is 1 to 8 bytes, so the division by blockAlign() below never
      // divides by zero.
      const bool usable = tag == kFormatPcm && (w.channels == 1 || w.channels == 2) && w.sampleRate > 0 &&
                          (w.bitsPerSample == 8 || w.bitsPerSample == 16 || w.bitsPerSample == 24 ||
                           w.bitsPerSample == 32);
      if (!usable) return std::nullopt;
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return std::nullopt;
      // A data length past the end of the file (a recording cut short) reads what is there.
      const qint64 bytes = std::min(length, size - body);
      w.dataOffset = body;
      // Whole frames count: 1003 bytes of 16-bit stereo, 4 bytes a frame, give 250, and the last 3
      // bytes are dropped.
      w.frames = bytes / w.blockAlign();
      return w;
    }
    // Chunks start at even offsets, so an odd length is followed by a pad byte: a body at 20 with
    // length 5 puts the next chunk at 26.
    at = body + length + (length & 1);
  }
  return std::nullopt;
}

std::optional<WaveFormat> readWaveFormat(const QString& path) {
  QFile f;
  if (!openExistingFile(f, path, QIODevice::ReadOnly)) return std::nullopt;
  return readWaveFormat(f);
}

QByteArray waveHeader(int channels, int sampleRate, int bitsPerSample, quint32 dataBytes) {
  QByteArray h;
  auto u32 = [&h](quint32 v) {
    const quint32 le = qToLittleEndian(v);
    h.append(reinterpret_cast<const char*>(&le), 4);
  };
  auto u16 = [&h](quint16 v) {
    const quint16 le = qToLittleEndian(v);
    h.append(reinterpret_cast<const char*>(&le), 2);
  };
  const int block = channels * bitsPerSample / 8;
  h += "RIFF";
  // Counts what follows this field: 36 more header bytes and the samples, so 1000 bytes of samples
  // give 1036.
  u32(36 + dataBytes);
  h += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(static_cast<quint16>(channels));
  u32(static_cast<quint32>(sampleRate));
  u32(static_cast<quint32>(sampleRate * block));
  u16(static_cast<quint16>(block));
  u16(static_cast<quint16>(bitsPerSample));
  h += "data";
  u32(dataBytes);
  return h;
}

}  // namespace platform::wave
