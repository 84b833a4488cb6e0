#pragma once
// The worker thread of a converter: a job that writes a temporary file in place of the
// target, which replaces the target only when the job succeeds (a stopped job counts as
// a success with what it wrote), then the end of the thread reported on the
// user-interface thread after the job's last frame.
#include "platform/AtomicFile.h"
#include "platform/mp3enc/FrameReporter.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace platform::mp3enc {

class ConversionThread {
 public:
  ConversionThread(QObject* context, std::function<void(std::int32_t)> onFrame, std::function<void()> onEnded);
  ~ConversionThread();

  // User-interface thread, before start: the temporary file for target.
  bool createOutput(const QString& target);
  // The job's output; the worker's alone while the job runs.
  QIODevice& output() { return *out_; }
  // requestStop asks the job to end soon; the job checks for it between frames.
  void start(std::function<bool()> job, std::function<void()> requestStop);
  // Waits for the worker and frees the output: at the end of the thread, or when the
  // owner goes after asking its job to stop.
  void finish();

  // The program's orderly end: the job is stopped and its output dropped, so the target
  // keeps what it held; returns once the worker has ended.
  void cancel();

  // Worker thread.
  void frameDone(std::int32_t frame) { reporter_.frameDone(frame); }
  // After the end of the thread: the output could not be written whole, so the target
  // kept what it held.
  bool outputFailed() const { return failed_; }
  // Before the job waits: the frame held back by the report interval is shown now.
  void flushFrames() { reporter_.flush(); }
  // User-interface thread: the frame last reported, -1 before the first of a job.
  std::int32_t lastReported() const { return reporter_.lastReported(); }

 private:
  FrameReporter reporter_;
  std::unique_ptr<AtomicFile> out_;
  std::atomic<bool> failed_{false};
  std::atomic<bool> cancelled_{false};
  std::function<void()> requestStop_;
  std::thread worker_;
};

// Cancels every conversion still running (user-interface thread).
void cancelRunningConversions();

}  // namespace platform::mp3enc
