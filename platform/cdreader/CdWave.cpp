/*
 * Fixes the general wave header to stereo, 44.1 kHz, 16 bits.
 */
#include "platform/cdreader/CdWave.h"

#include "platform/wave/WaveFile.h"

namespace platform::cdreader {

QByteArray cdWaveHeader(std::uint32_t dataBytes) { return wave::waveHeader(2, 44100, 16, dataBytes); }

}  // namespace platform::cdreader
