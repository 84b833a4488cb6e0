#include "platform/Look.h"

#include "platform/Fonts.h"
#include "platform/Keyboard.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double relativeLuminance(const QColor& c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void installDesignLook() {
  installFaceSubstitutes();
  QApplication::setFont(defaultControlFont());
  QPalette p = QApplication::palette();
  // The selection colours of the design's era: white on navy.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
    p.setColor(group, QPalette::HighlightedText, QColor(255, 255, 255));
  }
  QApplication::setPalette(p);
  installKeyboard();
}

}  // namespace platform
