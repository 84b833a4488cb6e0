#include "platform/cdwriter/AudioTrack.h"

#include "platform/FileNames.h"
#include "platform/wave/WaveFile.h"

#include <QFile>
#include <QtEndian>

namespace platform::cdwriter {

namespace {

std::uint16_t u16At(const QByteArray& b, int at) { return qFromLittleEndian<std::uint16_t>(b.constData() + at); }
std::uint32_t u32At(const QByteArray& b, int at) { return qFromLittleEndian<std::uint32_t>(b.constData() + at); }

}  // namespace

WaveCheck readAudioTrack(const QString& path, AudioTrack& track) {
  QFile f;
  if (!openExistingFile(f, path, QIODevice::ReadOnly)) return WaveCheck::CannotRead;
  const QByteArray h = f.read(44);
  if (h.size() < 44) return WaveCheck::CannotRead;
  if (u16At(h, 22) != 2 || u32At(h, 24) != 44100 || u16At(h, 32) != 4 || u16At(h, 34) != 16)
    return WaveCheck::NotCdAudio;

  track.path = path;
  // Wide arithmetic: a RIFF size near 4 GB must not wrap to a short track.
  track.seconds = (std::int64_t(u32At(h, 4)) + 8) / kBytesPerSecond;
  // Samples come from the data chunk; a header the chunk walk cannot follow is taken as the
  // plain 44-byte one.
  std::int64_t offset = 44;
  std::int64_t size = f.size() - 44;
  if (const auto w = wave::readWaveFormat(f)) {
    offset = w->dataOffset;
    size = w->frames * w->blockAlign();
  }
  track.pcmOffset = offset;
  track.pcmBytes = std::max<std::int64_t>(0, std::min<std::int64_t>(size, f.size() - offset));
  return WaveCheck::Accepted;
}

std::int64_t trackSectors(const AudioTrack& track) {
  const std::int64_t sectors = (track.pcmBytes + kSectorBytes - 1) / kSectorBytes;
  return std::max<std::int64_t>(sectors, kMinTrackSectors);
}

}  // namespace platform::cdwriter
