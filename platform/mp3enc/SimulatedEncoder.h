#pragma once
// An encoder that encodes nothing, for tests and trials: it keeps the calls made to it,
// answers with the same results as the LAME encoder for the same order of calls (or
// with scripted ones), raises scripted errors, and plays its "thread" on the window
// timers: one frame per tick, then ThreadEnded.
#include "platform/Timer.h"
#include "platform/mp3enc/Mp3Encoder.h"
#include "platform/mp3enc/SimulatedScript.h"

#include <utility>
#include <vector>

namespace platform::mp3enc {

class SimulatedEncoder : public Encoder {
  Q_OBJECT
 public:
  SimulatedEncoder();

  void setBitRate(std::int32_t bitsPerSecond) override;
  std::int32_t bitRate() const override { return bitRate_; }
  std::int16_t open(const QString& wavePath, const QString& mp3Path) override;
  std::int16_t encode() override;
  std::int16_t stop() override;
  std::int32_t frameCount() const override { return opened_ ? frames : 0; }
  bool outputFailed() const override { return outputFails; }

  // The script.
  bool outputFails = false;  // the output file could not be written
  std::int32_t frames = 100;  // frames of any opened input
  int msPerFrame = 26;        // timer interval of the simulated thread
  // Results and errors by member: "bitrate", "open", "encode", "stop"; the errors are
  // raised as ControlError.
  SimulatedScript script;

  // What was asked.
  std::vector<std::int32_t> bitRatesSet;
  std::vector<std::pair<QString, QString>> opens;
  int encodes = 0;
  int stops = 0;

  bool running() const { return running_; }
  std::int32_t framesDone() const { return done_; }
  // Raise the events directly, as the thread would.
  void raiseActFrame(std::int32_t frame) { emit ActFrame(frame); }
  void raiseThreadEnded() { emit ThreadEnded(); }

 private:
  void tick();

  std::int32_t bitRate_ = 128000;
  bool opened_ = false;
  bool running_ = false;
  bool stopRequested_ = false;
  std::int32_t done_ = 0;
  Timer thread_;
};

}  // namespace platform::mp3enc
