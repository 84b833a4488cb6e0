#pragma once
// A window timer: ticks every interval milliseconds while enabled; an interval of 0
// stops it. Changing the interval or enabling it again restarts the countdown.
#include <functional>
#include <memory>

namespace platform {

class TimerBackend;

class Timer {
 public:
  explicit Timer(std::function<void()> onTimer = {});
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void setInterval(int ms);
  int interval() const { return interval_; }
  void setEnabled(bool on);
  bool enabled() const { return enabled_; }

  std::function<void()> onTimer;

 private:
  void apply();
  std::unique_ptr<TimerBackend> backend_;
  int interval_ = 0;
  bool enabled_ = false;
};

}  // namespace platform
