#pragma once
// A shape control: a rounded rectangle with a dash-dot-dot border, filled with a
// diagonal cross hatch in its fill colour.
#include <QColor>
#include <QWidget>

namespace tools::mp3ui {

class ShapeBox : public QWidget {
 public:
  explicit ShapeBox(QWidget* parent);
  QColor fillColor() const { return fill_; }
  void setFillColor(const QColor& c);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QColor fill_{0, 255, 255};
};

}  // namespace tools::mp3ui
