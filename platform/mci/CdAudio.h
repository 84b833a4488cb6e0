#pragma once
// The audio CD drives of the machine, as the cdaudio device of the MCI command strings
// drives them. Places on a disc are sectors (75 to a second) counted from the start of
// the first track; a device knows the disc's tracks, plays from a sector to the end of
// the disc's audio, pauses, stops, seeks and opens or closes the drive's door.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace platform::mci {

constexpr int kSectorsPerSecond = 75;

struct DiscTrack {
  int start = 0;   // first sector
  int length = 0;  // sectors
  bool audio = true;
  friend bool operator==(const DiscTrack&, const DiscTrack&) = default;
};

enum class CdMode { NotReady, Open, Stopped, Playing, Paused };

// One drive opened for its CD audio.
class CdAudioDevice {
 public:
  virtual ~CdAudioDevice() = default;
  // The disc's tracks in order; empty when no disc is in the drive or the door is open.
  virtual std::vector<DiscTrack> tracks() = 0;
  virtual CdMode mode() = 0;
  // The sector being played, or where playing would go on from.
  virtual int position() = 0;
  // Plays from the sector to the end of the disc's audio; false when it cannot.
  virtual bool play(int fromSector) = 0;
  virtual bool pause() = 0;
  // Stops; the position stays where playing stopped.
  virtual bool stop() = 0;
  // Stops at the sector.
  virtual bool seek(int sector) = 0;
  virtual bool setDoor(bool open) = 0;
};

class CdAudioBackend {
 public:
  virtual ~CdAudioBackend() = default;
  // The machine's CD drives, by the names a device is opened with.
  virtual QStringList drives() = 0;
  // nullptr when there is no such drive.
  virtual std::unique_ptr<CdAudioDevice> open(const QString& drive) = 0;
};

// The backend in force; libcdio and GStreamer unless another was installed. Installing
// one closes every device that the command strings opened.
CdAudioBackend& cdAudioBackend();
void setCdAudioBackend(std::unique_ptr<CdAudioBackend> backend);

// Where the sound of a disc image comes from: its own samples, or GStreamer's CD source
// as a drive's does (for an image that libcdio reads, a cue named like its one BIN file),
// so the drive's way can be tried where there is no drive.
enum class ImageSound { FromImage, ThroughCdSource };

// The real drives: the table of contents through libcdio, the sound through GStreamer's
// CD source into the audio output. The drive list is the given one, else the one
// DOVOZAD_CD_DEVICES names, else libcdio's list of CD devices. A disc image serves as a
// drive: its .cue file is the drive name, the image reader reads it (and the first read
// tells the user in a message box of what keeps it from being a whole disc), and its
// door commands do nothing.
std::unique_ptr<CdAudioBackend> makeCdioBackend(std::function<QStringList()> listDrives = {},
                                                ImageSound imageSound = ImageSound::FromImage);

// The track whose sectors hold the position (the last one at or after the disc's end);
// -1 for an empty disc.
int trackIndexAt(const std::vector<DiscTrack>& tracks, int sector);

}  // namespace platform::mci
