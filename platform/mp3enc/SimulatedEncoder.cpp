/*
 * Plays an encoding on a timer, without reading or writing files. A scripted error is raised
 * before the call is recorded, whereas a scripted result is returned after it, so tests see only
 * the calls that got past the error.
 */
#include "platform/mp3enc/SimulatedEncoder.h"

namespace platform::mp3enc {

SimulatedEncoder::SimulatedEncoder() { thread_.onTimer = [this] { tick(); }; }

void SimulatedEncoder::setBitRate(std::int32_t bitsPerSecond) {
  script.raiseIfScripted<ControlError>("bitrate");
  // Recorded before the check, so refused rates are listed too.
  bitRatesSet.push_back(bitsPerSecond);
  if (!isMpegBitRate(bitsPerSecond)) throw ControlError("Invalid bit rate");
  bitRate_ = bitsPerSecond;
}

std::int16_t SimulatedEncoder::open(const QString& wavePath, const QString& mp3Path) {
  script.raiseIfScripted<ControlError>("open");
  opens.emplace_back(wavePath, mp3Path);
  if (const auto r = script.next("open")) {
    opened_ = *r == enc::Ok;
    return *r;
  }
  if (running_) return enc::Busy;
  opened_ = true;
  return enc::Ok;
}

std::int16_t SimulatedEncoder::encode() {
  script.raiseIfScripted<ControlError>("encode");
  ++encodes;
  if (const auto r = script.next("encode")) return *r;
  if (running_) return enc::Busy;
  if (!opened_) return enc::NotLoaded;
  running_ = true;
  stopRequested_ = false;
  done_ = 0;
  thread_.setInterval(msPerFrame);
  thread_.setEnabled(true);
  return enc::Ok;
}

std::int16_t SimulatedEncoder::stop() {
  script.raiseIfScripted<ControlError>("stop");
  ++stops;
  if (const auto r = script.next("stop")) return *r;
  if (!running_) return enc::NotEncoding;
  stopRequested_ = true;
  return enc::Ok;
}

void SimulatedEncoder::tick() {
  // With frames at 3, three ticks report 1, 2 and 3 and the fourth ends the run; after a stop the
  // next tick ends it.
  if (!stopRequested_ && done_ < frames) {
    emit ActFrame(++done_);
    return;
  }
  thread_.setEnabled(false);
  running_ = false;
  emit ThreadEnded();
}

}  // namespace platform::mp3enc
