#include "platform/mp3info/MpegStream.h"

#include "platform/mp3info/Id3v1.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cmath>

namespace platform::mp3info {

namespace {

// How far past a leading ID3v2 block the first frame is looked for: enough for padding
// and junk that taggers leave, small enough to read at once.
constexpr qint64 kSearchBytes = 64 * 1024;

quint32 be32(const QByteArray& b, qsizetype at) {
  return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(b.constData() + at));
}

// Where the Xing/Info header stands in a frame: behind the frame header, its checksum
// and the side information, whose size depends on the version and the channels.
int xingOffset(const MpegFrameHeader& h) {
  const bool mono = h.mode == ChannelMode::Mono;
  const int side = h.version == MpegVersion::Mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  return 4 + (h.crcProtected ? 2 : 0) + side;
}

struct Counted {
  FrameCountHeader kind = FrameCountHeader::None;
  qint64 frames = 0;
  qint64 bytes = 0;  // 0 when the header does not tell
};

// The frame-count header inside the first frame, when it has one with a frame count.
Counted countHeader(const QByteArray& frame, const MpegFrameHeader& h) {
  Counted c;
  if (h.layer != 3) return c;
  const int x = xingOffset(h);
  if (frame.size() >= x + 16 && (frame.mid(x, 4) == "Xing" || frame.mid(x, 4) == "Info")) {
    const quint32 flags = be32(frame, x + 4);
    if (!(flags & 1)) return c;  // no frame count: the header tells nothing usable here
    c.kind = frame.mid(x, 4) == "Xing" ? FrameCountHeader::Xing : FrameCountHeader::Info;
    c.frames = be32(frame, x + 8);
    if (flags & 2) c.bytes = be32(frame, x + 12);
  } else if (frame.size() >= 36 + 18 && frame.mid(36, 4) == "VBRI") {
    c.kind = FrameCountHeader::Vbri;
    c.bytes = be32(frame, 36 + 10);
    c.frames = be32(frame, 36 + 14);
  }
  if (c.frames <= 0) c = Counted{};
  return c;
}

}  // namespace

MpegStream readMpegStream(QIODevice& file, qint64 length) {
  MpegStream s;
  if (length <= 0 || !file.seek(0)) return s;
  const qint64 skip = std::min(id3v2Size(file.read(10)), length);
  if (!file.seek(skip)) return s;
  const QByteArray window = file.read(kSearchBytes);
  const std::optional<FoundFrame> first = findFirstFrame(window, length - skip);
  if (!first) return s;

  s.found = true;
  s.firstFrame = skip + first->offset;
  s.header = first->header;
  const MpegFrameHeader& h = s.header;

  // The audio ends before a tag at the end of the file.
  qint64 audioBytes = length - s.firstFrame;
  if (length - s.firstFrame >= kTagBytes && file.seek(length - kTagBytes) && isId3v1Block(file.read(kTagBytes)))
    audioBytes -= kTagBytes;

  const Counted c = countHeader(window.mid(first->offset, h.frameBytes()), h);
  s.countHeader = c.kind;
  if (c.kind != FrameCountHeader::None) {
    s.frames = c.frames;
    s.seconds = double(c.frames) * h.samplesPerFrame() / h.sampleRate;
    // A byte count beyond the file is not believed; the file's own size then tells.
    const qint64 bytes = c.bytes > 0 && c.bytes <= length - s.firstFrame ? c.bytes : audioBytes;
    s.bitRateKbps = c.kind == FrameCountHeader::Info
                        ? h.bitRateKbps
                        : static_cast<int>(std::lround(double(bytes) * 8 / s.seconds / 1000));
  } else {
    // A constant bit rate: the size at the first frame's rate.
    s.bitRateKbps = h.bitRateKbps;
    s.seconds = double(audioBytes) * 8 / (h.bitRateKbps * 1000.0);
    s.frames = std::llround(s.seconds * h.sampleRate / h.samplesPerFrame());
  }
  return s;
}

MpegStream readMpegStream(const QString& path) {
  // Only a regular file: a FIFO or a device would block the reader or never end.
  if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return readMpegStream(f, f.size());
}

}  // namespace platform::mp3info
