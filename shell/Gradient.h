#pragma once
// The banded background gradients of the suite's windows: the painter, the 18 presets
// the user picks in the gradient changer, each window's default gradient and settings
// section, and the rule by which a window applies its stored preset when it loads.
//
// The bands are computed as plain data (rectangles in the window's own drawing units
// with their colours) and then painted into the window's persistent backing image, so
// a hidden window keeps its picture.
#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
class Form;
}

namespace shell {

// Start levels of red, green and blue, the level all three move toward, the height of
// one band and the band divisor. Levels above 255 are allowed; they are capped when a
// colour is formed. All are 16-bit, and the step arithmetic keeps 16-bit overflow.
struct Gradient {
  std::int16_t r = 0, g = 0, b = 0, target = 0, band = 1, div = 1;
  friend bool operator==(const Gradient&, const Gradient&) = default;
};

// The numbered presets: PresetTable[n - 1] is preset n (1 to 18).
extern const std::array<Gradient, 18> PresetTable;

// What a window draws in. The about box has a scale of its own, 0.9984438 units wide
// and 1.003329 high over its whole client area.
enum class DrawingUnits { Pixels, Twips, AboutBox };

// A window's drawing scale: how many of its units span its client area.
struct DrawingScale {
  double width = 0;
  double height = 0;
};
DrawingScale scaleFor(DrawingUnits units, QSize clientPixels);

// One window that paints a gradient.
struct WindowGradient {
  QString window;   // the window's name
  DrawingUnits units = DrawingUnits::Twips;
  QString section;  // where its stored preset lives; empty: it applies none
  std::optional<Gradient> defaultGradient;
};

// Every window that paints a gradient, with its units, section and default.
const std::vector<WindowGradient>& WindowGradients();
// The row of a window by name. A window not listed draws in twips and has neither a
// default nor a stored preset.
WindowGradient WindowGradientOf(const QString& windowName);

// One painted band: a rectangle in the window's units, both corners included, and its
// colour.
struct GradientBand {
  int left = 0, top = 0, right = 0, bottom = 0;
  int red = 0, green = 0, blue = 0;
  // The colour as the suite writes it: red + 256 * green + 65536 * blue.
  int colour() const { return red + 256 * green + 65536 * blue; }
  friend bool operator==(const GradientBand&, const GradientBand&) = default;
};

// The bands that PaintGradient draws on a window of this scale, top to bottom. A band
// whose position or colour cannot be formed is left out; the painter never fails.
std::vector<GradientBand> GradientBands(DrawingScale scale, std::int16_t R, std::int16_t G, std::int16_t B,
                                        std::int16_t Target, std::int16_t Band, std::int16_t StartY,
                                        std::int16_t EndY, std::int16_t Div);

// Fills the bands into an image whose whole area spans the scale (a window's client
// area, or a preview picture). Pixels keep what they held where no band falls.
void PaintBands(QImage& image, DrawingScale scale, const std::vector<GradientBand>& bands);

// The window's drawing scale from its units and client area; loads the window first.
DrawingScale ScaleOf(platform::Form& window);
// The window's scale height rounded to an integer, as callers pass it for EndY.
std::int16_t ScaleHeightRounded(platform::Form& window);

// Paints the gradient on the window's backing image and refreshes it. Redraw -1 keeps
// the picture as the window's persistent image; the window model keeps every picture
// that way, so 0 and any other value paint the same (every caller passes -1).
void PaintGradient(platform::Form& window, std::int16_t R, std::int16_t G, std::int16_t B, std::int16_t Target,
                   std::int16_t Band, std::int16_t StartY, std::int16_t EndY, std::int16_t Div,
                   std::int16_t Redraw = -1);
// The gradient over the whole window: StartY 0, EndY its scale height, Redraw -1.
void PaintGradient(platform::Form& window, const Gradient& gradient);

// The stored preset rule.
// The preset a stored text names: 1 to 18 for exactly "1" to "18", else 0 (so "05",
// "5.0", "19" and "abc" name none).
int PresetNumber(const QString& stored);
// Paints the window's default gradient, if it has one.
void PaintDefaultGradient(platform::Form& window);
// The window's stored preset text (empty when missing or when it has no section).
QString ReadGradientPreset(platform::Form& window);
// A valid stored text is written back to the window's section and its preset painted;
// anything else leaves the window as it is.
void ApplyGradientPreset(platform::Form& window, const QString& stored);
// What a window does at load: its default gradient, then its stored preset.
void ApplyGradientRule(platform::Form& window);

}  // namespace shell
