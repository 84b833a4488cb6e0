// The skin's buttons: the hover look of their hot areas, the pressed image from press to
// release (the command runs on the release), the hotkeys and the design keys that show
// the skin's layout, and the two clickable text fields.
#include "player/Buttons.h"

#include "player/Redaze.h"
#include "player/skin/SkinEngine.h"

namespace player {

namespace {

constexpr int kDesignButtons = 50;     // hot areas the design keys show
constexpr int kDesignTextFields = 20;  // text fields the design keys show
constexpr int kHotkeyButtons = 40;     // buttons whose hotkeys are searched

constexpr int kEscape = 27;
constexpr int kShowLayout = 96;   // the grave accent
constexpr int kShowFrames = 126;  // the tilde

}  // namespace

void Redaze::Btn_MouseMove(int Index) {
  if (Index == LastIndex) return;
  SkinEngine* skin = skinOf(*face_);
  if (CoolFlag == 1 && skin) {
    if (HotArea* old = skin->Btn(LastIndex)) old->setBorderStyle(0);
    if (HotArea* b = skin->Btn(Index)) b->setBorderStyle(1);
  } else if (CoolFlag == 2) {
    ButtonDown(Index);
  }
  LastIndex = Index;
}

void Redaze::ButtonDown(int Index) {
  if (SkinEngine* skin = skinOf(*face_)) skin->showPressed(Index);
}

void Redaze::ButtonUp(int Index) {
  if (SkinEngine* skin = skinOf(*face_)) {
    skin->hidePressed();
    if (HotArea* b = skin->Btn(Index)) b->setBorderStyle(0);
  }
  DoIt(Index);
}

void Redaze::Form_KeyPress(int& KeyAscii) {
  SkinEngine* skin = skinOf(*face_);
  const int key = KeyAscii;
  KeyAscii = 0;
  if (key == kEscape || key == kShowLayout || key == kShowFrames) {
    if (!skin) return;
    for (int i = 1; i <= kDesignButtons; ++i) {
      HotArea* b = skin->Btn(i);
      if (!b) continue;
      if (key == kEscape) {
        b->setBackStyle(0);
        b->setBorderStyle(0);
      } else if (key == kShowLayout) {
        b->setBackStyle(1);
      } else {
        b->setBorderStyle(1);
      }
    }
    if (key == kShowFrames) return;
    for (int i = 1; i <= kDesignTextFields; ++i)
      if (TextField* l = skin->Lbl(i)) l->setBackStyle(key == kEscape ? 0 : 1);
    return;
  }
  if (!skin) return;
  // Stored hotkeys are compared as they stand: one stored in lower case is never typed.
  const QChar c = QChar(key).toUpper();
  const auto& keys = skin->state().ButtonKeys;
  for (int i = 1; i <= kHotkeyButtons; ++i) {
    const QChar k = keys[i];
    // An empty or blank hotkey field gives the button no hotkey.
    if (k.isNull() || k.isSpace()) continue;
    if (k == c) {
      DoIt(i);
      return;
    }
  }
}

void Redaze::Lbl_Click(int Index) {
  if (Index == 1) TimeFlag = ~TimeFlag;
  else if (Index == 2) ShowTrackInfo();
}

}  // namespace player
