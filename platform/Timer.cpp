/*
 * Runs a backend timer from two settings, enabled and interval; either setter applies both again.
 */
#include "platform/Timer.h"

#include "platform/Services.h"

namespace platform {

Timer::Timer(std::function<void()> tick) : onTimer(std::move(tick)) {
  backend_ = services().timers->create([this] {
    // Checked again at the tick itself, so one arriving after a stop does nothing.
    if (enabled_ && interval_ > 0 && onTimer) onTimer();
  });
}

Timer::~Timer() = default;

void Timer::setInterval(int ms) {
  interval_ = ms < 0 ? 0 : ms;
  apply();
}

void Timer::setEnabled(bool on) {
  enabled_ = on;
  apply();
}

void Timer::apply() {
  if (enabled_ && interval_ > 0) backend_->start(interval_);
  else backend_->stop();
}

}  // namespace platform
