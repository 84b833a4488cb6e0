#pragma once
// The skin engine behind the player's face, for the commands, buttons and sliders that
// work on the skin's elements and state.
#include "player/RedazeFace.h"

namespace player {

class SkinEngine;

// The engine of a skinned face; nullptr for a face without a skin.
SkinEngine* skinOf(RedazeFace& face);

}  // namespace player
