#pragma once
// CUE sheets as disc images are described by them: the parse of the sheet's text, and
// the layout of its tracks on the disc once the size of every file it names is known.
// Both are pure, so the reader of outside files can be tried on any text; DiscImage
// does the file work around them.
#include "platform/cdimage/DiscImage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform::cdimage {

constexpr int kRawSector = 2352;  // one CD audio sector
constexpr int kFramesPerSecond = 75;

struct CueFile {
  enum class Type { Binary, Motorola, Wave, Other };
  QByteArray name;      // as the sheet spells it, not decoded
  QByteArray typeName;  // BINARY, WAVE, AIFF, ...
  Type type = Type::Binary;
  int line = 0;
};

struct CueIndex {
  int file = -1;  // into CueSheet::files; -1 when the track has no such index
  long long frame = 0;
};

struct CueTrack {
  int number = 0;
  bool audio = true;
  int sectorBytes = kRawSector;  // what one sector of this track takes in a BINARY file
  long long pregap = 0;          // silence before the track, in no file
  long long postgap = 0;         // silence after it
  CueIndex index0;
  CueIndex index1;
  int line = 0;
};

struct CueSheet {
  std::vector<CueFile> files;
  std::vector<CueTrack> tracks;
  // The track that was current when each FILE line came (-1 before the first TRACK):
  // a file's first bytes go on with that track until an INDEX of the file says otherwise.
  std::vector<int> trackBeforeFile;
};

// The sheet of text (UTF-8 byte order mark, CR LF or LF, keywords in any case); nullopt
// and *error ("line 7: ...") when it is no sheet a disc can be made of.
std::optional<CueSheet> parseCueSheet(const QByteArray& text, QString* error);

// What the image found in one named file.
struct FileContent {
  bool served = false;
  QString why;           // when not served: the reason, for the warnings
  long long offset = 0;  // where the sectors start (a WAVE file's data chunk)
  long long bytes = 0;   // how many bytes of sectors there are from offset
};

// One run of disc sectors, all of one kind.
struct Segment {
  enum class Kind { Audio, Silence, Data };
  Kind kind = Kind::Silence;
  long long discStart = 0;
  long long sectors = 0;
  int file = -1;             // Audio and Data: into CueSheet::files
  long long fileOffset = 0;  // of the first sector in that file
  int stride = kRawSector;   // bytes from one sector to the next in the file
  long long fileEnd = 0;     // bytes past this in the file are not there (a WAVE's last part sector)
};

struct DiscLayout {
  std::vector<ImageTrack> tracks;  // the tracks that can be served, in disc order
  std::vector<Segment> segments;   // contiguous from sector 0
  QStringList warnings;            // one per track left out
};

// Lays out the sheet over the files' contents (one per CueSheet::files entry).
DiscLayout layoutDisc(const CueSheet& sheet, const std::vector<FileContent>& files);

}  // namespace platform::cdimage
