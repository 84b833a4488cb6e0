#pragma once

namespace tools {

// Makes the wave-to-CD writer the window that the main window opens as wave2cd.
void RegisterWave2cdWindows();

}  // namespace tools
