#include "menubar/BarPictures.h"

#include <QPainter>

namespace dovivur {

QImage headerBitmap() {
  constexpr int width = 141;
  constexpr int height = 20;
  const QRgb white = qRgb(255, 255, 255);
  const QRgb face = qRgb(192, 192, 192);
  const QRgb shadow = qRgb(128, 128, 128);
  const QRgb black = qRgb(0, 0, 0);

  QImage image(width, height, QImage::Format_RGB32);
  auto row = [&](int y, int lit, int faceRun, int shaded) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    int x = 0;
    for (int i = 0; i < lit; ++i) line[x++] = white;
    for (int i = 0; i < faceRun; ++i) line[x++] = face;
    for (int i = 0; i < shaded; ++i) line[x++] = shadow;
    while (x < width) line[x++] = black;
  };
  // Light from the top left: white top and left edges, grey and black bottom and right edges.
  row(0, 140, 0, 0);
  row(1, 139, 0, 1);
  for (int y = 2; y <= 17; ++y) row(y, 2, 137, 1);
  row(18, 1, 0, 139);
  row(19, 0, 0, 0);
  return image;
}

QImage placeholderIcon() {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // A sheet of paper with a folded corner and three lines of text.
  painter.setPen(QColor(0, 0, 0));
  painter.setBrush(QColor(255, 255, 255));
  painter.drawPolygon(QPolygon({QPoint(2, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(2, 14)}));
  painter.drawLine(10, 1, 10, 4);
  painter.drawLine(10, 4, 13, 4);
  painter.setPen(QColor(0, 0, 128));
  for (int y = 7; y <= 11; y += 2) painter.drawLine(4, y, 11, y);
  return image;
}

}  // namespace dovivur
