/*
 * Keeps a picture as a pixmap, converted only when the image changes, and paints it on request.
 */
#include "menubar/PictureView.h"

#include <QPainter>

namespace dovivur {

void PictureView::setPicture(const QImage& picture, bool stretch) {
  // The key identifies image data without comparing pixels. A null image has key 0, so even that
  // differs from the initial -1.
  if (picture.cacheKey() != pictureKey_) {
    pictureKey_ = picture.cacheKey();
    pixmap_ = QPixmap::fromImage(picture);
    update();
  }
  if (stretch != stretch_) {
    stretch_ = stretch;
    update();
  }
}

void PictureView::paintEvent(QPaintEvent*) {
  if (pixmap_.isNull()) return;
  QPainter painter(this);
  if (stretch_)
    painter.drawPixmap(rect(), pixmap_);
  else
    painter.drawPixmap(0, 0, pixmap_);
}

}  // namespace dovivur
