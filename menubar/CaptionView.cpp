#include "menubar/CaptionView.h"

#include <QPainter>

namespace dovivur {

void CaptionView::setCaption(const QString& text, const QFont& font, const QColor& foreColor,
                             const QColor& backColor, bool opaque, Qt::Alignment alignment) {
  if (text == text_ && font == font_ && foreColor == foreColor_ && backColor == backColor_ && opaque == opaque_ &&
      alignment == alignment_)
    return;
  text_ = text;
  font_ = font;
  foreColor_ = foreColor;
  backColor_ = backColor;
  opaque_ = opaque;
  alignment_ = alignment;
  update();
}

void CaptionView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (opaque_) painter.fillRect(rect(), backColor_);
  painter.setFont(font_);
  painter.setPen(foreColor_);
  painter.drawText(rect(), static_cast<int>(alignment_ | Qt::AlignTop | Qt::TextSingleLine), text_);
}

}  // namespace dovivur
