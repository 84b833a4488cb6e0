#pragma once
// Makes the player window reachable from the main window's dispatch.

namespace player {

void RegisterPlayerWindows();

}  // namespace player
