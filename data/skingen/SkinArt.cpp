/*
 * Paints a skin's two pictures from its SkinSource: the face with its controls at rest, and the
 * resource picture holding pressed buttons, character sheets and slider thumbs. paintFace must run
 * first, because paintResource starts from a copy of its result and cuts backgrounds out of it.
 * Both passes look up the same Style and read an element's geometry by field number, so a field
 * must mean the same in both. Helpers that switch antialiasing off for dots switch it on again,
 * since the shapes drawn after them rely on it.
 */
#include "SkinArt.h"

#include "PixelFont.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace skingen {

namespace {

// styleNamed fills these fields by position and they share one type, so a field added or moved
// here without the same change in both palettes shifts the colours with no compiler error.
struct Style {
  QColor bodyTop, bodyBottom, strip, bevelLight, bevelDark;
  QColor lcdBack, lcdLit, lcdGhost, lcdLegend;
  QColor legend, accent;
  QColor buttonTop, buttonBottom, pressedTop, pressedBottom, glyph;
  QColor groove, knobTop, knobBottom;
};

// Any name but "amber" gets the second palette, so an unknown style still paints.
Style styleNamed(const QString& name) {
  if (name == "amber")
    return Style{QColor(58, 50, 44),   QColor(28, 24, 21),   QColor(20, 17, 15),   QColor(110, 96, 84),
                 QColor(8, 6, 5),      QColor(26, 15, 6),    QColor(255, 176, 58), QColor(52, 33, 12),
                 QColor(170, 112, 40), QColor(196, 164, 128), QColor(255, 176, 58), QColor(84, 72, 62),
                 QColor(46, 40, 35),   QColor(24, 20, 17),   QColor(40, 34, 29),   QColor(226, 210, 192),
                 QColor(12, 10, 8),    QColor(150, 132, 116), QColor(70, 60, 52)};
  return Style{QColor(70, 78, 88),    QColor(34, 38, 44),    QColor(22, 25, 29),    QColor(120, 130, 142),
               QColor(10, 11, 13),    QColor(12, 30, 27),    QColor(92, 242, 201),  QColor(22, 50, 44),
               QColor(60, 150, 126),  QColor(160, 172, 186), QColor(92, 242, 201),  QColor(86, 96, 108),
               QColor(46, 52, 60),    QColor(26, 30, 35),    QColor(40, 46, 53),    QColor(222, 228, 236),
               QColor(14, 16, 19),    QColor(190, 198, 208), QColor(96, 104, 114)};
}

// A skin without a "style" art line falls to the default palette instead of following a null
// pointer.
Style styleOf(const SkinSource& s) {
  const Art* a = s.findArt("style");
  return styleNamed(a ? a->text(0) : QString());
}

// Right for buttons, lights and the C and X kinds. A slider keeps its travel in fields 2 and 3,
// and a display its sheet position, so their rectangles are built by hand.
QRect rectOf(const Element& e) { return QRect(e.at(0), e.at(1), e.at(2), e.at(3)); }

// The window's outline, used by paintFace both as the clip and as the line the rim follows.
QPainterPath bodyPath(const SkinSource& s) {
  QPainterPath path;
  // With odd-even filling, a polygon inside another cuts a hole in the body.
  path.setFillRule(Qt::OddEvenFill);
  const auto& pts = s.regionPoints;
  // Fewer than three points enclose no area, so the window is a plain rectangle.
  if (pts.size() < 3) {
    path.addRect(0, 0, s.size.width(), s.size.height());
    return path;
  }
  std::vector<int> counts = s.regionCounts;
  // Points without counts form one polygon.
  if (counts.empty()) counts.push_back(int(pts.size()));
  std::size_t first = 0;
  for (int c : counts) {
    QPolygonF poly;
    // The polygons lie one after another in the points: counts 4 and 3 take points 0 to 3, then 4
    // to 6. The second test stops the reading when the counts promise more points than there are.
    for (std::size_t i = first; i < first + std::size_t(c) && i < pts.size(); ++i) poly << QPointF(pts[i]);
    path.addPolygon(poly);
    path.closeSubpath();
    first += std::size_t(c);
  }
  return path;
}

// ---- Character cells -------------------------------------------------------------

// Segments a to g of the digits 0 to 9, bit 0 = a.
constexpr int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// A six-sided bar with its tips at a and b. Give a as the left or upper end, because the shoulders
// are set inwards from a towards b by half the thickness t.
void segment(QPainter& p, QPointF a, QPointF b, double t, const QColor& c) {
  const bool horizontal = std::fabs(a.y() - b.y()) < 0.01;
  const double h = t / 2;
  QPolygonF poly;
  if (horizontal)
    poly << a << QPointF(a.x() + h, a.y() - h) << QPointF(b.x() - h, b.y() - h) << b << QPointF(b.x() - h, b.y() + h)
         << QPointF(a.x() + h, a.y() + h);
  else
    poly << a << QPointF(a.x() + h, a.y() + h) << QPointF(b.x() + h, b.y() - h) << b << QPointF(b.x() - h, b.y() - h)
         << QPointF(a.x() - h, a.y() + h);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(poly);
}

// One seven-segment cell; digit -1 is the blank cell (every segment unlit).
void sevenSegment(QPainter& p, QRect cell, int digit, const Style& st) {
  p.fillRect(cell, st.lcdBack);
  const double w = cell.width(), h = cell.height();
  // Thickness follows the smaller side: an 11 x 22 cell gives 2 pixels. The floor of 1.6 keeps
  // strokes visible in small cells.
  const double t = std::max(1.6, std::min(w, h) / 5.5);
  const double gap = 0.6;
  // The right margin is a pixel wider than the left, which keeps neighbouring digits apart. In an
  // 11-pixel cell with t = 2 the strokes span 0.5 to 9.5.
  const double l = cell.x() + t / 2 + 0.5, r = cell.x() + w - t / 2 - 1.5;
  const double top = cell.y() + t / 2 + 0.5, bottom = cell.y() + h - t / 2 - 0.5, mid = cell.y() + h / 2;
  // A negative digit leaves the mask empty; a digit above 9 would read past the table.
  const int on = digit >= 0 ? kSegments[digit] : 0;
  // The order must follow the bits of kSegments: top, upper right, lower right, bottom, lower
  // left, upper left, middle.
  const struct {
    QPointF a, b;
  } segs[7] = {{{l + gap, top}, {r - gap, top}},       {{r, top + gap}, {r, mid - gap}},
               {{r, mid + gap}, {r, bottom - gap}},    {{l + gap, bottom}, {r - gap, bottom}},
               {{l, mid + gap}, {l, bottom - gap}},    {{l, top + gap}, {l, mid - gap}},
               {{l + gap, mid}, {r - gap, mid}}};
  // Unlit segments are drawn too, in the ghost colour, so a blank cell still shows the faint
  // figure eight.
  for (int i = 0; i < 7; ++i) segment(p, segs[i].a, segs[i].b, t, (on >> i) & 1 ? st.lcdLit : st.lcdGhost);
}

// The "." or ":" cell of the digit font.
void separator(QPainter& p, QRect cell, bool colon, bool lit, const Style& st) {
  p.fillRect(cell, st.lcdBack);
  // The dot is a sixth of the height but leaves a pixel of the width free: a 5 x 24 cell gives a
  // dot of 4.
  const double d = std::max(1.6, std::min<double>(cell.width() - 1, cell.height() / 6.0));
  const double x = cell.x() + (cell.width() - d) / 2.0;
  p.setPen(Qt::NoPen);
  p.setBrush(lit ? st.lcdLit : st.lcdGhost);
  if (colon) {
    p.drawEllipse(QRectF(x, cell.y() + cell.height() * 0.30 - d / 2, d, d));
    p.drawEllipse(QRectF(x, cell.y() + cell.height() * 0.70 - d / 2, d, d));
  } else {
    p.drawEllipse(QRectF(x, cell.y() + cell.height() - d - 1, d, d));
  }
}

// One dot-matrix cell of the grid fonts.
void matrixCell(QPainter& p, QRect cell, int code, const Style& st, bool lit) {
  p.fillRect(cell, st.lcdBack);
  // The largest whole scale that leaves a blank column and row: 12 x 16 gives min(11 / 5, 15 / 7)
  // = 2, and the 10 x 14 glyph then starts 1 pixel in. Smaller cells still get scale 1.
  const int scale = std::max(1, std::min((cell.width() - 1) / kGlyphW, (cell.height() - 1) / kGlyphH));
  const int x = cell.x() + (cell.width() - kGlyphW * scale) / 2;
  const int y = cell.y() + (cell.height() - kGlyphH * scale) / 2;
  // Dots must fall on whole pixels; smoothing would blur them.
  p.setRenderHint(QPainter::Antialiasing, false);
  // An unlit cell is drawn as a space, and gaps between dots appear from scale 2 up, where there
  // is a pixel to spare.
  drawGlyph(p, x, y, lit ? code : 32, st.lcdLit, st.lcdGhost, scale, scale > 1);
  p.setRenderHint(QPainter::Antialiasing, true);
}

// A digit cell: seven segments where there is room for them, dots where there is not.
void digitCell(QPainter& p, QRect cell, int digit, const Style& st) {
  if (cell.width() >= 10) sevenSegment(p, cell, digit, st);
  else matrixCell(p, cell, digit < 0 ? 32 : '0' + digit, st, digit >= 0);
}

// The character the letter font keeps in (column, row), or 32.
int letterAt(int col, int row) {
  // These 17 characters fill columns 12 to 28 of row 1. Their order is their position in the
  // sheet, so inserting one moves those after it.
  static const QString punctuation = QStringLiteral(":()-'!_+\\/[]^&.=#");
  if (row == 0 && col < 26) return 'A' + col;
  if (row == 0 && col == 27) return '"';
  if (row == 1 && col < 10) return '0' + col;
  if (row == 1 && col >= 12 && col < 12 + punctuation.size()) return punctuation[col - 12].unicode();
  if (row == 2 && col == 3) return '?';
  if (row == 2 && col == 4) return '*';
  return 32;
}

// The whole font of one display, at its place in the resource bitmap.
void fontSheet(QPainter& p, const Element& d, const Style& st) {
  const int sx = d.at(2), sy = d.at(3), cw = d.at(4), ch = d.at(5), sep = d.at(6), font = d.at(7);
  // A display without a cell size has no sheet to paint.
  if (cw < 1 || ch < 1) return;
  switch (font) {
    case 0:
      // Cells 0 to 9 are the digits and cell 10 is the blank one.
      for (int c = 0; c <= 10; ++c) digitCell(p, QRect(sx + c * cw, sy, cw, ch), c == 10 ? -1 : c, st);
      separator(p, QRect(sx + 11 * cw, sy, sep, ch), false, true, st);
      // The "." and ":" start at columns 11 and 12 but are only sep wide, so the sheet ends at 12
      // * cw + sep. paintResource reserves that same width.
      separator(p, QRect(sx + 12 * cw, sy, sep, ch), true, true, st);
      break;
    case 1:
    case 2:
      // Sixteen codes to a row, starting at code 32: "A" (65) lands in column 1, row 65 / 16 - 2 =
      // 2.
      for (int code = 32; code < 128; ++code)
        matrixCell(p, QRect(sx + (code % 16) * cw, sy + (code / 16 - 2) * ch, cw, ch), code, st, true);
      break;
    case 3:
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 30; ++col)
          matrixCell(p, QRect(sx + col * cw, sy + row * ch, cw, ch), letterAt(col, row), st, true);
      break;
    default: break;
  }
}

// A display at rest on the face: every cell unlit, so the face matches before it is drawn.
void restingDisplay(QPainter& p, const Element& d, const Style& st) {
  const int x = d.at(0), y = d.at(1), cw = d.at(4), ch = d.at(5), sep = d.at(6), font = d.at(7);
  const int spacing = d.at(8), mode = d.at(9);
  if (cw < 1 || ch < 1) return;
  if (font == 0) {
    const bool clock = mode >= 0 && mode <= 2;
    // The count includes the separator: modes 0 to 2 show two digits, a colon and two digits.
    // Modes outside 0 to 4 give the number of digits directly, with the sign ignored.
    const int cells = clock ? 5 : mode == 3 ? 5 : mode == 4 ? 7 : std::abs(mode);
    // Index of the separator cell: modes 3 and 4 have a "." after three digits, and -1 matches no
    // cell.
    const int point = clock ? 2 : (mode == 3 || mode == 4) ? 3 : -1;
    int cx = x;
    for (int i = 0; i < cells; ++i) {
      if (i == point) {
        separator(p, QRect(cx, y, sep, ch), clock, false, st);
        // A separator advances by its own width. With cw 9, sep 4 and spacing 1, cells start at 0,
        // 10, 20 (the separator) and 25.
        cx += sep + spacing;
      } else {
        digitCell(p, QRect(cx, y, cw, ch), -1, st);
        cx += cw + spacing;
      }
    }
    return;
  }
  const int chars = std::abs(mode);
  for (int i = 0; i < chars; ++i) matrixCell(p, QRect(x + i * (cw + spacing), y, cw, ch), 32, st, false);
}

// ---- Buttons ---------------------------------------------------------------------

QString glyphOf(const SkinSource& s, int number) {
  // A glyph named in the skin's art wins over the built-in choice for the number.
  const QString named = s.artText("glyph", QString::number(number));
  if (!named.isEmpty()) return named;
  switch (number) {
    case 1: return "close";
    case 2: return "minimise";
    case 3: return "list";
    case 4: return "shade";
    case 6: return "skin";
    case 7: return "minus";
    case 8: return "plus";
    case 10: return "stop";
    case 11: return "pause";
    case 12: return "play";
    case 13: return "eject";
    case 14: return "previous";
    case 15: return "next";
    case 32: return "back";
    case 33: return "forward";
    case 36: return "play";
    // An empty name makes icon draw nothing, so the button stays plain.
    default: return number > 100 ? "link" : QString();
  }
}

// The tip is the given point and the base lies w behind it; pen and brush are the caller's.
void triangle(QPainter& p, QPointF tip, double w, double h, bool right) {
  const double dir = right ? 1 : -1;
  QPolygonF t;
  t << QPointF(tip.x() - dir * w, tip.y() - h / 2) << tip << QPointF(tip.x() - dir * w, tip.y() + h / 2);
  p.drawPolygon(t);
}

void icon(QPainter& p, QRectF r, const QString& name, const QColor& c) {
  // Sizes come from the shorter side, so an icon keeps its proportions on a wide button.
  const double s = std::min(r.width(), r.height());
  const QPointF m = r.center();
  p.setBrush(c);
  p.setPen(Qt::NoPen);
  const double u = s * 0.5;  // the icon's height
  if (name == "play") {
    triangle(p, QPointF(m.x() + u * 0.5, m.y()), u, u, true);
  } else if (name == "pause") {
    p.drawRect(QRectF(m.x() - u * 0.45, m.y() - u / 2, u * 0.3, u));
    p.drawRect(QRectF(m.x() + u * 0.15, m.y() - u / 2, u * 0.3, u));
  } else if (name == "stop") {
    p.drawRect(QRectF(m.x() - u * 0.42, m.y() - u * 0.42, u * 0.84, u * 0.84));
  } else if (name == "previous" || name == "next") {
    const bool right = name == "next";
    const double d = right ? 1 : -1;
    triangle(p, QPointF(m.x() + d * u * 0.25, m.y()), u * 0.55, u * 0.8, right);
    triangle(p, QPointF(m.x() + d * u * 0.75, m.y()), u * 0.55, u * 0.8, right);
    // The bar touches the outer tip. A rectangle starts at its left edge, so the mirrored one also
    // steps back by its own width, 0.16 u.
    p.drawRect(QRectF(right ? m.x() + u * 0.75 : m.x() - u * 0.75 - u * 0.16, m.y() - u * 0.4, u * 0.16, u * 0.8));
  } else if (name == "back" || name == "forward") {
    const bool right = name == "forward";
    const double d = right ? 1 : -1;
    triangle(p, QPointF(m.x() + d * u * 0.05, m.y()), u * 0.55, u * 0.8, right);
    triangle(p, QPointF(m.x() + d * u * 0.55, m.y()), u * 0.55, u * 0.8, right);
  } else if (name == "eject") {
    QPolygonF t;
    t << QPointF(m.x() - u * 0.5, m.y() + u * 0.05) << QPointF(m.x(), m.y() - u * 0.5)
      << QPointF(m.x() + u * 0.5, m.y() + u * 0.05);
    p.drawPolygon(t);
    p.drawRect(QRectF(m.x() - u * 0.5, m.y() + u * 0.22, u, u * 0.2));
  } else if (name == "close") {
    p.setPen(QPen(c, std::max(1.4, s * 0.12), Qt::SolidLine, Qt::RoundCap));
    const double k = s * 0.22;
    p.drawLine(QPointF(m.x() - k, m.y() - k), QPointF(m.x() + k, m.y() + k));
    p.drawLine(QPointF(m.x() + k, m.y() - k), QPointF(m.x() - k, m.y() + k));
  } else if (name == "minimise") {
    p.drawRect(QRectF(m.x() - s * 0.25, m.y() + s * 0.1, s * 0.5, std::max(1.5, s * 0.12)));
  } else if (name == "shade") {
    p.drawRect(QRectF(m.x() - s * 0.25, m.y() - s * 0.22, s * 0.5, std::max(1.5, s * 0.12)));
    p.drawRect(QRectF(m.x() - s * 0.25, m.y() + s * 0.1, s * 0.5, std::max(1.5, s * 0.12)));
  } else if (name == "skin") {
    QPolygonF d;
    d << QPointF(m.x(), m.y() - s * 0.28) << QPointF(m.x() + s * 0.28, m.y()) << QPointF(m.x(), m.y() + s * 0.28)
      << QPointF(m.x() - s * 0.28, m.y());
    p.drawPolygon(d);
  } else if (name == "link") {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 1.2));
    p.drawRect(QRectF(m.x() - s * 0.3, m.y() - s * 0.3, s * 0.38, s * 0.38));
    p.drawRect(QRectF(m.x() - s * 0.08, m.y() - s * 0.08, s * 0.38, s * 0.38));
  } else if (name == "minus" || name == "plus") {
    const double k = s * 0.25, t = std::max(1.5, s * 0.14);
    p.drawRect(QRectF(m.x() - k, m.y() - t / 2, 2 * k, t));
    if (name == "plus") p.drawRect(QRectF(m.x() - t / 2, m.y() - k, t, 2 * k));
  } else if (name == "list") {
    for (int i = -1; i <= 1; ++i) p.drawRect(QRectF(m.x() - s * 0.3, m.y() + i * s * 0.2 - 0.6, s * 0.6, 1.3));
  }
}

// The lights that sit on a button, so its label makes room for them.
QRect lightOn(const SkinSource& s, QRect button) {
  // The first light lying wholly inside the button counts; one that overlaps its edge is ignored.
  for (const Element& e : s.elements)
    if (e.kind == 'I' && button.contains(rectOf(e))) return rectOf(e);
  return {};
}

// Draws one button at the place given by at, which in the resource can differ from its place on
// the face. A label, if the skin has one, takes the place of the icon.
void button(QPainter& p, const SkinSource& s, const Element& b, QRect at, bool pressed, const Style& st) {
  // The half-pixel inset puts the one-pixel outline on pixel centres, so it stays sharp under
  // antialiasing.
  const QRectF r = QRectF(at).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = std::min(4.0, at.height() / 4.0);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, pressed ? st.pressedTop : st.buttonTop);
  g.setColorAt(1, pressed ? st.pressedBottom : st.buttonBottom);
  p.setPen(QPen(st.bevelDark, 1));
  p.setBrush(g);
  p.drawRoundedRect(r, radius, radius);
  p.setBrush(Qt::NoBrush);
  // A highlight along the top edge, or a shadow when the button is down.
  p.setPen(QPen(pressed ? st.bevelDark.lighter(140) : st.bevelLight, 1));
  p.drawLine(QPointF(r.left() + radius, r.top() + 1), QPointF(r.right() - radius, r.top() + 1));

  const QColor ink = pressed ? st.accent : st.glyph;
  const QPoint shift = pressed ? QPoint(1, 1) : QPoint(0, 0);
  const QString label = s.artText("label", QString::number(b.number));
  if (!label.isEmpty()) {
    // Lights are given in face coordinates, so the search uses the button's own rectangle and not
    // at.
    const QRect light = lightOn(s, QRect(b.at(0), b.at(1), b.at(2), b.at(3)));
    // Carries the light's offset over to at. A light at offset 4, 6 wide, ends at offset 9, so the
    // label area starts at 13, leaving 3 pixels free.
    const int left = light.isNull() ? at.x() : at.x() + (light.right() - b.at(0)) + 4;
    // Centres the label in what remains to the right of left; right() is the last pixel inside,
    // hence the + 1.
    const int x = left + (at.right() + 1 - left - textWidth(label)) / 2 + shift.x();
    const int y = at.y() + (at.height() - kGlyphH) / 2 + shift.y();
    p.setRenderHint(QPainter::Antialiasing, false);
    drawText(p, x, y, label, ink);
    p.setRenderHint(QPainter::Antialiasing, true);
    return;
  }
  icon(p, QRectF(at).translated(shift), glyphOf(s, b.number), ink);
}

// ---- Sliders, lights, frames -------------------------------------------------------

void groove(QPainter& p, QRectF r, const Style& st) {
  p.setPen(Qt::NoPen);
  p.setBrush(st.groove);
  p.drawRoundedRect(r, 1.5, 1.5);
  p.setPen(QPen(st.bevelLight.darker(130), 1));
  // The light line lies on the lower edge of a horizontal groove and the right edge of a vertical
  // one, which makes it look sunk.
  if (r.width() > r.height()) p.drawLine(QPointF(r.left() + 1, r.bottom() + 0.5), QPointF(r.right() - 1, r.bottom() + 0.5));
  else p.drawLine(QPointF(r.right() + 0.5, r.top() + 1), QPointF(r.right() + 0.5, r.bottom() - 1));
}

// The shading and the accent line run across the direction of travel, so vertical means the slider
// moves up and down.
void knob(QPainter& p, QRectF r, bool vertical, const Style& st) {
  QLinearGradient g(r.topLeft(), vertical ? r.topRight() : r.bottomLeft());
  g.setColorAt(0, st.knobTop);
  g.setColorAt(1, st.knobBottom);
  p.setPen(QPen(st.bevelDark, 1));
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  p.setPen(QPen(st.accent, 1));
  const QPointF m = r.center();
  if (vertical) p.drawLine(QPointF(r.left() + 3, m.y()), QPointF(r.right() - 3, m.y()));
  else p.drawLine(QPointF(m.x(), r.top() + 2.5), QPointF(m.x(), r.bottom() - 2.5));
}

// A level bar of segments: lit runs from green through amber to red along its length.
void levelBar(QPainter& p, QRect r, bool vertical, bool lit, const Style& st) {
  p.fillRect(r, st.groove);
  const int length = vertical ? r.height() : r.width();
  // Two pixels of light and one of gap; a last segment that would not fit whole is left out.
  for (int i = 0; i + 2 <= length; i += 3) {
    const double f = double(i) / std::max(1, length);  // 0 at the quiet end
    // For a length of 100, amber starts at i = 60 and red at i = 87, the first multiple of 3 past
    // 85.
    QColor c = f < 0.6 ? QColor(60, 220, 110) : f < 0.85 ? QColor(240, 200, 60) : QColor(240, 80, 60);
    if (!lit) c = QColor(c.red() / 6 + 12, c.green() / 6 + 12, c.blue() / 6 + 12);
    // A vertical bar counts up from the bottom, so the quiet end is there.
    const QRect seg = vertical ? QRect(r.x() + 1, r.bottom() - i - 1, r.width() - 2, 2)
                               : QRect(r.x() + i, r.y() + 1, 2, r.height() - 2);
    p.fillRect(seg, c);
  }
}

// The frame reaches 2 pixels outside r, so neighbours need that much room. The dark shape covers
// the light one except at the lower right, and the fill goes on last.
void recess(QPainter& p, QRect r, const Style& st, const QColor& fill) {
  p.setPen(Qt::NoPen);
  p.setBrush(st.bevelLight);
  p.drawRoundedRect(QRectF(r.adjusted(-2, -2, 2, 2)).translated(0.5, 0.5), 3, 3);
  p.setBrush(st.bevelDark);
  p.drawRoundedRect(QRectF(r.adjusted(-2, -2, 1, 1)), 3, 3);
  p.fillRect(r, fill);
}

void socket(QPainter& p, const Element& light, const Style& st) {
  const QRect r = rectOf(light);
  const int shape = light.at(7);
  const QColor colour(light.at(4), light.at(5), light.at(6));
  // A fifth of the lit colour plus 10: a channel of 255 becomes 61 and one of 0 becomes 10, so the
  // hue still shows.
  const QColor off(colour.red() / 5 + 10, colour.green() / 5 + 10, colour.blue() / 5 + 10);
  p.setPen(Qt::NoPen);
  // Shapes 2 and 3 are round; other values give a rectangle.
  const bool round = shape == 2 || shape == 3;
  p.setBrush(st.bevelDark);
  if (round) p.drawEllipse(QRectF(r).adjusted(-1, -1, 1, 1));
  else p.drawRoundedRect(QRectF(r).adjusted(-1, -1, 1, 1), 1.5, 1.5);
  p.setBrush(off);
  if (round) p.drawEllipse(QRectF(r));
  else p.drawRect(r);
}

}  // namespace

QImage paintFace(const SkinSource& s) {
  const Style st = styleOf(s);
  QImage face(s.size, QImage::Format_RGB32);
  face.fill(Qt::black);
  QPainter p(&face);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QPainterPath body = bodyPath(s);
  // Nothing below paints outside the window's shape, where the black fill remains.
  p.setClipPath(body);

  QLinearGradient g(0, 0, 0, s.size.height());
  g.setColorAt(0, st.bodyTop);
  g.setColorAt(1, st.bodyBottom);
  p.fillRect(face.rect(), g);
  // Fine horizontal brushing, the same along each row so thumbs match their track.
  quint32 seed = 0x9E3779B9u;
  for (int y = 0; y < s.size.height(); ++y) {
    // The sequence wraps at 32 bits and starts from a fixed seed, so a skin gets the same brushing
    // in each run. The top four bits give a white of alpha 0 to 15.
    seed = seed * 1664525u + 1013904223u;
    p.fillRect(0, y, s.size.width(), 1, QColor(255, 255, 255, int(seed >> 28)));
  }
  // Bands and seams go on before the rim and the panels, which must cover them.
  for (const Art& a : s.art) {
    if (a.name == "band") {
      QLinearGradient b(0, a.num(1), 0, a.num(1) + a.num(3));
      b.setColorAt(0, st.strip.lighter(130));
      b.setColorAt(1, st.strip);
      p.fillRect(QRect(a.num(0), a.num(1), a.num(2), a.num(3)), b);
    } else if (a.name == "seam") {
      p.fillRect(0, a.num(0), s.size.width(), 1, st.bevelDark);
      p.fillRect(0, a.num(0) + 1, s.size.width(), 1, st.bevelLight.darker(120));
    }
  }
  // The rim follows the window's shape.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(st.bevelLight, 1.5));
  p.drawPath(body.translated(1, 1));
  p.setPen(QPen(st.bevelDark, 2));
  // The clip hides the outer half of this line, leaving about a pixel inside the edge.
  p.drawPath(body);

  for (const Art& a : s.art) {
    const QRect r(a.num(0), a.num(1), a.num(2), a.num(3));
    if (a.name == "panel") recess(p, r, st, st.lcdBack);
    else if (a.name == "well") recess(p, r, st, st.bodyBottom.darker(130));
  }
  // Elements are painted in list order, so a light must come after the button it sits on, or the
  // button covers it.
  for (const Element& e : s.elements) {
    if (e.kind == 'C' || e.kind == 'X') recess(p, rectOf(e), st, Qt::black);
    if (e.kind == 'D') restingDisplay(p, e, st);
    if (e.kind == 'I') socket(p, e, st);
    if (e.kind == 'S') {
      // Fields 2 and 3 are how far the thumb travels and 6 and 7 its size; a vertical travel other
      // than 0 makes the slider vertical.
      const int x = e.at(0), y = e.at(1), w = e.at(2), h = e.at(3), tw = e.at(6), th = e.at(7);
      const bool vertical = h != 0;
      if (e.number == 4) {
        // Slider 4 is a level bar: lit here when vertical and unlit when horizontal. paintResource
        // paints its moving piece the opposite way.
        levelBar(p, vertical ? QRect(x, y, tw, h) : QRect(x, y, w, th), vertical, vertical, st);
      } else if (vertical) {
        // The thumb's own length is added to the travel: a travel of 60 with a thumb of 10 needs a
        // groove of 70.
        groove(p, QRectF(x + tw / 2.0 - 1.5, y, 3, h + th), st);
      } else {
        groove(p, QRectF(x, y + th / 2.0 - 1.5, w + tw, 3), st);
        // A tick above the track marks where the thumb's centre stands at half travel: w = 100 and
        // tw = 14 put it at x + 57.
        if (e.number == 3 || e.number == 5) p.fillRect(QRectF(x + (w + tw) / 2.0 - 0.5, y - 2, 1, 2), st.legend);
      }
    }
    if ((e.kind == 'B' || e.kind == 'K') && e.at(2) > 0 && e.at(3) > 0) button(p, s, e, rectOf(e), false, st);
  }
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const Art& a : s.art) {
    if (a.name == "text") {
      const QString role = a.text(2);
      const QColor c = role == "lcd" ? st.lcdLegend : role == "accent" ? st.accent : st.legend;
      drawText(p, a.num(0), a.num(1), a.text(3), c);
    } else if (a.name == "logo") {
      // The shadow goes first, one pixel down and right, so the accent letters lie over it.
      drawText(p, a.num(0) + 1, a.num(1) + 1, a.text(2), st.bevelDark, 2, false);
      drawText(p, a.num(0), a.num(1), a.text(2), st.accent, 2, false);
    }
  }
  return face;
}

// Needs the picture paintFace made from the same skin. That picture stays unchanged, so
// backgrounds can be cut from it whatever has already been painted into the result.
QImage paintResource(const SkinSource& s, const QImage& face) {
  const Style st = styleOf(s);
  // Grows from the face to take in each sheet, thumb and pressed button. Places must not be
  // negative, since drawing starts at (0, 0) and only the size of this rectangle is used.
  QRect extent = face.rect();
  for (const Element& e : s.elements) {
    if (e.kind == 'D') {
      const int cw = e.at(4), ch = e.at(5);
      // Must agree with the cells fontSheet paints, or a sheet at the edge is cut off.
      const QSize sheet = e.at(7) == 0 ? QSize(12 * cw + e.at(6), ch) : e.at(7) == 3 ? QSize(30 * cw, 3 * ch) : QSize(16 * cw, 6 * ch);
      extent |= QRect(QPoint(e.at(2), e.at(3)), sheet);
    } else if (e.kind == 'S') {
      extent |= QRect(e.at(4), e.at(5), e.at(6), e.at(7));
    } else if ((e.kind == 'B' || e.kind == 'K') && e.at(4) + e.at(5) != 0) {
      extent |= QRect(e.at(4), e.at(5), e.at(2), e.at(3));
    }
  }
  QImage res(extent.size(), QImage::Format_RGB32);
  res.fill(st.bodyBottom.darker(150));
  QPainter p(&res);
  p.drawImage(0, 0, face);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (const Element& e : s.elements) {
    if ((e.kind == 'B' || e.kind == 'K') && e.at(2) > 0 && e.at(3) > 0) {
      // Fields 4 and 5 both 0 mean no separate place: the pressed picture then replaces the button
      // in the resource's copy of the face.
      const bool own = e.at(4) + e.at(5) == 0;
      const QRect at = own ? rectOf(e) : QRect(e.at(4), e.at(5), e.at(2), e.at(3));
      // The face behind the button shows around its rounded corners, so it is copied before the
      // pressed button is drawn.
      if (!own) p.drawImage(at.topLeft(), face, rectOf(e));
      button(p, s, e, at, true, st);
    } else if (e.kind == 'D') {
      fontSheet(p, e, st);
    } else if (e.kind == 'S') {
      const int x = e.at(0), y = e.at(1), w = e.at(2), h = e.at(3);
      const QRect thumb(e.at(4), e.at(5), e.at(6), e.at(7));
      const bool vertical = h != 0;
      if (e.number == 4) {
        levelBar(p, thumb, vertical, !vertical, st);
        continue;
      }
      // The thumb carries the track behind it, taken from the middle of the track.
      const QPoint from = vertical ? QPoint(x, y + h / 2) : QPoint(x + w / 2, y);
      // Copied from the clean face and not from res. For a vertical slider at y = 20 with a travel
      // of 60, the piece starts at row 50.
      p.drawImage(thumb.topLeft(), face, QRect(from, thumb.size()));
      knob(p, QRectF(thumb), vertical, st);
    }
  }
  return res;
}

}  // namespace skingen
