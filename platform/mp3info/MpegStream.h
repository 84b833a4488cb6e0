#pragma once
// What an MPEG audio file holds, read the one way the player, the track-info window and
// the tag editor share: the first real frame (past a leading ID3v2 block, confirmed by
// the frame after it, searched for within a bounded window), and for a variable bit rate
// the Xing/Info or VBRI frame that tells the frame count and so the true average rate
// and length. Reading costs a few small reads, whatever the file's size.
#include "platform/mp3info/MpegHeader.h"

#include <QString>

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

  // A variable bit rate told by its header ("Info" marks a constant rate).
  bool variable() const { return countHeader == FrameCountHeader::Xing || countHeader == FrameCountHeader::Vbri; }
};

// The stream of a regular file; found is false for anything else (a missing file, a
// folder, a FIFO or device, a file without a confirmed frame).
MpegStream readMpegStream(const QString& path);
// The same over an open, seekable device of the given length.
MpegStream readMpegStream(QIODevice& file, qint64 length);

}  // namespace platform::mp3info
