/*
 * Paints a hatched, rounded box whose colour can change at run time; setFillColor stores the
 * colour and schedules the repaint.
 */
#include "tools/common/ShapeBox.h"

#include <QPainter>

namespace tools::mp3ui {

ShapeBox::ShapeBox(QWidget* parent) : QWidget(parent) {}

void ShapeBox::setFillColor(const QColor& c) {
  fill_ = c;
  update();
}

void ShapeBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1, Qt::DashDotDotLine));
  p.setBrush(QBrush(fill_, Qt::DiagCrossPattern));
  // The half-pixel inset keeps the one-pixel border inside the widget.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = std::min(r.width(), r.height()) / 6;
  p.drawRoundedRect(r, radius, radius);
}

}  // namespace tools::mp3ui
