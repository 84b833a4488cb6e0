// The player's numbered commands, run by the skin's buttons and hotkeys, and the actions
// that live with them: the play modes, the A-B points, the volume steps and mute, the
// window sizes, open-and-play, the information box and the volume control program.
#include "platform/Numeric.h"
#include "platform/Services.h"
#include "platform/mci/SoundControls.h"
#include "player/Buttons.h"
#include "player/Redaze.h"
#include "player/modCommon.h"
#include "player/skin/SkinFace.h"

#include <algorithm>
#include <cmath>

namespace player {

// The cast tells a skinned face from a plain one, so callers must be ready for nullptr.
SkinEngine* skinOf(RedazeFace& face) {
  auto* skinned = dynamic_cast<SkinFace*>(&face);
  return skinned ? &skinned->engine() : nullptr;
}

// ButtonUp() and Form_KeyPress() pass the button's own index, so a button's number in the skin
// decides its command. Numbers without a case or range, such as 34 and 35, do nothing.
void Redaze::DoIt(int Index) {
  switch (Index) {
    case 1: unload(); break;
    case 2: Minimized(); break;
    case 3: ToggleSize(); break;
    case 4: ToggleSmall(); break;
    case 5: ShowPrefs(); break;
    case 6:
      if (SkinEngine* skin = skinOf(*face_)) skin->SelectSkin();
      break;
    case 7: VolumeDown(); break;
    case 8: VolumeUp(); break;
    case 9: ToggleMute(); break;
    case 10: StopIt(); break;
    case 11: PauseIt(); break;
    case 12: PlayIt(); break;
    case 13: OpenAndPlay(); break;
    case 14: PrevTrack(); break;
    case 15: nexttrack(); break;
    case 16: ShowTrackInfo(); break;
    case 17: PlRemoveSelected(); break;
    case 18: PlMoveEntry(1); break;
    case 19: PlMoveEntry(-1); break;
    case 20: PlClear(); break;
    case 21: PlLoad(); break;
    case 22: PlSave(); break;
    case 23:
      OpenMediaFile();
      PlAdd();
      break;
    case 24: AddFromDir(); break;
    case 25: ToggleIntro(); break;
    case 26: ToggleStopAfter(); break;
    case 27: ToggleRepeat(); break;
    case 28: ToggleShuffle(); break;
    case 29: ShowMixer(); break;
    case 30: SetRepeatA(); break;
    case 31: SetRepeatB(); break;
    case 32: Reverse(); break;
    case 33: Forward(); break;
    case 36: PlayPause(); break;
    default:
      // Links count from 1: command 103 loads LinkTargets[3].
      if (Index >= 101 && Index <= 110) {
        if (SkinEngine* skin = skinOf(*face_)) skin->LoadSkin(skin->state().LinkTargets[Index - 100], false);
      } else if (Index >= 111 && Index <= 120) {
        WebLink();
      }
      break;
  }
}

void Redaze::ToggleIntro() {
  Intro = !Intro;
  ShowLights();
}

void Redaze::ToggleStopAfter() {
  STP = !STP;
  ShowLights();
}

void Redaze::ToggleRepeat() {
  Repeat = !Repeat;
  ShowLights();
}

// Both flags flip together, so they keep whatever relation they had.
void Redaze::ToggleShuffle() {
  Random = !Random;
  Shuffle = !Shuffle;
  ShowLights();
}

// When the skin shows button 31 for point B, this sets A afresh on each press and drops B. Without
// that button, presses at 10, 25 and 40 seconds set A to 10, set B to 25 and then clear both. Zero
// stands for a point not set, so an A that rounds to 0 is simply set again by the next press.
void Redaze::SetRepeatA() {
  SkinEngine* skin = skinOf(*face_);
  const HotArea* b = skin ? skin->Btn(31) : nullptr;
  const bool hasButtonB = b && !b->isHidden();
  if (!hasButtonB && RptA > 0) {
    // One button cycles: A, then B, then off.
    if (RptB == 0) {
      SetRepeatB();
      return;
    }
    RptA = 0;
    RptB = 0;
  } else {
    RptA = static_cast<int>(platform::roundHalfEven(Elapsed));
    RptB = 0;
  }
  ShowLights();
}

void Redaze::SetRepeatB() {
  RptB = static_cast<int>(platform::roundHalfEven(Elapsed));
  ShowLights();
}

// n is in hundredths of the full range. A step while muted first brings the old level back and
// then applies n: muted at 40, a step of 5 ends at 45.
void Redaze::StepVolume(int n) {
  if (Mute) ToggleMute();
  const float level = std::clamp(GetVolume() + static_cast<float>(n) / 100.0f, 0.0f, 1.0f);
  SetSlider(2, level);
  ApplySlider(2, level);
}

void Redaze::ToggleMute() {
  if (Mute) {
    // Cleared before the step, because StepVolume() calls back here as long as Mute is set.
    Mute = false;
    StepVolume(muteLevel_);
  } else {
    // Kept in whole hundredths, rounded down, so a volume of 0.257 comes back as 0.25.
    muteLevel_ = static_cast<int>(std::floor(GetVolume() * 100));
    // The clamp turns this step into silence from any level. Mute is set only afterwards, or
    // StepVolume() would take the muting back at once.
    StepVolume(-100);
    Mute = true;
  }
}

namespace {

// Skin sizes are in twips: a width of 4500 at 15 twips a pixel gives 300 pixels. The check on the
// factors also prevents a division by zero.
void showSize(platform::FormWidget* w, const TwipSize& size, int twipX, int twipY) {
  if (w && twipX > 0 && twipY > 0) w->resize(size.width / twipX, size.height / twipY);
}

}  // namespace

// HFlag picks between window sizes 0 and 1. It flips even while the window is small; the choice
// then shows when ToggleSmall() leaves the small size.
void Redaze::ToggleSize() {
  HFlag = 1 - HFlag;
  SkinEngine* skin = skinOf(*face_);
  if (Small == 0 && skin) showSize(widgetIfLoaded(), skin->state().WindowSizes[HFlag], TwipX, TwipY);
}

void Redaze::ToggleSmall() {
  // Small still holds the state being left: 1 returns to the size HFlag picks, 0 goes to size 2,
  // the small one.
  if (SkinEngine* skin = skinOf(*face_))
    showSize(widgetIfLoaded(), skin->state().WindowSizes[Small == 1 ? HFlag : 2], TwipX, TwipY);
  Small = 1 - Small;
}

void Redaze::OpenAndPlay() {
  OpenMediaFile();
  // Tested before PlClear(), so that without a name the playlist is kept.
  if (AddName.isEmpty()) return;
  PlClear();
  PlAdd();
  TNum = 1;
  PlayIt();
}

void Redaze::ShowPrefs() {
  platform::msgBox(
      "Redaze, v2.4.0, Sep 21/1999\n\n"
      "The skinnable MP3 player of the Dovozad suite.\n"
      "Buttons, hotkeys and sliders come from the skin in use.",
      platform::mb::Information);
}

void Redaze::ShowMixer() {
  // No volume control installed is no error: the player goes on.
  platform::mci::StartVolumeControl();
}

void Redaze::Minimized() {
  // There may be no window yet, and then nothing happens.
  if (platform::FormWidget* w = widgetIfLoaded()) w->showMinimized();
}

}  // namespace player
