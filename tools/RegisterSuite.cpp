/*
 * Gathers the registration of the shell's, the player's and the tools' windows into one call, to
 * be made before such a window is first opened.
 */
#include "tools/RegisterSuite.h"

#include "player/Register.h"
#include "shell/ShellWindows.h"
#include "tools/cdplayer/Register.h"
#include "tools/mp3encoder/RegisterMp3Windows.h"
#include "tools/ripper/Register.h"
#include "tools/wave2cd/Register.h"

namespace tools {

void RegisterSuiteWindows() {
  shell::RegisterShellWindows();
  player::RegisterPlayerWindows();
  RegisterMciWindows();
  RegisterRipperWindows();
  RegisterWave2cdWindows();
  RegisterMp3Windows();
}

}  // namespace tools
