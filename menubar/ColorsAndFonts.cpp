#include "menubar/ColorsAndFonts.h"

#include <algorithm>
#include <cmath>

namespace dovivur {

namespace {

// The system colours by their index, as the palette's roles that play the same part.
QColor systemColor(int index, const QPalette& palette) {
  switch (index) {
    case 0: return palette.color(QPalette::Midlight);         // scroll bar
    case 1: return palette.color(QPalette::Dark);             // desktop
    case 2: case 13: return palette.color(QPalette::Highlight);  // active caption, selection
    case 3: case 12: return palette.color(QPalette::Mid);     // inactive caption, workspace
    case 5: return palette.color(QPalette::Base);             // window
    case 6: case 21: return palette.color(QPalette::Shadow);  // frame, dark shadow
    case 7: return palette.color(QPalette::WindowText);       // menu text
    case 8: return palette.color(QPalette::Text);             // window text
    case 9: case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);          // button face
    case 16: return palette.color(QPalette::Dark);            // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);           // button highlight
    case 22: return palette.color(QPalette::Midlight);        // 3D light
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::Window);          // menu, borders and the rest
  }
}

}  // namespace

QColor toQColor(OleColor color, const QPalette& palette) {
  if (color & 0x80000000u) return systemColor(static_cast<int>(color & 0xFFu), palette);
  return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                static_cast<int>((color >> 16) & 0xFFu));
}

QFont toQFont(const StdFont& font) {
  QFont out;
  if (!font.Name.isEmpty()) out.setFamily(font.Name);
  // Points as at 96 dots per inch, the resolution the host's twips positions assume.
  if (font.Size > 0) out.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Size * 96.0 / 72.0))));
  out.setBold(font.Bold);
  out.setItalic(font.Italic);
  out.setUnderline(font.Underline);
  out.setStrikeOut(font.Strikethrough);
  return out;
}

}  // namespace dovivur
