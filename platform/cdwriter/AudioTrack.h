#pragma once
// A wave file as an audio track of a CD: the header checks the writer makes before it
// accepts a file, where the samples lie, and how many sectors the track takes.
#include <QString>

#include <cstdint>

namespace platform::cdwriter {

constexpr int kSectorBytes = 2352;
constexpr int kMinTrackSectors = 300;  // a CD track lasts at least 4 seconds
constexpr std::int64_t kBytesPerSecond = 176400;

struct AudioTrack {
  QString path;
  std::int64_t pcmOffset = 44;  // where the samples start in the file
  std::int64_t pcmBytes = 0;    // how many bytes of samples it holds
  std::int64_t seconds = 0;     // what it counts against the disc's length
  bool preEmphasis = false;
};

enum class WaveCheck { Accepted, CannotRead, NotCdAudio };

// Reads the 44-byte header of a wave file. Accepted only with 2 channels, 44100 samples
// per second, a block alignment of 4 and 16 bits per sample; nothing else of the
// header is judged. The length counted is the RIFF size plus 8, in whole seconds. The
// samples are taken from the data chunk when the file has one where a RIFF file puts
// it, else from byte 44 to the end.
WaveCheck readAudioTrack(const QString& path, AudioTrack& track);

// Sectors the track fills: its samples padded with silence to whole sectors, and to
// at least 4 seconds.
std::int64_t trackSectors(const AudioTrack& track);

}  // namespace platform::cdwriter
