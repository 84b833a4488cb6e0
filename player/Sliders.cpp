// The skin's sliders: dragging a thumb along its track, the double-click resets of the
// balance and rate sliders, and what a new value of each slider does.
#include "platform/Numeric.h"
#include "player/Buttons.h"
#include "player/PlaybackText.h"
#include "player/Redaze.h"
#include "player/modCommon.h"
#include "player/skin/SkinEngine.h"
#include "player/skin/SkinLayout.h"

#include <algorithm>
#include <cmath>

namespace player {

namespace {

constexpr int kPosition = 1, kVolume = 2, kBalance = 3, kLevelBar = 4, kRate = 5;

// A track without travel cannot be dragged: its value would divide by zero.
bool draggable(const SliderDef& d) { return d.H > 0 || (d.H == 0 && d.W > 0); }

}  // namespace

void Redaze::iSlider_MouseDown(int Index, int X, int Y) {
  if (SlideFlag != 0) return;
  SkinEngine* skin = skinOf(*face_);
  if (!skin || Index < 1 || Index > kSliderCount) return;
  const SliderDef& d = skin->state().SliderDefs[Index];
  const PictureBox* thumb = skin->iSlider(Index);
  if (!thumb || !draggable(d)) return;
  if (sliderIsVertical(d)) {
    IY = Y;
    FY = thumb->y();
  } else {
    IX = X;
    FX = thumb->x();
    Timer1.setEnabled(false);
  }
  // A release without a move leaves the slider where it is.
  NewP = d.Value;
  SlideFlag = Index;
}

void Redaze::iSlider_MouseMove(int Index, int X, int Y) {
  if (SlideFlag <= 0 || Index != SlideFlag) return;
  SkinEngine* skin = skinOf(*face_);
  if (!skin) return;
  const SliderDef& d = skin->state().SliderDefs[Index];
  float v = 0;
  if (sliderIsVertical(d)) {
    const int p = std::clamp(Y - IY + FY, int(d.Y), d.Y + d.H);
    FY = p;
    v = 1.0f - static_cast<float>(p - d.Y) / d.H;
  } else {
    const int p = std::clamp(X - IX + FX, int(d.X), d.X + d.W);
    FX = p;
    v = static_cast<float>(p - d.X) / d.W;
  }
  NewP = v;
  SetSlider(Index, v);
  ApplySlider(Index, NewP);
}

void Redaze::iSlider_MouseUp(int Index) {
  // Only the release of the press that started a drag ends it.
  if (SlideFlag == 0 || Index != SlideFlag) return;
  if (Index == kPosition) PlayFrom(static_cast<long long>(std::floor(NewP * SongLen)));
  Timer1.setEnabled(true);
  SlideFlag = 0;
}

void Redaze::iSlider_DblClick(int Index) {
  if (Index == kBalance) {
    Balance = 0.5f;
    SetSlider(kBalance, 0.5f);
    ApplySlider(kBalance, Balance);
  } else if (Index == kRate) {
    ApplySlider(kRate, 0.5f);
  }
}

void Redaze::ApplySlider(int Index, float v) {
  switch (Index) {
    case kPosition: {
      const auto s = static_cast<long long>(std::floor(v * SongLen));
      setCaption(1, (TimeFlag != 0 ? "-" : "") + TimeText(s, false));
      SetDD(1, s);
      break;
    }
    case kVolume:
      SetVolume(v);
      setCaption(18, ' ' + QString::number(static_cast<int>(std::floor(v * 100))));
      SetSlider(kLevelBar, v);
      break;
    case kBalance:
      SetBalance(v);
      SetSlider(kBalance, v);
      break;
    case kRate:
      SetRate(v);
      SetSlider(kRate, v);
      break;
    default:
      break;
  }
}

}  // namespace player
