#include "platform/mp3info/MpegStream.h"

#include "platform/BoundedFile.h"
#include "platform/mp3info/Id3v1.h"

#include <QFile>
#include <QtEndian>
#include <cmath>

namespace platform::mp3info {

namespace {

// How far past the ID3v2 blocks the first frame is looked for: enough for padding and
// junk that taggers leave, small enough to read at once.
constexpr qint64 kSearchBytes = 64 * 1024;
// What one read of the frame walk takes: large reads keep a long file cheap.
constexpr qint64 kWalkChunk = 1 << 20;

quint32 be32(const QByteArray& b, qsizetype at) {
  return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(b.constData() + at));
}

// Where the Xing/Info header stands in a frame: behind the frame header and the side
// information, whose size depends on the version and the channels. Encoders put it
// there whether or not the frame carries a checksum; a header behind the checksum is
// taken too.
int xingOffset(const MpegFrameHeader& h) {
  const bool mono = h.mode == ChannelMode::Mono;
  const int side = h.version == MpegVersion::Mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  return 4 + side;
}

struct Counted {
  FrameCountHeader kind = FrameCountHeader::None;
  bool headerFrame = false;  // a Xing/Info/VBRI header was there, with or without a count
  qint64 frames = 0;
  qint64 bytes = 0;  // 0 when the header does not tell
};

bool isXing(const QByteArray& frame, int at) {
  return frame.size() >= at + 16 && (frame.mid(at, 4) == "Xing" || frame.mid(at, 4) == "Info");
}

// The frame-count header inside the first frame.
Counted countHeader(const QByteArray& frame, const MpegFrameHeader& h) {
  Counted c;
  if (h.layer != 3) return c;
  int x = xingOffset(h);
  if (!isXing(frame, x) && h.crcProtected && isXing(frame, x + 2)) x += 2;
  if (isXing(frame, x)) {
    c.headerFrame = true;
    const quint32 flags = be32(frame, x + 4);
    if (!(flags & 1)) return c;  // no frame count: the frames must be counted
    c.kind = frame.mid(x, 4) == "Xing" ? FrameCountHeader::Xing : FrameCountHeader::Info;
    c.frames = be32(frame, x + 8);
    if (flags & 2) c.bytes = be32(frame, x + 12);
  } else if (frame.size() >= 36 + 18 && frame.mid(36, 4) == "VBRI") {
    c.headerFrame = true;
    c.kind = FrameCountHeader::Vbri;
    c.bytes = be32(frame, 36 + 10);
    c.frames = be32(frame, 36 + 14);
  }
  if (c.frames <= 0) c = Counted{FrameCountHeader::None, c.headerFrame};
  return c;
}

// Where the audio may begin: past every ID3v2 block in front. Small blocks are walked
// in one read; a large one (a cover) is jumped over. Taggers write one or two; the bound
// keeps a file made of nothing but tiny blocks from being read whole.
qint64 skipId3v2Blocks(QIODevice& file, qint64 length) {
  constexpr int kMostBlocks = 1024;
  constexpr qint64 kBlockRead = 4096;
  qint64 at = 0, bufferAt = 0;
  QByteArray buffer;
  for (int blocks = 0; blocks < kMostBlocks && at + 10 <= length; ++blocks) {
    if (at < bufferAt || at + 10 > bufferAt + buffer.size()) {
      if (!file.seek(at)) break;
      buffer = file.read(kBlockRead);
      bufferAt = at;
      if (buffer.size() < 10) break;
    }
    const qint64 size = id3v2Size(buffer.mid(at - bufferAt, 10));
    if (size == 0) break;
    at += size;
  }
  return std::min(at, length);
}

}  // namespace

MpegStream readMpegStream(QIODevice& file, qint64 length) {
  MpegStream s;
  if (length <= 0) return s;
  const qint64 skip = skipId3v2Blocks(file, length);
  if (!file.seek(skip)) return s;
  const QByteArray window = file.read(kSearchBytes);
  const std::optional<FoundFrame> first = findFirstFrame(window, length - skip);
  if (!first) return s;

  s.found = true;
  s.firstFrame = skip + first->offset;
  s.header = first->header;
  const MpegFrameHeader& h = s.header;

  // The audio ends before a tag at the end of the file.
  s.audioEnd = length;
  if (length - s.firstFrame >= kTagBytes && file.seek(length - kTagBytes) && isId3v1Block(file.read(kTagBytes)))
    s.audioEnd -= kTagBytes;
  const qint64 audioBytes = s.audioEnd - s.firstFrame;

  const Counted c = countHeader(window.mid(first->offset, h.frameBytes()), h);
  s.countHeader = c.kind;
  s.headerFrame = c.headerFrame;
  if (c.kind != FrameCountHeader::None) {
    s.frames = c.frames;
    s.seconds = double(c.frames) * h.samplesPerFrame() / h.sampleRate;
    // A byte count beyond the file is not believed; the file's own size then tells.
    const qint64 bytes = c.bytes > 0 && c.bytes <= length - s.firstFrame ? c.bytes : audioBytes;
    s.bitRateKbps = c.kind == FrameCountHeader::Info
                        ? h.bitRateKbps
                        : static_cast<int>(std::lround(double(bytes) * 8 / s.seconds / 1000));
  } else {
    // Until the frames are counted: the size at the first frame's rate.
    s.bitRateKbps = h.bitRateKbps;
    s.seconds = double(audioBytes) * 8 / (h.bitRateKbps * 1000.0);
    s.frames = std::llround(s.seconds * h.sampleRate / h.samplesPerFrame());
  }
  return s;
}

MpegStream readMpegStream(const QString& path) {
  QFile f;
  if (!openRegularFile(f, path)) return {};
  return readMpegStream(f, f.size());
}

std::optional<MpegStream> measureMpegStream(QIODevice& file, const MpegStream& first,
                                            const std::atomic<bool>* cancel) {
  if (!first.found) return first;
  const MpegFrameHeader& h0 = first.header;
  qint64 at = first.firstFrame + (first.headerFrame ? h0.frameBytes() : 0);
  const qint64 end = first.audioEnd;
  QByteArray buffer;
  qint64 bufferAt = at;
  qint64 frames = 0, bytes = 0;
  while (at + 4 <= end) {
    // Enough in hand for a frame header, or for the head of an ID3v2 block.
    if (at + std::min<qint64>(10, end - at) > bufferAt + buffer.size()) {
      if (cancel && cancel->load(std::memory_order_relaxed)) return std::nullopt;
      if (!file.seek(at)) return std::nullopt;
      buffer.resize(std::min(kWalkChunk, end - at));
      const qint64 n = file.read(buffer.data(), buffer.size());
      if (n < 0) return std::nullopt;
      buffer.resize(n);
      bufferAt = at;
      if (n < 4) break;  // the file became shorter
    }
    const qsizetype here = at - bufferAt;
    const std::optional<MpegFrameHeader> h =
        parseFrameHeader(reinterpret_cast<const unsigned char*>(buffer.constData()) + here);
    if (!h || !sameStream(*h, h0)) {
      // Files joined with their tags hold an ID3v2 block between frames; the stream goes
      // on behind it. Anything else ends the stream.
      const qint64 skip = id3v2Size(buffer.mid(here, 10));
      if (skip == 0) break;
      at += skip;
      continue;
    }
    const int size = h->frameBytes();
    if (size < 4 || at + size > end) break;  // free format, or cut off by the end
    ++frames;
    bytes += size;
    at += size;
  }
  MpegStream s = first;
  s.measured = true;
  if (frames == 0) return s;
  s.frames = frames;
  s.seconds = double(frames) * h0.samplesPerFrame() / h0.sampleRate;
  s.bitRateKbps = static_cast<int>(std::lround(double(bytes) * 8 / s.seconds / 1000));
  return s;
}

std::optional<MpegStream> measureMpegStream(const QString& path, const MpegStream& first,
                                            const std::atomic<bool>* cancel) {
  QFile f;
  if (!openRegularFile(f, path)) return std::nullopt;
  return measureMpegStream(f, first, cancel);
}

}  // namespace platform::mp3info
