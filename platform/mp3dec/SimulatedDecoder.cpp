/*
 * Plays a decoding run on a timer instead of a worker: decode() starts it, later ticks report
 * frames, and the last tick ends it. The four calls that return a result are counted or recorded
 * before the script is asked, and a scripted answer bypasses the state checks.
 */
#include "platform/mp3dec/SimulatedDecoder.h"

#include <algorithm>

namespace platform::mp3dec {

SimulatedDecoder::SimulatedDecoder() { thread_.onTimer = [this] { tick(); }; }

std::int16_t SimulatedDecoder::open(const QString& mp3Path, const QString& wavePath) {
  opens.emplace_back(mp3Path, wavePath);
  if (const auto r = script.next("open")) {
    // A scripted result still decides whether decode() finds a file opened.
    opened_ = *r == dec::Ok;
    return *r;
  }
  if (running_) return dec::Busy;
  opened_ = !mp3Path.isEmpty() && !wavePath.isEmpty() && mp3Path != wavePath;
  position_ = 0;
  if (opened_) return dec::Ok;
  return mp3Path.isEmpty() ? dec::CannotReadMp3 : dec::CannotWriteWave;
}

std::int16_t SimulatedDecoder::decode() {
  ++decodes;
  if (const auto r = script.next("decode")) return *r;
  if (running_) {
    if (!paused_) return dec::Busy;
    paused_ = false;
    return dec::Ok;
  }
  if (!opened_) return dec::NotOpened;
  running_ = true;
  paused_ = stopRequested_ = false;
  position_ = 0;
  lastReported_ = -1;
  thread_.setInterval(tickMs);
  thread_.setEnabled(true);
  return dec::Ok;
}

std::int16_t SimulatedDecoder::pause() {
  ++pauses;
  if (const auto r = script.next("pause")) return *r;
  if (!running_) return dec::NotDecoding;
  paused_ = !paused_;
  return dec::Ok;
}

std::int16_t SimulatedDecoder::stop() {
  ++stops;
  if (const auto r = script.next("stop")) return *r;
  if (!running_) return dec::NotDecoding;
  stopRequested_ = true;
  return dec::Ok;
}

void SimulatedDecoder::seek(std::int32_t frame, std::int32_t again) {
  seeks.emplace_back(frame, again);
  if (!opened_ || !running_ || frame == lastReported_) return;
  // The next tick reports the frame after this one: seek(40) leads to 41, and with 100 frames
  // seek(150) becomes 100, so the next tick ends the run.
  position_ = std::clamp<std::int32_t>(frame, 0, frames);
}

void SimulatedDecoder::tick() {
  // A stop gets through a pause, so a paused run can still end.
  if (paused_ && !stopRequested_) return;
  if (!stopRequested_ && position_ < frames) {
    raiseActFrame(++position_);
    return;
  }
  thread_.setEnabled(false);
  running_ = paused_ = false;
  position_ = 0;
  emit ThreadEnded();
}

}  // namespace platform::mp3dec
