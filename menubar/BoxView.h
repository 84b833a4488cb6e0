#pragma once
// A borderless box (the clip area, the item container): a background colour, and the
// mouse handling of the bar's elements.
#include "menubar/ElementView.h"

namespace dovivur {

class BoxView : public ElementView {
 public:
  explicit BoxView(QWidget* parent) : ElementView(parent) { setAutoFillBackground(true); }
  void setBackground(const QColor& color) {
    if (palette().color(QPalette::Window) == color) return;
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
  }
};

}  // namespace dovivur
