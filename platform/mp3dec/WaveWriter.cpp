#include "platform/mp3dec/WaveWriter.h"

#include <QtEndian>
#include <limits>

namespace platform::mp3dec {

namespace {
// A RIFF file counts its length in 32 bits.
constexpr qint64 kMaxDataBytes = std::numeric_limits<quint32>::max() - 36;
}  // namespace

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

bool WaveWriter::start(QIODevice& out, int channels, int sampleRate) {
  out_ = &out;
  channels_ = channels;
  sampleRate_ = sampleRate;
  dataBytes_ = 0;
  const QByteArray h = waveHeader(channels, sampleRate, 16, 0);
  return out.write(h) == h.size();
}

bool WaveWriter::write(const char* samples, qint64 bytes) {
  if (dataBytes_ + bytes > kMaxDataBytes) return false;
  if (out_->write(samples, bytes) != bytes) return false;
  dataBytes_ += bytes;
  return true;
}

bool WaveWriter::finish() {
  const QByteArray h = waveHeader(channels_, sampleRate_, 16, static_cast<quint32>(dataBytes_));
  return out_->seek(0) && out_->write(h) == h.size();
}

}  // namespace platform::mp3dec
