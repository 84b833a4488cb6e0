/*
 * Reads PCM frames in blocks and widens each sample to a full-scale 32-bit int. open() places the
 * file at the first sample and sets framesLeft_, which read() counts down, so bytes that follow
 * the sample data are never taken for sound.
 */
#include "platform/mp3enc/WaveReader.h"

#include "platform/FileNames.h"

#include <QtEndian>

namespace platform::mp3enc {

bool WaveReader::open(const QString& path) {
  file_.close();
  if (!openExistingFile(file_, path, QIODevice::ReadOnly)) return false;
  const std::optional<WaveFormat> w = wave::readWaveFormat(file_);
  if (!w || !file_.seek(w->dataOffset)) return false;
  format_ = *w;
  framesLeft_ = w->frames;
  return true;
}

int WaveReader::read(int maxFrames, std::vector<int>& left, std::vector<int>& right) {
  const int frames = static_cast<int>(std::min<qint64>(maxFrames, framesLeft_));
  const int block = format_.blockAlign();
  raw_.resize(static_cast<size_t>(frames) * block);
  const qint64 got = frames > 0 ? file_.read(reinterpret_cast<char*>(raw_.data()), qint64(raw_.size())) : 0;
  // An incomplete frame at the end is dropped. Any short read also ends the input, so later calls
  // return 0.
  const int n = got > 0 ? static_cast<int>(got / block) : 0;
  framesLeft_ = n < frames ? 0 : framesLeft_ - n;
  left.resize(n);
  right.resize(n);
  const int bytes = format_.bitsPerSample / 8;
  if (bytes == 2 && format_.channels == 2) {
    // The common case, without the general loop's tests on every sample.
    const unsigned char* s = raw_.data();
    for (int i = 0; i < n; ++i, s += 4) {
      // Little-endian bytes go to the top half: 34 12 (hex) becomes 0x12340000.
      left[i] = static_cast<int>(static_cast<std::uint32_t>(s[0]) << 16 | static_cast<std::uint32_t>(s[1]) << 24);
      right[i] = static_cast<int>(static_cast<std::uint32_t>(s[2]) << 16 | static_cast<std::uint32_t>(s[3]) << 24);
    }
    return n;
  }
  for (int i = 0; i < n; ++i) {
    for (int c = 0; c < format_.channels; ++c) {
      const unsigned char* s = raw_.data() + static_cast<size_t>(i) * block + c * bytes;
      std::uint32_t v = 0;
      if (bytes == 1) {
        // Flipping the top bit centres them on zero: 0x80 gives 0, 0xFF gives 0x7F000000.
        v = static_cast<std::uint32_t>(s[0] ^ 0x80) << 24;  // 8-bit samples are unsigned
      } else {
        // The last byte always lands in the top eight bits; three bytes shift by 8, 16 and 24.
        for (int k = 0; k < bytes; ++k) v |= static_cast<std::uint32_t>(s[k]) << (8 * (4 - bytes + k));
      }
      (c == 0 ? left : right)[i] = static_cast<int>(v);
    }
    if (format_.channels == 1) right[i] = left[i];
  }
  return n;
}

}  // namespace platform::mp3enc
