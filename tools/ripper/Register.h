#pragma once

namespace tools {

// Makes the ripper the window that the main window opens as Ripper.
void RegisterRipperWindows();

}  // namespace tools
