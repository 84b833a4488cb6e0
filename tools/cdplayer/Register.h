#pragma once

namespace tools {

// Registers the CD player, the wave and MIDI players, the video viewer and the
// RealAudio player, so that the main window opens them instead of stand-ins.
void RegisterMciWindows();

}  // namespace tools
