#pragma once
// The wave files the CD reader writes: a 44-byte RIFF header for 44.1 kHz, 16-bit
// stereo PCM, followed by the samples in little-endian order.
#include <QByteArray>

#include <cstdint>

namespace platform::cdreader {

constexpr int kSectorBytes = 2352;      // one CD audio sector
constexpr int kSectorsPerSecond = 75;
constexpr int kWaveHeaderBytes = 44;

// The header for dataBytes of PCM.
QByteArray cdWaveHeader(std::uint32_t dataBytes);

// Milliseconds of a run of sectors, cut toward zero.
inline std::int32_t sectorsToMs(std::int64_t sectors) {
  return static_cast<std::int32_t>(sectors * 1000 / kSectorsPerSecond);
}

}  // namespace platform::cdreader
