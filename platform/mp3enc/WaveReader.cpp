#include "platform/mp3enc/WaveReader.h"

#include <QtEndian>

namespace platform::mp3enc {

namespace {

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatExtensible = 0xFFFE;

quint16 u16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }

std::optional<WaveFormat> parse(QFile& f) {
  const QByteArray riff = f.read(12);
  if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") return std::nullopt;
  const qint64 size = f.size();
  WaveFormat w;
  bool haveFormat = false;
  qint64 at = 12;
  while (at + 8 <= size) {
    if (!f.seek(at)) return std::nullopt;
    const QByteArray head = f.read(8);
    if (head.size() < 8) return std::nullopt;
    const QByteArray id = head.left(4);
    const qint64 length = u32(head, 4);
    const qint64 body = at + 8;
    if (id == "fmt ") {
      const QByteArray fmt = f.read(std::min<qint64>(length, 40));
      if (fmt.size() < 16) return std::nullopt;
      quint16 tag = u16(fmt, 0);
      if (tag == kFormatExtensible && fmt.size() >= 26) tag = u16(fmt, 24);  // the sub-format's code
      w.channels = u16(fmt, 2);
      w.sampleRate = static_cast<int>(u32(fmt, 4));
      w.bitsPerSample = u16(fmt, 14);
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
      w.frames = bytes / w.blockAlign();
      return w;
    }
    at = body + length + (length & 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<WaveFormat> readWaveFormat(const QString& path) {
  QFile f(path);
  if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
  return parse(f);
}

bool WaveReader::open(const QString& path) {
  file_.close();
  file_.setFileName(path);
  if (path.isEmpty() || !file_.open(QIODevice::ReadOnly)) return false;
  const std::optional<WaveFormat> w = parse(file_);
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
  const int n = got > 0 ? static_cast<int>(got / block) : 0;
  framesLeft_ = n < frames ? 0 : framesLeft_ - n;
  left.resize(n);
  right.resize(n);
  const int bytes = format_.bitsPerSample / 8;
  for (int i = 0; i < n; ++i) {
    for (int c = 0; c < format_.channels; ++c) {
      const unsigned char* s = raw_.data() + static_cast<size_t>(i) * block + c * bytes;
      std::uint32_t v = 0;
      if (bytes == 1) {
        v = static_cast<std::uint32_t>(s[0] ^ 0x80) << 24;  // 8-bit samples are unsigned
      } else {
        for (int k = 0; k < bytes; ++k) v |= static_cast<std::uint32_t>(s[k]) << (8 * (4 - bytes + k));
      }
      (c == 0 ? left : right)[i] = static_cast<int>(v);
    }
    if (format_.channels == 1) right[i] = left[i];
  }
  return n;
}

}  // namespace platform::mp3enc
