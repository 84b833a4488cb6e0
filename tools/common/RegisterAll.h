#pragma once

namespace tools {

// Registers every window of the suite with the main window's dispatch: the shell's own,
// the player's and each tool's.
void RegisterEveryWindow();

}  // namespace tools
