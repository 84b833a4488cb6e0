#pragma once
// Registers every window of the suite with the main window's dispatch: the shell's own,
// the player's and the tools'.
namespace tools {

void RegisterSuiteWindows();

}  // namespace tools
