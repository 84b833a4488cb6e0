#pragma once
// CD drives without hardware: each drive holds a disc of scripted tracks and plays it on
// the services' monotonic clock, so on the tests' virtual clock the position moves
// exactly as the clock is advanced. A drive keeps its disc, door and place while no
// device has it open, as a real drive does.
#include "platform/mci/CdAudio.h"

#include <QtGlobal>
#include <map>

namespace platform::mci {

struct SimulatedDrive {
  std::vector<DiscTrack> disc;  // empty: no disc in the drive
  bool doorOpen = false;
  bool doorWorks = true;  // false: door commands fail, as on a drive without a motor
  CdMode mode = CdMode::Stopped;

  // The place on the disc now, and the state after any end of the disc that has passed.
  int position();
  void startPlaying(int from);
  // Playing stops where it is, pausing or stopping.
  void halt(CdMode next);
  // Stopped at the sector.
  void park(int sector);

 private:
  int base_ = 0;
  qint64 startMs_ = 0;
};

class SimulatedCdAudioBackend : public CdAudioBackend {
 public:
  QStringList drives() override { return driveList; }
  std::unique_ptr<CdAudioDevice> open(const QString& drive) override;

  // A disc of audio tracks of these lengths in seconds, one after another from sector 0.
  static std::vector<DiscTrack> discOf(const std::vector<int>& seconds);

  // The drive by name, made on first use (holding no disc).
  SimulatedDrive& drive(const QString& name);

  QStringList driveList;
  std::map<QString, SimulatedDrive> state;
};

}  // namespace platform::mci
