#pragma once
// The CD audio reader: lists the CD drives and the tracks of the disc in the chosen
// drive, reads one track into a wave file while it reports progress, opens and closes
// the tray, and plays a track as a preview.
//
// A read runs on a worker thread; ActPosition and ReadComplete arrive on the
// user-interface thread, never from inside a call. Every read that started (ReadTrack
// gave 0) ends with exactly one ReadComplete: when the track is done, when it was
// stopped, and when the disc could not be read further; ReadResult then says which.
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::cdreader {

// How a read that raised ReadComplete ended.
enum ReadOutcome : std::int16_t {
  ReadDone = 0,     // the wave file holds the track, or the part read up to Stop
  ReadFailed = 1,   // the disc could not be read; no file was written, an old one is kept
  WriteFailed = 2,  // the wave file could not be written; an old one is kept
};

class CdReader : public QObject {
  Q_OBJECT
 public:
  ~CdReader() override = default;

  // 0 when the reader could set itself up; anything else is a failure.
  virtual std::int16_t Init() = 0;
  // The drives found by Init.
  virtual std::int16_t DriveCount() = 0;
  // Display text of drive 1..DriveCount; empty for a drive it does not have.
  virtual QString DriveName(std::int16_t drive) = 0;
  // The drive the track calls work on; an unknown number leaves no drive selected.
  virtual void SelectDrive(std::int16_t drive) = 0;
  // Tracks of the disc in the selected drive; 0 without a drive or a readable disc.
  virtual std::int16_t TrackCount() = 0;
  // Length of track 1..TrackCount in milliseconds; 0 for a track it does not have.
  virtual std::int32_t TrackLength(std::int16_t track) = 0;
  // Starts reading an audio track into a 44.1 kHz 16-bit stereo wave file; 0 when the
  // read has started. A busy reader, an unknown or data track, or a file that cannot be
  // created is refused with a result other than 0 and raises no event.
  virtual std::int16_t ReadTrack(std::int16_t track, const QString& wavePath) = 0;
  // Asks a running read to end; its ReadComplete follows.
  virtual void Stop() = 0;
  virtual void Eject() = 0;
  virtual void CloseTray() = 0;
  // Plays a track of the selected drive as a preview from startMs to endMs (-1: to the
  // end of the track); an unknown track plays nothing.
  virtual void Play(std::int16_t track, std::int32_t startMs, std::int32_t endMs) = 0;
  virtual void StopPlaying() = 0;

  // The outcome of the last read that raised ReadComplete.
  virtual std::int16_t ReadResult() { return ReadDone; }
  // What the user should learn about the disc in the selected drive since it was
  // selected (a disc image that makes no disc, tracks of it left out), each text once:
  // asking again gives only what came since.
  virtual QStringList TakeDiscMessages() { return {}; }

 signals:
  // Progress of the current read in per mille, 0 to 1000.
  void ActPosition(int position);
  void ReadComplete();
};

// The reader a window gets when it is created. Tests install their own; an empty
// factory puts back the real reader over the system's drives.
using ReaderFactory = std::function<std::unique_ptr<CdReader>()>;
void setReaderFactory(ReaderFactory factory);
std::unique_ptr<CdReader> createReader();

}  // namespace platform::cdreader
