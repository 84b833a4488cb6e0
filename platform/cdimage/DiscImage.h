#pragma once
// A disc image read as a disc: a CUE sheet and the BINARY, MOTOROLA or WAVE files it
// names, with the table of contents of its tracks and the audio of any run of sectors.
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace platform::cdimage {

struct ImageTrack {
  int number = 0;          // the disc's own track number, as the cue numbers it
  bool audio = true;       // AUDIO (and CDG) tracks; MODE1, MODE2, CDI are data
  long long start = 0;     // first sector (INDEX 01) on the disc, counted like a drive's LSN
  long long sectors = 0;   // up to the next track's start, held to what the files hold
};

class DiscImage {  // cheap to copy (shared internals); reads are thread-safe
 public:
  // Parses and checks the cue sheet and every file it names without ever blocking: the
  // cue and each named file must be regular files. nullopt and *error ("<cue file>:
  // <reason>") when no disc can be made; tracks that cannot be served (an index past
  // its file's end, a file that is missing, a FIFO or device, an unreadable WAVE) are
  // left out and named in *warnings ("<cue file>: track 3 left out: ...").
  static std::optional<DiscImage> open(const QString& cuePath, QString* error, QStringList* warnings = nullptr);

  const std::vector<ImageTrack>& tracks() const;
  // The track the disc numbers n; nullptr when it has none.
  const ImageTrack* track(int number) const;

  // count sectors of audio from disc sector `sector`, 2352 bytes a sector of
  // little-endian 16-bit stereo samples (MOTOROLA files swapped, WAVE files from their
  // data chunk, gaps as silence); false with *error on a short read, a read error or a
  // sector that holds no audio.
  bool readAudio(long long sector, int count, char* out, QString* error = nullptr) const;

 private:
  struct Impl;
  std::shared_ptr<const Impl> d_;
};

}  // namespace platform::cdimage
