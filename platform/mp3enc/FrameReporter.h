#pragma once
// Carries a worker thread's progress to the user-interface thread. The worker tells it
// each frame it finishes; the user-interface thread hears the latest frame, at most one
// report waiting at a time, so a fast worker does not flood the event queue, and the
// last frame always arrives before the end of the thread.
#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>

namespace platform::mp3enc {

class FrameReporter {
 public:
  // Reports go to context's thread; they stop when context is destroyed.
  FrameReporter(QObject* context, std::function<void(std::int32_t)> onFrame, std::function<void()> onEnded);

  // Worker thread.
  void frameDone(std::int32_t frame);
  void threadEnded();

  // User-interface thread: the frame last handed to onFrame, -1 before the first.
  std::int32_t lastReported() const { return lastReported_; }
  void restart() { lastReported_ = -1; }

 private:
  void deliver();

  QObject* context_;
  std::function<void(std::int32_t)> onFrame_;
  std::function<void()> onEnded_;
  std::atomic<std::int32_t> latest_{-1};
  std::atomic<bool> pending_{false};
  std::int32_t lastReported_ = -1;
};

}  // namespace platform::mp3enc
