/*
 * Ties the wave2cd form to its window id in the shell.
 */
#include "tools/wave2cd/Register.h"

#include "shell/Windows.h"
#include "tools/wave2cd/wave2cd.h"

namespace tools {

void RegisterWave2cdWindows() { shell::registerWindow<wave2cd::wave2cd>(shell::Win::wave2cd); }

}  // namespace tools
