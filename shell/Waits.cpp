/*
 * Waits by pumping messages, so windows keep responding.
 */
#include "shell/Waits.h"

#include "platform/Services.h"

namespace shell {

void PauseSeconds(float seconds) {
  auto& s = platform::services();
  const qint64 t0 = s.clock->monotonicMs();
  const double limitMs = static_cast<double>(seconds) * 1000.0;
  for (;;) {
    const qint64 elapsed = s.clock->monotonicMs() - t0;
    if (static_cast<double>(elapsed) >= limitMs) break;
    // The cast drops fractions; adding 1 avoids a zero wait, as when 0.1f leaves a tiny remainder
    // at 100 ms.
    s.pump->pumpWait(static_cast<int>(limitMs - static_cast<double>(elapsed)) + 1);
  }
}

void DoEventsTimes(int n) {
  for (int i = 0; i < n; ++i) platform::services().pump->pumpOnce();
}

}  // namespace shell
