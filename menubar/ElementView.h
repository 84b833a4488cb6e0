#pragma once
// The common base of the bar's pictures and captions: a widget that takes its own mouse
// presses (they do not reach the control beneath) and reports a left click.
#include <QMouseEvent>
#include <QWidget>
#include <functional>

namespace dovivur {

class ElementView : public QWidget {
 public:
  explicit ElementView(QWidget* parent) : QWidget(parent) {}
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick) onClick();
  }
};

}  // namespace dovivur
