#pragma once
// The skin state of the player window: what a skin load writes and the displays, buttons,
// hotkeys and sliders read. Plain data; it lives as long as the window's variables do.
#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

namespace player {

// One bitmap-font display: where its font sits in the resource bitmap and how it formats.
struct DisplayDef {
  std::int16_t SrcX = 0;
  std::int16_t SrcY = 0;
  std::int16_t CharW = 0;
  std::int16_t CharH = 0;
  std::int16_t SepW = 0;
  std::int16_t Font = 0;
  std::int16_t Spacing = 0;
  std::int16_t Mode = 0;
};

// One slider: its track, its thumb image in the resource bitmap and its current value.
struct SliderDef {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  std::int16_t W = 0;  // travel of a horizontal slider
  std::int16_t H = 0;  // travel of a vertical slider; not 0 makes the slider vertical
  std::int16_t ThumbX = 0;
  std::int16_t ThumbY = 0;
  std::int16_t ThumbW = 0;
  std::int16_t ThumbH = 0;
  std::int16_t LastPos = 0;  // the thumb coordinate drawn last
  float Value = 0;           // 0..1, kept across skin loads
};

// A window size in twips.
struct TwipSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const TwipSize&) const = default;
};

constexpr int kButtonCount = 120;  // Btn 1..120; links are 101..120
constexpr int kLinkCount = 20;
constexpr int kTextFieldCount = 50;  // Lbl 1..50, a skin places 1..25
constexpr int kSkinTextFields = 25;
constexpr int kLightCount = 16;
constexpr int kDisplayCount = 6;
constexpr int kSliderCount = 5;
constexpr int kWorkBitmaps = 3;  // Pic 0..2

struct SkinState {
  // 0 normal, 1 alternate, 2 small.
  std::array<TwipSize, 3> WindowSizes{};
  std::array<QChar, kButtonCount + 1> ButtonKeys;
  std::array<std::int16_t, kButtonCount + 1> PressX{};
  std::array<std::int16_t, kButtonCount + 1> PressY{};
  std::array<QString, kLinkCount + 1> LinkTargets;
  std::array<DisplayDef, kDisplayCount + 1> DisplayDefs{};
  std::array<SliderDef, kSliderCount + 1> SliderDefs{};
  std::int16_t CoolFlag = 0;
  // 1-based start of the scrolling song name on display 6.
  std::int16_t ScrollStart = 1;
  // Folder (with its trailing "/") of the skin file opened last.
  QString LastSkinFolder;

  SkinState() { ButtonKeys.fill(QChar(' ')); }
};

}  // namespace player
