#pragma once
// The whole suite on simulated hardware: one CD drive with an audio disc for the CD
// player and the ripper, a CD writer, and simulated media players. Used by the window layout test and by the
// screenshot program.
#include "shell/Windows.h"

namespace suite_testing {

void installSimulatedHardware();
// Destroys every window, then puts back the hardware layers' defaults.
void removeSimulatedHardware();

// Every window the main window opens, in the order of its side bar and menus.
struct ToolEntry {
  shell::Win window;
  int page, item;  // its side-bar item; 0, 0 for a window the bar does not open
};
extern const ToolEntry kTools[15];

}  // namespace suite_testing
