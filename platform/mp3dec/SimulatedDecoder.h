#pragma once
// A decoder that decodes nothing, for tests and trials: it keeps the calls made to it,
// answers with the same results as the mpg123 decoder for the same order of calls (or
// with scripted ones), and plays its "thread" on the window timers: one frame per tick,
// then ThreadEnded. Pause, stop and seek act on it as on the real one.
#include "platform/Timer.h"
#include "platform/mp3dec/Mp3Decoder.h"
#include "platform/mp3enc/SimulatedScript.h"

#include <utility>
#include <vector>

namespace platform::mp3dec {

class SimulatedDecoder : public Decoder {
  Q_OBJECT
 public:
  SimulatedDecoder();

  std::int16_t open(const QString& mp3Path, const QString& wavePath) override;
  std::int16_t decode() override;
  std::int16_t pause() override;
  std::int16_t stop() override;
  void seek(std::int32_t frame, std::int32_t again) override;
  std::int32_t frameCount() const override { return opened_ ? frames : 0; }
  float msPerFrame() const override { return opened_ ? ms : 0; }
  bool outputFailed() const override { return outputFails; }

  // The script.
  bool outputFails = false;  // the output file could not be written
  std::int32_t frames = 100;  // frames of any opened file
  float ms = 26.122f;         // length of one frame
  int tickMs = 26;            // timer interval of the simulated thread
  // Results by member: "open", "decode", "pause", "stop".
  mp3enc::SimulatedScript script;

  // What was asked.
  std::vector<std::pair<QString, QString>> opens;
  std::vector<std::pair<std::int32_t, std::int32_t>> seeks;
  int decodes = 0, pauses = 0, stops = 0;

  bool running() const { return running_; }
  bool paused() const { return paused_; }
  // The frames decoded so far (where the next frame comes from).
  std::int32_t position() const { return position_; }
  void raiseActFrame(std::int32_t frame) {
    lastReported_ = frame;
    emit ActFrame(frame);
  }
  void raiseThreadEnded() { emit ThreadEnded(); }

 private:
  void tick();

  bool opened_ = false;
  bool running_ = false, paused_ = false, stopRequested_ = false;
  std::int32_t position_ = 0;
  std::int32_t lastReported_ = -1;
  Timer thread_;
};

}  // namespace platform::mp3dec
