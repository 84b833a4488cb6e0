/*
 * Turns the numbers and strings of a skin's fields into window positions, widths, colours, fonts
 * and thumb coordinates. The functions share no state and touch no widget; callers pass values in
 * and apply the results. Only skinColour rejects input, by throwing SkinFailure, so other range
 * checks are left to the callers.
 */
#include "player/skin/SkinLayout.h"

#include "player/skin/SkinFields.h"

#include <cmath>
#include <limits>

namespace player {

QPoint placeWindow(int mode, QPoint current, QSize window, QSize screen) {
  const int sw = screen.width(), sh = screen.height();
  const int w = window.width(), h = window.height();
  QPoint p = current;
  switch (mode) {
    case 1: p = QPoint(0, 0); break;
    case 2: p = QPoint(sw - w, 0); break;
    case 3: p = QPoint(sw - w, sh - h); break;
    case 4: p = QPoint(0, sh - h); break;
    case 5: p = QPoint((sw - w) / 2, (sh - h) / 2); break;
    default: break;
  }
  // Keep the window on the screen; one that sticks out on the left or top stays.
  int left = p.x(), top = p.y();
  // A window wider than the screen makes sw - w negative and lands at 0. With sw 15360 and w 6000,
  // a left of 12000 becomes 9360.
  if (left + w > sw) left = std::max(0, sw - w);
  if (top + h > sh) top = std::max(0, sh - h);
  return QPoint(left, top);
}

long long displayWidth(long long mode, long long charW, long long sepW) {
  switch (mode) {
    case 0:
    case 1:
    case 3: return 4 * charW + sepW;
    case 2: return 6 * charW + 2 * sepW;
    case 4: return 6 * charW + sepW;
    default: return std::abs(mode) * charW;
  }
}

std::int32_t skinColour(std::int32_t red, std::int32_t green, std::int32_t blue) {
  // Parts above 255 carry into the next byte: 300, 0, 0 gives 300, which colourOf reads as red 44,
  // green 1.
  const long long v = static_cast<long long>(red) + static_cast<long long>(green) * 256 +
                      static_cast<long long>(blue) * 65536;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    throw SkinFailure{QStringLiteral("colour out of range")};
  return static_cast<std::int32_t>(v);
}

QColor colourOf(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

SkinFont parseFontField(const QString& field) {
  SkinFont font;
  const qsizetype colon = field.indexOf(':');
  if (colon < 0) {
    font.name = field;
    return font;
  }
  // Spaces before the colon are dropped, so "Arial :bi" gives "Arial", bold and italic.
  QString name = field.left(colon);
  while (name.endsWith(' ')) name.chop(1);
  font.name = name;
  const QString style = field.mid(colon + 1).toUpper();
  font.bold = style.contains('B');
  font.italic = style.contains('I');
  font.underline = style.contains('U');
  return font;
}

QString TipText(const QString& text) { return text.startsWith('~') ? QString() : text; }

bool sliderIsVertical(const SliderDef& d) { return d.H != 0; }

// A vertical thumb moves up as the value grows: with Y 20, H 100 and value 0.25, step is 25 and
// the top is 95.
int sliderCoordinate(int index, const SliderDef& d, double value) {
  const bool vertical = sliderIsVertical(d);
  const int travel = vertical ? d.H : d.W;
  const int step = static_cast<int>(std::floor(value * travel));
  if (index == 4) return vertical ? d.H - step : step;
  return vertical ? (d.Y + d.H) - step : d.X + step;
}

}  // namespace player
