#include "platform/cdwriter/AudioTrack.h"

#include <QFile>
#include <QtEndian>

namespace platform::cdwriter {

namespace {

std::uint16_t u16At(const QByteArray& b, int at) { return qFromLittleEndian<std::uint16_t>(b.constData() + at); }
std::uint32_t u32At(const QByteArray& b, int at) { return qFromLittleEndian<std::uint32_t>(b.constData() + at); }

// The data chunk's offset and size, walking the chunks after "RIFF....WAVE".
bool findDataChunk(QFile& f, std::int64_t& offset, std::int64_t& size) {
  std::int64_t at = 12;
  const std::int64_t end = f.size();
  while (at + 8 <= end) {
    if (!f.seek(at)) return false;
    const QByteArray head = f.read(8);
    if (head.size() < 8) return false;
    const std::int64_t chunk = u32At(head, 4);
    if (head.startsWith("data")) {
      offset = at + 8;
      size = chunk;
      return true;
    }
    at += 8 + chunk + (chunk & 1);
  }
  return false;
}

}  // namespace

WaveCheck readAudioTrack(const QString& path, AudioTrack& track) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return WaveCheck::CannotRead;
  const QByteArray h = f.read(44);
  if (h.size() < 44) return WaveCheck::CannotRead;
  if (u16At(h, 22) != 2 || u32At(h, 24) != 44100 || u16At(h, 32) != 4 || u16At(h, 34) != 16)
    return WaveCheck::NotCdAudio;

  track.path = path;
  // Wide arithmetic: a RIFF size near 4 GB must not wrap to a short track.
  track.seconds = (std::int64_t(u32At(h, 4)) + 8) / kBytesPerSecond;
  std::int64_t offset = 44;
  std::int64_t size = f.size() - 44;
  if (h.startsWith("RIFF") && h.mid(8, 4) == "WAVE") findDataChunk(f, offset, size);
  track.pcmOffset = offset;
  track.pcmBytes = std::max<std::int64_t>(0, std::min<std::int64_t>(size, f.size() - offset));
  return WaveCheck::Accepted;
}

std::int64_t trackSectors(const AudioTrack& track) {
  const std::int64_t sectors = (track.pcmBytes + kSectorBytes - 1) / kSectorBytes;
  return std::max<std::int64_t>(sectors, kMinTrackSectors);
}

}  // namespace platform::cdwriter
