#include "platform/cdreader/CdWave.h"

#include "platform/mp3dec/WaveWriter.h"

namespace platform::cdreader {

QByteArray cdWaveHeader(std::uint32_t dataBytes) { return mp3dec::waveHeader(2, 44100, 16, dataBytes); }

}  // namespace platform::cdreader
