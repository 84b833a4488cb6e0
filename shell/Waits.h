#pragma once
// Waits that keep the windows answering: they pump pending messages while they wait.

namespace shell {

// Returns once seconds have passed on the monotonic clock, pumping messages meanwhile.
// 0 or less returns at once without pumping.
void PauseSeconds(float seconds);

// Pumps the pending messages n times; nothing for n of 0 or less.
void DoEventsTimes(int n);

}  // namespace shell
