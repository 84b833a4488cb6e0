#pragma once
// Disc images of audio CDs: one BIN file of raw 2352-byte sectors and the CUE sheet that
// names its tracks.
#include <QByteArray>
#include <QString>

#include <vector>

namespace platform::cdwriter {

struct CueTrack {
  long long firstSector = 0;  // in the BIN file
  bool preEmphasis = false;
};

// "mm:ss:ff" of a sector count, 75 frames to the second.
QString cueTime(long long sector);

// The CUE sheet of an audio image whose samples lie in binName beside it.
QByteArray cueSheet(const QString& binName, const std::vector<CueTrack>& tracks);

}  // namespace platform::cdwriter
