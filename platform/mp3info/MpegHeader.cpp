/*
 * Turns four header bytes into stream properties by table lookup and uses them to locate the first
 * real frame. The search starts behind an ID3v2 block, parses each possible sync position,
 * computes that frame's length and checks what stands right after it.
 */
#include "platform/mp3info/MpegHeader.h"

namespace platform::mp3info {

namespace {

// Bit rates in kbit/s by index 0..14; index 0 is free format.
constexpr int kRatesV1[3][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // layer III
};
constexpr int kRatesV2[2][15] = {
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},  // layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},       // layers II and III
};
// Rows follow the order of the MpegVersion enumerators, which parseFrameHeader casts to an index;
// the two must change together.
constexpr int kSampleRates[3][3] = {
    {44100, 48000, 32000},  // MPEG-1
    {22050, 24000, 16000},  // MPEG-2
    {11025, 12000, 8000},   // MPEG-2.5
};

}  // namespace

// Bit rate, padding and channel mode are left out because they may change from frame to frame
// within one stream.
bool sameStream(const MpegFrameHeader& a, const MpegFrameHeader& b) {
  return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

int MpegFrameHeader::samplesPerFrame() const {
  if (layer == 1) return 384;
  if (layer == 2) return 1152;
  return version == MpegVersion::Mpeg1 ? 1152 : 576;
}

int MpegFrameHeader::frameBytes() const {
  if (bitRateKbps == 0 || sampleRate == 0) return 0;
  const long long bits = static_cast<long long>(bitRateKbps) * 1000;
  const int pad = padding ? 1 : 0;
  if (layer == 1) return static_cast<int>((12 * bits / sampleRate + pad) * 4);
  return static_cast<int>(samplesPerFrame() / 8 * bits / sampleRate + pad);
}

// The caller must supply four readable bytes. FF FB 90 00 gives MPEG-1, layer III, no checksum,
// rate index 9 (128 kbit/s) and 44100 Hz.
std::optional<MpegFrameHeader> parseFrameHeader(const unsigned char* b) {
  if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return std::nullopt;
  const int versionBits = (b[1] >> 3) & 3;
  const int layerBits = (b[1] >> 1) & 3;
  const int rateIndex = b[2] >> 4;
  const int srIndex = (b[2] >> 2) & 3;
  // These rejections also keep the table lookups below in range: rate index 15, sample-rate index
  // 3 and layer bits 0 would all read past the arrays.
  if (versionBits == 1 || layerBits == 0 || rateIndex == 15 || srIndex == 3) return std::nullopt;

  MpegFrameHeader h;
  h.version = versionBits == 3 ? MpegVersion::Mpeg1 : versionBits == 2 ? MpegVersion::Mpeg2 : MpegVersion::Mpeg25;
  h.layer = 4 - layerBits;
  h.bitRateIndex = rateIndex;
  h.sampleRateIndex = srIndex;
  if (h.version == MpegVersion::Mpeg1) h.bitRateKbps = kRatesV1[h.layer - 1][rateIndex];
  else h.bitRateKbps = kRatesV2[h.layer == 1 ? 0 : 1][rateIndex];
  h.sampleRate = kSampleRates[static_cast<int>(h.version)][srIndex];
  // The bit is inverted: 0 means a checksum follows the header.
  h.crcProtected = (b[1] & 1) == 0;
  h.padding = (b[2] >> 1) & 1;
  h.privateBit = b[2] & 1;
  h.mode = static_cast<ChannelMode>(b[3] >> 6);
  h.modeExtension = (b[3] >> 4) & 3;
  h.copyright = (b[3] >> 3) & 1;
  h.original = (b[3] >> 2) & 1;
  h.emphasis = b[3] & 3;
  return h;
}

qint64 id3v2Size(const QByteArray& head) {
  if (head.size() < 10 || !head.startsWith("ID3")) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
  if (b[3] == 0xFF || b[4] == 0xFF) return 0;
  qint64 size = 0;
  for (int i = 6; i < 10; ++i) {
    if (b[i] & 0x80) return 0;  // not a sync-safe size: no ID3v2 block after all
    // Each byte carries seven bits, so 00 00 02 01 is 2 * 128 + 1 = 257, and the whole block takes
    // 267 bytes, or 277 with a footer.
    size = (size << 7) | b[i];
  }
  const bool footer = (b[5] & 0x10) != 0;
  return 10 + size + (footer ? 10 : 0);
}

std::optional<FoundFrame> findFirstFrame(const QByteArray& data, qint64 fileSize) {
  const auto* b = reinterpret_cast<const unsigned char*>(data.constData());
  const qint64 n = data.size();
  // A block larger than the data puts the start past the end, and the search then finds nothing.
  // An unconfirmed candidate moves the search on by one byte, not by its length, since a real
  // frame may begin inside it.
  for (qint64 at = id3v2Size(data); at + 4 <= n; ++at) {
    if (b[at] != 0xFF) continue;
    const std::optional<MpegFrameHeader> h = parseFrameHeader(b + at);
    if (!h) continue;
    const int length = h->frameBytes();
    if (length < 4) continue;  // free format: the next frame cannot be found to confirm it
    const qint64 next = at + length;
    bool confirmed = false;
    // fileSize must count from the start of data, as next does. The last frame of a file has no
    // successor, so the end or an ID3v1 tag confirms it.
    if (next == fileSize || data.mid(next, 3) == "TAG") {
      confirmed = true;
    } else if (next + 4 <= n) {
      const std::optional<MpegFrameHeader> h2 = parseFrameHeader(b + next);
      confirmed = h2 && sameStream(*h, *h2);
    } else {
      confirmed = n < fileSize;  // the next frame lies past what was read: take this one on trust
    }
    if (confirmed) return FoundFrame{at, *h};
  }
  return std::nullopt;
}

}  // namespace platform::mp3info
