#pragma once
// A borderless box (the clip area, the item container): a background colour, and mouse
// presses that it either hands on or keeps, so that they never reach the control beneath.
#include <QMouseEvent>
#include <QWidget>
#include <functional>

namespace dovivur {

class BoxView : public QWidget {
 public:
  using MouseHandler = std::function<void(QMouseEvent*)>;
  explicit BoxView(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }
  void setBackground(const QColor& color) {
    if (palette().color(QPalette::Window) == color) return;
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
  }
  MouseHandler onPress, onMove, onRelease;

 protected:
  void mousePressEvent(QMouseEvent* event) override { hand(onPress, event); }
  void mouseMoveEvent(QMouseEvent* event) override { hand(onMove, event); }
  void mouseReleaseEvent(QMouseEvent* event) override { hand(onRelease, event); }

 private:
  static void hand(const MouseHandler& handler, QMouseEvent* event) {
    event->accept();
    if (handler) handler(event);
  }
};

}  // namespace dovivur
