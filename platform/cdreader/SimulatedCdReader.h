#pragma once
// A CD reader without hardware: scripted drives and discs, reads that advance on the
// window timers (the virtual clock in tests) and write silent wave files of the track's
// length, and a log of every tray and preview call.
#include "platform/cdreader/CdReader.h"
#include "platform/Timer.h"

#include <QStringList>

#include <vector>

namespace platform::cdreader {

struct SimulatedDrive {
  QString name;
  std::vector<std::int32_t> trackMs;  // the disc's tracks; empty: no disc
};

class SimulatedCdReader : public CdReader {
  Q_OBJECT
 public:
  SimulatedCdReader();

  std::int16_t Init() override;
  std::int16_t DriveCount() override;
  QString DriveName(std::int16_t drive) override;
  void SelectDrive(std::int16_t drive) override;
  std::int16_t TrackCount() override;
  std::int32_t TrackLength(std::int16_t track) override;
  std::int16_t ReadTrack(std::int16_t track, const QString& wavePath) override;
  void Stop() override;
  void Eject() override;
  void CloseTray() override;
  void Play(std::int16_t track, std::int32_t startMs, std::int32_t endMs) override;
  void StopPlaying() override;
  std::int16_t ReadResult() override { return lastResult_; }
  QStringList TakeDiscMessages() override;

  // The script.
  std::int16_t initResult = 0;
  std::vector<SimulatedDrive> drives;
  std::int16_t readResult = 0;  // when not 0, every read is refused with it
  int tickMs = 100;             // a read advances stepPermille every tickMs
  int stepPermille = 250;
  std::int16_t readOutcome = ReadDone;  // how every read that completes ends
  QStringList discMessages;             // what each drive selection has to say

  // What was asked: "select 1", "read 2 /path", "stop", "eject", "close", "play 3 0 -1",
  // "stopplay".
  QStringList log;
  bool reading() const { return readTimer_.enabled(); }
  int selectedDrive() const { return selected_; }

 private:
  const SimulatedDrive* drive() const;
  void tick();
  void finish();

  int selected_ = 0;
  Timer readTimer_;
  int position_ = 0;
  bool stopAsked_ = false;
  std::int32_t readMs_ = 0;
  QString readPath_;
  std::int16_t lastResult_ = ReadDone;
  QStringList pendingMessages_;
};

}  // namespace platform::cdreader
