/*
 * Installs the skin's face, then registers the player window, whose constructor calls makeFace.
 */
#include "player/Register.h"

#include "player/Redaze.h"
#include "player/skin/SkinFace.h"
#include "shell/Windows.h"

namespace player {

void RegisterPlayerWindows() {
  SkinFace::install();
  shell::registerWindow<Redaze>(shell::Win::Redaze);
}

}  // namespace player
