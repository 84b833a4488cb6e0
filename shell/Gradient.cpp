/*
 * Turns a start colour, one target level and a band height into horizontal colour bands and paints
 * them on a window's canvas. GradientBands computes the bands in the window's own drawing units,
 * and PaintBands maps them to pixels, so the same preset looks different on a window measured in
 * pixels and on one measured in twips. A table keyed by window name supplies the units, the
 * settings section and the default gradient. ApplyGradientRule ties it together: it paints the
 * default first, then the stored preset over it.
 */
#include "shell/Gradient.h"

#include "platform/Form.h"
#include "platform/Look.h"
#include "platform/Numeric.h"
#include "shell/Settings.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace shell {

// Order of a row: red, green, blue, target, band, divisor. The one target serves all three
// channels, so a fade ends in a grey. Values above 255 are allowed: row 16 starts red at 426,
// which paints as 255 until the falling level drops below that. Stored settings refer to rows by
// number, so reordering them changes what users see.
const std::array<Gradient, 18> PresetTable = {{
    {3, 193, 207, 180, 50, 2},
    {150, 251, 232, 0, 50, 1},
    {179, 136, 147, 0, 50, 1},
    {219, 201, 95, 245, 50, 1},
    {0, 0, 0, 175, 50, 1},
    {11, 105, 219, 404, 50, 1},
    {95, 0, 255, 178, 192, 1},
    {0, 255, 0, 0, 50, 1},
    {100, 100, 100, 245, 50, 1},
    {181, 40, 171, 52, 255, 1},
    {255, 0, 205, 0, 50, 1},
    {255, 120, 0, 341, 102, 1},
    {201, 95, 245, 222, 45, 1},
    {255, 0, 255, 0, 50, 1},
    {255, 0, 0, 0, 50, 1},
    {426, 512, 275, 0, 32, 1},
    {255, 255, 0, 0, 50, 1},
    {0, 133, 255, 0, 23, 1},
}};

DrawingScale scaleFor(DrawingUnits units, QSize clientPixels) {
  switch (units) {
    case DrawingUnits::Pixels: return {double(clientPixels.width()), double(clientPixels.height())};
    case DrawingUnits::Twips:
      return {double(clientPixels.width()) * platform::kTwipsPerPixel,
              double(clientPixels.height()) * platform::kTwipsPerPixel};
    // Fixed units whatever the window's size. The height rounds to 1, so the default band of 231
    // fills the window with its start colour alone.
    case DrawingUnits::AboutBox: return {0.9984438, 1.003329};
  }
  return {};
}

const std::vector<WindowGradient>& WindowGradients() {
  using U = DrawingUnits;
  // Built on the first call and kept, so the returned reference stays valid. An empty section
  // means the window has no stored preset; nullopt means it has no default.
  static const std::vector<WindowGradient> rows = {
      {"Main", U::Pixels, "MainFormGradientSettings", Gradient{0, 133, 255, 0, 23, 1}},
      {"frmInfo", U::Pixels, "InfoGradientSettings", Gradient{0, 133, 255, 0, 23, 1}},
      {"frmTip", U::Twips, "TipFormGradientSettings", Gradient{0, 0, 0, 255, 50, 1}},
      {"Links", U::Twips, "LinksFormGradientSettings", Gradient{108, 255, 207, 0, 50, 1}},
      {"Mp3info", U::Twips, "MP3IDFormGradientSettings", Gradient{255, 255, 0, 255, 50, 9}},
      {"midi", U::Twips, "MidiFormGradientSettings", Gradient{3, 193, 207, 180, 17, 1}},
      {"WavePlayer", U::Twips, "WaveFormGradientSettings", Gradient{255, 0, 0, 164, 50, 1}},
      {"Ripper", U::Twips, "RipperFormGradientSettings", std::nullopt},
      {"MP32Wave", U::Twips, "MP32WaveFormGradientSettings", std::nullopt},
      {"mp3encoder", U::Twips, "MP3EncoderFormGradientSettings", std::nullopt},
      {"frmAboutbox", U::AboutBox, "", Gradient{201, 95, 245, 222, 231, 1}},
      {"CC00", U::Twips, "", Gradient{50, 50, 50, 175, 50, 1}},
  };
  return rows;
}

WindowGradient WindowGradientOf(const QString& windowName) {
  // The comparison is case-sensitive. An unlisted window still gets twips as its units, but
  // neither a default nor a stored preset.
  for (const WindowGradient& w : WindowGradients())
    if (w.window == windowName) return w;
  return WindowGradient{windowName, DrawingUnits::Twips, QString(), std::nullopt};
}

namespace {

// True when wrapping to 16 bits changes nothing, that is for -32768 to 32767.
bool fits16(long long v) { return platform::wrap16(v) == v; }

// A whole number from the drawing scale, as a 16-bit variable receives it: a value that
// does not fit leaves the variable at 0.
std::int16_t round16(double v) {
  const long long r = platform::roundHalfEven(v);
  return fits16(r) ? static_cast<std::int16_t>(r) : 0;
}

// A level becomes a colour channel: rounded, capped at 255. A level that is negative
// or beyond 16 bits forms no colour.
std::optional<int> channel(float level) {
  const long long v = platform::roundHalfEven(level);
  if (v < 0 || !fits16(v)) return std::nullopt;
  return static_cast<int>(std::min<long long>(v, 255));
}

}  // namespace

std::vector<GradientBand> GradientBands(DrawingScale scale, std::int16_t R, std::int16_t G, std::int16_t B,
                                        std::int16_t Target, std::int16_t Band, std::int16_t StartY,
                                        std::int16_t EndY, std::int16_t Div) {
  std::vector<GradientBand> bands;
  // A band height of 0 or less would never reach the end; no caller passes one.
  if (Band <= 0) return bands;

  const std::int16_t sh = round16(scale.height);
  const std::int16_t sw = round16(scale.width);

  // The step of a channel whose difference or product leaves 16 bits stays 0, so that
  // channel keeps its start level over the whole window; so does a division by 0.
  const std::int16_t start[3] = {R, G, B};
  float step[3] = {0, 0, 0};
  for (int c = 0; c < 3; ++c) {
    const long long diff = static_cast<long long>(Target) - start[c];
    // Preset 10 shows this: red goes from 181 to 52 in bands of 255, and -129 * 255 = -32895 is
    // below -32768, so red stays 181. Green, with 12 * 255 = 3060, does change.
    if (!fits16(diff)) continue;
    const long long product = diff * Band;
    if (!fits16(product) || sh == 0) continue;
    step[c] = static_cast<float>(product) / static_cast<float>(sh);
  }

  float level[3] = {float(R), float(G), float(B)};
  const bool hasDepth = Div != 0 && !(Div == -1 && Band == -32768);
  // Integer division: a band of 50 with divisor 1 reaches the start of the next band, with divisor
  // 2 it is 25 deep and leaves a gap showing what was there before. With divisor 0 no band is
  // produced.
  const long long depth = hasDepth ? Band / Div : 0;
  // y is wider than 16 bits, so stepping past 32767 ends the loop instead of wrapping to a
  // negative value. A band may still start exactly at EndY.
  for (long long y = StartY; y <= EndY && fits16(y); y += Band) {
    const long long top = y - 1;
    const long long bottom = y + depth;
    const auto red = channel(level[0]);
    const auto green = channel(level[1]);
    const auto blue = channel(level[2]);
    if (hasDepth && fits16(top) && fits16(bottom) && red && green && blue)
      bands.push_back({-1, int(top), int(sw), int(bottom), *red, *green, *blue});
    // The levels advance even when the band was skipped, so later bands keep the colour that
    // belongs to their position. The sum stays in float; rounding happens only in channel.
    for (int c = 0; c < 3; ++c) level[c] += step[c];
  }
  return bands;
}

void PaintBands(QImage& image, DrawingScale scale, const std::vector<GradientBand>& bands) {
  // Also keeps the two divisions below from dividing by zero.
  if (image.isNull() || scale.width <= 0 || scale.height <= 0) return;
  const double kx = image.width() / scale.width;
  const double ky = image.height() / scale.height;
  // A unit coordinate falls in the pixel that contains it; both corners are painted.
  auto px = [](double units, double k) {
    const double p = std::floor(units * k);
    // Clamped before the cast because a double outside the range of int has no defined conversion.
    // -1 lies just off the image, so the painter clips it.
    return static_cast<int>(std::clamp(p, -1.0, 1e6));
  };
  QPainter p(&image);
  for (const GradientBand& b : bands) {
    // A QRect made from two points includes both. With 690 units on 46 pixels, a band ending at 50
    // and the next one starting at 49 both cover pixel row 3; the later band wins, so the list
    // order matters.
    const QRect r(QPoint(px(b.left, kx), px(b.top, ky)), QPoint(px(b.right, kx), px(b.bottom, ky)));
    p.fillRect(r, QColor(b.red, b.green, b.blue));
  }
}

DrawingScale ScaleOf(platform::Form& window) {
  return scaleFor(WindowGradientOf(window.name()).units, window.widget()->clientSize());
}

std::int16_t ScaleHeightRounded(platform::Form& window) {
  const long long h = platform::roundHalfEven(ScaleOf(window).height);
  // Clamps where round16 would give 0, so a very tall window still gets bands, though in one flat
  // colour because its steps stay 0.
  return static_cast<std::int16_t>(std::clamp<long long>(h, -32768, 32767));
}

void PaintGradient(platform::Form& window, std::int16_t R, std::int16_t G, std::int16_t B, std::int16_t Target,
                   std::int16_t Band, std::int16_t StartY, std::int16_t EndY, std::int16_t Div,
                   std::int16_t Redraw) {
  (void)Redraw;
  const DrawingScale scale = ScaleOf(window);
  PaintBands(window.canvas(), scale, GradientBands(scale, R, G, B, Target, Band, StartY, EndY, Div));
  // A text in a colour that the new picture swallows takes a readable shade of it.
  platform::keepTextsReadable(window.widget()->client(), window.canvas());
  window.refresh();
}

void PaintGradient(platform::Form& window, const Gradient& g) {
  PaintGradient(window, g.r, g.g, g.b, g.target, g.band, 0, ScaleHeightRounded(window), g.div, -1);
}

int PresetNumber(const QString& stored) {
  // Only the exact text counts: "7" gives 7, while "07", "19" or a text with spaces gives 0,
  // meaning no preset.
  for (int n = 1; n <= int(PresetTable.size()); ++n)
    if (stored == QString::number(n)) return n;
  return 0;
}

void PaintDefaultGradient(platform::Form& window) {
  const WindowGradient w = WindowGradientOf(window.name());
  // Without a default the canvas is left as it is.
  if (w.defaultGradient) PaintGradient(window, *w.defaultGradient);
}

QString ReadGradientPreset(platform::Form& window) {
  const WindowGradient w = WindowGradientOf(window.name());
  if (w.section.isEmpty()) return QString();
  return ReadIni(IniPath(), w.section, "Gradient", "");
}

void ApplyGradientPreset(platform::Form& window, const QString& stored) {
  const WindowGradient w = WindowGradientOf(window.name());
  const int n = PresetNumber(stored);
  // Checked before writing, so text that names no preset never reaches the settings file, and the
  // table index below stays within 0 to 17.
  if (w.section.isEmpty() || n == 0) return;
  WriteIni(IniPath(), w.section, "Gradient", stored);
  PaintGradient(window, PresetTable[n - 1]);
}

void ApplyGradientRule(platform::Form& window) {
  // The order matters: the preset is painted over the default, which remains when nothing valid is
  // stored and shows through the gaps of a preset with a divisor above 1.
  PaintDefaultGradient(window);
  ApplyGradientPreset(window, ReadGradientPreset(window));
}

}  // namespace shell
