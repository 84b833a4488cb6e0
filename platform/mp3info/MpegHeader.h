#pragma once
// The four-byte frame header of an MPEG audio stream, and finding the first real frame
// of a file: past a leading ID3v2 block, and confirmed by the frame that follows, so
// that stray sync bits in junk or in a picture are not taken for audio.
#include <QByteArray>

#include <cstdint>
#include <optional>

namespace platform::mp3info {

enum class MpegVersion { Mpeg1, Mpeg2, Mpeg25 };

enum class ChannelMode { Stereo = 0, JointStereo = 1, DualChannel = 2, Mono = 3 };

struct MpegFrameHeader {
  MpegVersion version = MpegVersion::Mpeg1;
  int layer = 3;         // 1, 2 or 3
  int bitRateKbps = 0;   // 0 for a free-format stream
  int sampleRate = 0;    // in Hz
  bool crcProtected = false;
  bool padding = false;
  bool privateBit = false;
  ChannelMode mode = ChannelMode::Stereo;
  int modeExtension = 0;
  bool copyright = false;
  bool original = false;
  int emphasis = 0;  // 0 none, 1 50/15 microseconds, 2 reserved, 3 CCITT J.17

  // The raw indexes, as the header holds them.
  int bitRateIndex = 0;
  int sampleRateIndex = 0;

  int samplesPerFrame() const;
  // The frame's length in bytes, header included; 0 when it cannot be known (free format).
  int frameBytes() const;
};

// The header in these four bytes, or nullopt when they are not a valid MPEG audio header
// (no sync, a reserved version, layer or sample rate, or the forbidden bit-rate index).
std::optional<MpegFrameHeader> parseFrameHeader(const unsigned char* bytes);

// Whether two headers belong to one stream: the same version, layer and sample rate.
bool sameStream(const MpegFrameHeader& a, const MpegFrameHeader& b);

// The size of an ID3v2 block at the start of the data, footer included; 0 when none.
qint64 id3v2Size(const QByteArray& head);

struct FoundFrame {
  qint64 offset = 0;
  MpegFrameHeader header;
};

// The first frame in data (the first bytes of a file; fileSize its whole length). A
// candidate counts when the frame after it has a header of the same version, layer and
// sample rate, or when it ends exactly at the end of the data it was searched in.
std::optional<FoundFrame> findFirstFrame(const QByteArray& data, qint64 fileSize);

}  // namespace platform::mp3info
