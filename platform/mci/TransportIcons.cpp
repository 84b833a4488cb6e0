/*
 * Draws the button pictures and the equaliser face with QPainter into a pixmap of the requested
 * size. Coordinates derive mostly from width and height, so the shapes scale with the picture.
 * Neither function keeps state between calls.
 */
#include "platform/mci/TransportIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace platform::mci {

QIcon transportIcon(Glyph glyph, QSize size, QColor colour) {
  QPixmap pm(size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  const double w = size.width(), h = size.height();
  // The shorter side sets the margin, so a wide or tall icon keeps its border: 16x16 gives 3.2.
  const double m = std::min(w, h) * 0.2;  // margin
  auto triangle = [&](double left, double right, bool pointsRight) {
    QPainterPath path;
    if (pointsRight) {
      path.moveTo(left, m);
      path.lineTo(right, h / 2);
      path.lineTo(left, h - m);
    } else {
      path.moveTo(right, m);
      path.lineTo(left, h / 2);
      path.lineTo(right, h - m);
    }
    path.closeSubpath();
    p.drawPath(path);
  };
  // At least 2 pixels, so bars stay visible in small icons: width 16 would give only 1.92.
  const double bar = std::max(2.0, w * 0.12);
  switch (glyph) {
    case Glyph::Play: triangle(w * 0.3, w - m, true); break;
    case Glyph::Pause:
      p.drawRect(QRectF(w * 0.3, m, bar * 1.3, h - 2 * m));
      p.drawRect(QRectF(w * 0.7 - bar * 1.3, m, bar * 1.3, h - 2 * m));
      break;
    case Glyph::Stop: p.drawRect(QRectF(m * 1.2, m * 1.2, w - 2.4 * m, h - 2.4 * m)); break;
    case Glyph::Previous:
      // The triangle's tip touches the bar: at 16x16 the bar spans 3.2 to 5.2 and the tip lies at
      // 5.2.
      p.drawRect(QRectF(m, m, bar, h - 2 * m));
      triangle(m + bar, w - m, false);
      break;
    case Glyph::Next:
      triangle(m, w - m - bar, true);
      p.drawRect(QRectF(w - m - bar, m, bar, h - 2 * m));
      break;
    case Glyph::Eject: {
      QPainterPath path;
      path.moveTo(w / 2, m);
      path.lineTo(w - m, h * 0.6);
      path.lineTo(m, h * 0.6);
      path.closeSubpath();
      p.drawPath(path);
      p.drawRect(QRectF(m, h * 0.7, w - 2 * m, bar));
      break;
    }
  }
  return QIcon(pm);
}

QPixmap equaliserPicture(QSize size, int bands) {
  QPixmap pm(size);
  pm.fill(QColor(20, 22, 30));
  QPainter p(&pm);
  // Zero bands would divide by zero without the lower bound; the loop then draws no groove.
  const double step = size.width() / double(std::max(1, bands));
  for (int i = 0; i < bands; ++i) {
    const double x = step * (i + 0.5);
    p.setPen(QColor(70, 80, 100));
    p.drawLine(QPointF(x, 3), QPointF(x, size.height() - 3));
    // The sine keeps knobs between 12% and 88% of the travel; at height 40, band 0 lands near
    // 23.7.
    const double knob = 3 + (size.height() - 8) * (0.5 + 0.38 * std::sin(i * 0.9 + 0.4));
    p.fillRect(QRectF(x - 3, knob, 6, 3), QColor(0, 200, 200));
  }
  return pm;
}

}  // namespace platform::mci
