#pragma once
// What an MPEG audio file holds, read the one way the player, the track-info window and
// the tag editor share: the first real frame (past every ID3v2 block in front, confirmed
// by the frame after it, searched for within a bounded window), and for a variable bit
// rate the Xing/Info or VBRI frame that tells the frame count and so the true average
// rate and length. Reading costs a few small reads, whatever the file's size.
//
// A stream that tells no frame count is first estimated at its first frame's rate; its
// true figures come from measureMpegStream, a walk over every frame header, which costs
// a read of the whole file and so is left to a worker (StreamScan.h).
#include "platform/mp3info/MpegHeader.h"

#include <QString>

#include <atomic>
#include <optional>

class QIODevice;

namespace platform::mp3info {

enum class FrameCountHeader { None, Xing, Info, Vbri };

struct MpegStream {
  bool found = false;     // false: no frame; every other field keeps its default
  qint64 firstFrame = 0;  // offset of the first frame in the file
  MpegFrameHeader header; // of the first frame
  FrameCountHeader countHeader = FrameCountHeader::None;
  qint64 frames = 0;      // audio frames: as the header tells, else estimated from the size
  int bitRateKbps = 0;    // the average for a counted stream, else the first frame's rate
  double seconds = 0;     // length of the audio
  qint64 audioEnd = 0;    // where the audio ends: before a tag at the end of the file
  bool headerFrame = false;  // the first frame holds a Xing/Info/VBRI header, no audio
  bool measured = false;  // frames, rate and length were counted by measureMpegStream

  // The figures are an estimate until the frames are counted.
  bool needsMeasuring() const { return found && countHeader == FrameCountHeader::None && !measured; }
  // A variable bit rate told by its header ("Info" marks a constant rate).
  bool variable() const { return countHeader == FrameCountHeader::Xing || countHeader == FrameCountHeader::Vbri; }
};

// The stream of a regular file; found is false for anything else (a missing file, a
// folder, a FIFO or device, a file without a confirmed frame).
MpegStream readMpegStream(const QString& path);
// The same over an open, seekable device of the given length.
MpegStream readMpegStream(QIODevice& file, qint64 length);

// The stream read first, with its frames counted: from the first audio frame, frame by
// frame, up to the first bytes that are no frame of the same stream (a tag, garbage, a
// frame cut off by the end). nullopt when cancel was set or the file cannot be read; a
// stream without a countable frame keeps its estimate.
std::optional<MpegStream> measureMpegStream(QIODevice& file, const MpegStream& first,
                                            const std::atomic<bool>* cancel = nullptr);
std::optional<MpegStream> measureMpegStream(const QString& path, const MpegStream& first,
                                            const std::atomic<bool>* cancel = nullptr);

}  // namespace platform::mp3info
