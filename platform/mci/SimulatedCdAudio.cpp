/*
 * Plays scripted CD discs by arithmetic on the services' clock: no timer runs, and a drive works
 * out its place when it is asked. A device checks the door and the disc and then changes the drive
 * it refers to, so devices opened on the same name share one state. The end of the disc takes
 * effect only when position() is next called during play.
 */
#include "platform/mci/SimulatedCdAudio.h"

#include "platform/Services.h"

namespace platform::mci {

namespace {

qint64 nowMs() { return platform::services().clock->monotonicMs(); }

int discEnd(const std::vector<DiscTrack>& disc) { return disc.empty() ? 0 : disc.back().start + disc.back().length; }

class SimulatedDevice : public CdAudioDevice {
 public:
  explicit SimulatedDevice(SimulatedDrive& drive) : d_(drive) {}

  std::vector<DiscTrack> tracks() override { return d_.doorOpen ? std::vector<DiscTrack>{} : d_.disc; }
  CdMode mode() override {
    if (d_.doorOpen) return CdMode::Open;
    if (d_.disc.empty()) return CdMode::NotReady;
    d_.position();  // lets a disc that has played to its end stop
    return d_.mode;
  }
  int position() override { return d_.position(); }
  bool play(int from) override {
    if (tracks().empty()) return false;
    const int index = trackIndexAt(d_.disc, from);
    if (!d_.disc[std::size_t(index)].audio) return false;
    d_.startPlaying(from);
    return true;
  }
  bool pause() override {
    if (tracks().empty()) return false;
    // Asking mode() and not the stored field matters: a disc that has already run out becomes
    // Stopped here and is not turned into a paused one.
    if (mode() == CdMode::Playing) d_.halt(CdMode::Paused);
    return true;
  }
  bool stop() override {
    if (d_.mode == CdMode::Playing || d_.mode == CdMode::Paused) d_.halt(CdMode::Stopped);
    return true;
  }
  bool seek(int sector) override {
    if (tracks().empty()) return false;
    d_.park(sector);
    return true;
  }
  bool setDoor(bool open) override {
    if (!d_.doorWorks) return false;
    // Opening ends any play and goes back to sector 0; closing changes only the door flag.
    if (open) d_.park(0);
    d_.doorOpen = open;
    return true;
  }

 private:
  // Refers into the backend's map, whose entries stay in place as drives are added; the backend
  // must outlive its devices.
  SimulatedDrive& d_;
};

}  // namespace

int SimulatedDrive::position() {
  if (mode != CdMode::Playing) return base_;
  // Multiplying before dividing keeps part seconds: 500 ms counts as half of kSectorsPerSecond,
  // not as 0.
  const int now = base_ + int((nowMs() - startMs_) * kSectorsPerSecond / 1000);
  if (now >= discEnd(disc)) {
    // Played to the end: stopped at the start of the disc.
    base_ = disc.empty() ? 0 : disc.front().start;
    mode = CdMode::Stopped;
    return base_;
  }
  return now;
}

void SimulatedDrive::startPlaying(int from) {
  base_ = std::max(0, from);
  startMs_ = nowMs();
  mode = CdMode::Playing;
}

void SimulatedDrive::park(int sector) {
  base_ = std::max(0, sector);
  mode = CdMode::Stopped;
}

void SimulatedDrive::halt(CdMode next) {
  // The place must be read while mode is still Playing; after the change position() would return
  // the old base_ and lose what was played.
  base_ = position();
  mode = next;
}

std::unique_ptr<CdAudioDevice> SimulatedCdAudioBackend::open(const QString& name) {
  if (!driveList.contains(name)) return nullptr;
  return std::make_unique<SimulatedDevice>(drive(name));
}

std::vector<DiscTrack> SimulatedCdAudioBackend::discOf(const std::vector<int>& seconds) {
  std::vector<DiscTrack> disc;
  int start = 0;
  for (int s : seconds) {
    // Each track starts where the one before ends: lengths 10 and 20 give starts 0 and 10 *
    // kSectorsPerSecond.
    disc.push_back({start, s * kSectorsPerSecond, true});
    start += s * kSectorsPerSecond;
  }
  return disc;
}

SimulatedDrive& SimulatedCdAudioBackend::drive(const QString& name) { return state[name]; }

}  // namespace platform::mci
