#pragma once
// A picture element: drawn at its own size, or stretched over the element's rectangle.
#include "menubar/ElementView.h"

#include <QImage>
#include <QPixmap>

namespace dovivur {

class PictureView : public ElementView {
 public:
  explicit PictureView(QWidget* parent) : ElementView(parent) {}
  void setPicture(const QImage& picture, bool stretch);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap pixmap_;
  qint64 pictureKey_ = -1;
  bool stretch_ = false;
};

}  // namespace dovivur
