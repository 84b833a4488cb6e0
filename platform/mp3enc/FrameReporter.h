#pragma once
// Carries a worker thread's progress to the user-interface thread. The worker tells it
// each frame it finishes; the user-interface thread hears the latest frame at most once
// per display refresh, so a fast worker does not wake it thousands of times a second,
// and the last frame always arrives before the end of the thread.
#include <QObject>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

namespace platform::mp3enc {

class FrameReporter {
 public:
  // The shortest time between two reports: one refresh of a display.
  static constexpr std::chrono::milliseconds kInterval{20};

  // Reports go to context's thread, at most one per interval; they stop when context is
  // destroyed.
  FrameReporter(QObject* context, std::function<void(std::int32_t)> onFrame, std::function<void()> onEnded,
                std::chrono::milliseconds interval = kInterval);

  // Worker thread.
  void frameDone(std::int32_t frame);
  // Sends a frame held back by the interval now: the worker is about to wait.
  void flush();
  void threadEnded();

  // User-interface thread: the frame last handed to onFrame, -1 before the first.
  std::int32_t lastReported() const { return lastReported_; }
  // User-interface thread, before the worker starts.
  void restart();

 private:
  void post();
  void deliver();

  QObject* context_;
  std::function<void(std::int32_t)> onFrame_;
  std::function<void()> onEnded_;
  std::chrono::milliseconds interval_;
  std::atomic<std::int32_t> latest_{-1};
  std::atomic<bool> pending_{false};
  // The worker's own.
  std::chrono::steady_clock::time_point lastPost_{};
  bool posted_ = false;
  bool held_ = false;
  // The user-interface thread's own.
  std::int32_t lastReported_ = -1;
};

}  // namespace platform::mp3enc
