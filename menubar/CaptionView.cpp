#include "menubar/CaptionView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace dovivur {

namespace {

// Contrast by the WCAG formula, from 1 to 21.
double contrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    const double channels[] = {c.redF(), c.greenF(), c.blueF()};
    for (int i = 0; i < 3; ++i) {
      const double v = channels[i];
      sum += weights[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double kReadable = 4.5;

}  // namespace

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

QColor CaptionView::textColor() const {
  // The highlight puts the bar's item colour (white on the main window) on the button
  // face, which reads at about 1.2:1; the button text colour belongs on that face.
  if (!opaque_ || contrast(foreColor_, backColor_) >= kReadable) return foreColor_;
  const QColor buttonText = palette().color(QPalette::ButtonText);
  if (contrast(buttonText, backColor_) >= kReadable) return buttonText;
  return contrast(Qt::black, backColor_) >= contrast(Qt::white, backColor_) ? QColor(Qt::black) : QColor(Qt::white);
}

void CaptionView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (opaque_) painter.fillRect(rect(), backColor_);
  painter.setFont(font_);
  painter.setPen(textColor());
  painter.drawText(rect(), static_cast<int>(alignment_ | Qt::AlignTop | Qt::TextSingleLine), text_);
}

}  // namespace dovivur
