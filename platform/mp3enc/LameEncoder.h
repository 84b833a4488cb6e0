#pragma once
// The encoder over LAME: the wave file is read and encoded on a worker thread into a
// temporary file that replaces the MP3 file when the encoding ends.
#include "platform/mp3enc/ConversionThread.h"
#include "platform/mp3enc/Mp3Encoder.h"
#include "platform/mp3enc/WaveReader.h"

#include <atomic>

struct lame_global_struct;

namespace platform::mp3enc {

class LameEncoder : public Encoder {
  Q_OBJECT
 public:
  LameEncoder();
  ~LameEncoder() override;

  void setBitRate(std::int32_t bitsPerSecond) override;
  std::int32_t bitRate() const override { return bitRate_; }
  std::int16_t open(const QString& wavePath, const QString& mp3Path) override;
  std::int16_t encode() override;
  std::int16_t stop() override;
  bool outputFailed() const override { return thread_.outputFailed(); }
  std::int32_t frameCount() const override { return frames_.load(); }

 private:
  // Worker thread: encodes the whole input; true when the MP3 file may replace the old one.
  bool run(QIODevice& out);
  void threadFinished();
  void release();

  std::int32_t bitRate_ = 128000;
  QString wavePath_, mp3Path_;
  WaveFormat format_;
  bool loaded_ = false;
  bool running_ = false;
  std::atomic<bool> stopRequested_{false};
  std::atomic<std::int32_t> frames_{0};
  // Made and freed on the user-interface thread, used only by the worker in between.
  lame_global_struct* lame_ = nullptr;
  std::unique_ptr<WaveReader> reader_;
  ConversionThread thread_;
};

}  // namespace platform::mp3enc
