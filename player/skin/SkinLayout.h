#pragma once
// The arithmetic of placing a skin's elements: window placement, display widths, colours,
// fonts of text fields, thumb positions and the tooltip rule.
#include "player/skin/SkinState.h"

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>

namespace player {

// Where the window goes for a position mode: 1 top-left, 2 top-right, 3 bottom-right,
// 4 bottom-left, 5 centre, other values leave it; then it is kept on the screen. All in
// twips.
QPoint placeWindow(int mode, QPoint current, QSize window, QSize screen);

// The width of a display in pixels, from its mode and cell sizes (16-bit values), in 64
// bits so that no mode and size can overflow it.
long long displayWidth(long long mode, long long charW, long long sepW);

// red + green * 256 + blue * 65536 in 32-bit arithmetic; fails beyond its range.
std::int32_t skinColour(std::int32_t red, std::int32_t green, std::int32_t blue);
// The colour a colour number stands for (red in the low byte).
QColor colourOf(std::int32_t value);

// A font field: "name" or "name:styles" with the letters B, I and U in any case.
struct SkinFont {
  QString name;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const SkinFont&) const = default;
};
SkinFont parseFontField(const QString& field);

// Text field, slider, cover and playlist tooltips: a leading "~" hides the tooltip.
QString TipText(const QString& text);

// Where SetSlider puts a thumb: the left or top of a moving thumb, or the width or height
// of the level bar (slider 4).
int sliderCoordinate(int index, const SliderDef& d, double value);
bool sliderIsVertical(const SliderDef& d);

}  // namespace player
