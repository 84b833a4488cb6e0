/*
 * Writes the header with a data length of 0, appends samples while counting their bytes, then
 * rewrites the header with the total, so the output must be seekable.
 */
#include "platform/mp3dec/WaveWriter.h"

#include "platform/wave/WaveFile.h"

#include <QtEndian>
#include <limits>

namespace platform::mp3dec {

namespace {
// A RIFF file counts its length in 32 bits.
constexpr qint64 kMaxDataBytes = std::numeric_limits<quint32>::max() - 36;
}  // namespace

bool WaveWriter::start(QIODevice& out, int channels, int sampleRate) {
  out_ = &out;
  channels_ = channels;
  sampleRate_ = sampleRate;
  dataBytes_ = 0;
  const QByteArray h = wave::waveHeader(channels, sampleRate, 16, 0);
  return out.write(h) == h.size();
}

bool WaveWriter::write(const char* samples, qint64 bytes) {
  // Checked before writing, so the length plus 36 header bytes still fits in 32 bits: at most
  // 4294967259 bytes of samples.
  if (dataBytes_ + bytes > kMaxDataBytes) return false;
  if (out_->write(samples, bytes) != bytes) return false;
  dataBytes_ += bytes;
  return true;
}

bool WaveWriter::finish() {
  const QByteArray h = wave::waveHeader(channels_, sampleRate_, 16, static_cast<quint32>(dataBytes_));
  return out_->seek(0) && out_->write(h) == h.size();
}

}  // namespace platform::mp3dec
