/*
 * Ties the Ripper form to its window id in the shell.
 */
#include "tools/ripper/Register.h"

#include "shell/Windows.h"
#include "tools/ripper/Ripper.h"

namespace tools {

void RegisterRipperWindows() { shell::registerWindow<ripper::Ripper>(shell::Win::Ripper); }

}  // namespace tools
