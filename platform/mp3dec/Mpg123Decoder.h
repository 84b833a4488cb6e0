#pragma once
// The decoder over mpg123: frames are decoded on a worker thread into a temporary wave
// file that replaces the target when the decoding ends or is stopped. Decoding is
// gapless: the encoder's delay and padding that the file's header tells are cut off.
#include "platform/mp3dec/Mp3Decoder.h"
#include "platform/mp3enc/ConversionThread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

struct mpg123_handle_struct;

namespace platform::mp3dec {

class Mpg123Decoder : public Decoder {
  Q_OBJECT
 public:
  Mpg123Decoder();
  ~Mpg123Decoder() override;

  std::int16_t open(const QString& mp3Path, const QString& wavePath) override;
  std::int16_t decode() override;
  std::int16_t pause() override;
  std::int16_t stop() override;
  bool outputFailed() const override { return thread_.outputFailed(); }
  void seek(std::int32_t frame, std::int32_t again) override;
  std::int32_t frameCount() const override { return frames_; }
  float msPerFrame() const override { return msPerFrame_; }

 private:
  // Worker thread: decodes to the end or the stop; true when the wave file may replace
  // the old one.
  bool run(QIODevice& out);
  void threadFinished();
  void close();
  // A new handle on the opened MP3 file, with its format; nullptr when it cannot be read.
  mpg123_handle_struct* openHandle(long& rate, int& channels) const;

  // The handle is the worker's while a decoding runs and the user-interface thread's
  // otherwise.
  mpg123_handle_struct* mh_ = nullptr;
  bool used_ = false;     // a run has read from mh_
  bool counted_ = false;  // the file tells its frame count in a header of its own
  QString mp3Path_, wavePath_;
  int channels_ = 0, rate_ = 0;
  // Read on the user-interface thread; the worker corrects it after a scan or at the end.
  std::atomic<std::int32_t> frames_{0};
  float msPerFrame_ = 0;
  bool running_ = false;

  std::mutex lock_;
  std::condition_variable wake_;
  bool paused_ = false;  // under lock_
  std::atomic<bool> stopRequested_{false};
  std::atomic<std::int32_t> seekTarget_{-1};
  mp3enc::ConversionThread thread_;
};

}  // namespace platform::mp3dec
