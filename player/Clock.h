#pragma once
// The snooze count-down of the player's clock, in minutes; it lives as long as the
// program and starts at 0.
#include <cstdint>

namespace player {

std::int16_t& SnoozeCount();

}  // namespace player
