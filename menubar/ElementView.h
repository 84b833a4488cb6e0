#pragma once
// The common base of the bar's boxes, pictures and captions: a widget that takes its own
// mouse presses (they do not reach the control beneath), hands every press, move and
// release to the bar (which resizes from its right edge over any of its parts), and then
// reports a left click.
#include <QMouseEvent>
#include <QWidget>
#include <functional>

namespace dovivur {

class ElementView : public QWidget {
 public:
  using MouseHandler = std::function<void(QMouseEvent*)>;
  explicit ElementView(QWidget* parent) : QWidget(parent) {}
  std::function<void()> onClick;
  MouseHandler onPress, onMove, onRelease;

 protected:
  void mousePressEvent(QMouseEvent* event) override { hand(onPress, event); }
  void mouseMoveEvent(QMouseEvent* event) override { hand(onMove, event); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    hand(onRelease, event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick) onClick();
  }

 private:
  static void hand(const MouseHandler& handler, QMouseEvent* event) {
    event->accept();
    if (handler) handler(event);
  }
};

}  // namespace dovivur
