/*
 * Draws the suite's icons and pictures with QPainter instead of loading image files. Small helpers
 * draw a disc, wave, note, arrow, text or triangle on the caller's painter and leave their pen,
 * brush or font set, so a caller must choose its own before the next shape. Icons are laid out on
 * a 32-unit grid and scaled, while the two large pictures place their parts as fractions of their
 * size. Later shapes cover earlier ones, so the drawing order matters throughout.
 */
#include "shell/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace shell {

namespace {

// Expects a square: the gradient's radius comes from the width alone, so it reaches its last
// colour at the rim. The hub's radius is 16% of the width, 4.48 for a disc of 28, and it keeps the
// rim's pen as its outline.
void drawDisc(QPainter& p, QRectF r) {
  QRadialGradient g(r.center(), r.width() / 2);
  g.setColorAt(0.0, QColor(250, 250, 255));
  g.setColorAt(0.45, QColor(170, 200, 235));
  g.setColorAt(0.7, QColor(220, 180, 240));
  g.setColorAt(1.0, QColor(150, 160, 190));
  p.setBrush(g);
  p.setPen(QPen(QColor(60, 60, 80), 1));
  p.drawEllipse(r);
  p.setBrush(QColor(235, 235, 235));
  const double h = r.width() * 0.16;
  p.drawEllipse(r.center(), h, h);
}

// Joins 65 points of a sine whose swing is shaped by half a sine, so the line starts and ends on
// the centre. With 2 cycles and a height of 12, point 8 has an envelope of about 0.38 and a sine
// of 1, which puts it about 2.3 above the centre; the minus sign is there because y grows
// downwards.
void drawWave(QPainter& p, QRectF r, QColor c, double cycles) {
  QPainterPath path;
  for (int i = 0; i <= 64; ++i) {
    const double x = r.left() + r.width() * i / 64.0;
    const double env = std::sin(M_PI * i / 64.0);
    const double y = r.center().y() - env * r.height() / 2 * std::sin(cycles * 2 * M_PI * i / 64.0);
    if (i == 0) path.moveTo(x, y);
    else path.lineTo(x, y);
  }
  p.setBrush(Qt::NoBrush);
  // The line thickens with the height but stays at 1.5 or more: a height of 12 would give 1.2 and
  // is raised, 16 gives 1.6.
  p.setPen(QPen(c, std::max(1.5, r.height() / 10)));
  p.drawPath(path);
}

// The width sets the heads, the stem positions and the line thickness; the height just sets how
// long the stems are. The stems stand slightly inside the right edge of their heads, so they join
// without a gap.
void drawNote(QPainter& p, QRectF r, QColor c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  const double w = r.width();
  p.drawEllipse(QRectF(r.left(), r.bottom() - w * 0.3, w * 0.4, w * 0.3));
  p.drawEllipse(QRectF(r.left() + w * 0.55, r.bottom() - w * 0.4, w * 0.4, w * 0.3));
  p.setPen(QPen(c, w * 0.08));
  p.drawLine(QPointF(r.left() + w * 0.37, r.bottom() - w * 0.15), QPointF(r.left() + w * 0.37, r.top()));
  p.drawLine(QPointF(r.left() + w * 0.92, r.bottom() - w * 0.25), QPointF(r.left() + w * 0.92, r.top() - w * 0.1 + w * 0.1));
  p.drawLine(QPointF(r.left() + w * 0.37, r.top()), QPointF(r.left() + w * 0.92, r.top()));
}

void drawArrow(QPainter& p, QPointF from, QPointF to, QColor c, double width) {
  p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  // The head is a triangle with its tip at the end point and its back corners 2.2 line widths
  // away, 0.5 radians to either side of the shaft. From (16, 16) to (28, 28) with width 3, that
  // length is 6.6 and the corners lie near (21.7, 26.1) and (26.1, 21.7).
  const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
  const double l = width * 2.2;
  QPolygonF head;
  head << to << QPointF(to.x() - l * std::cos(a - 0.5), to.y() - l * std::sin(a - 0.5))
       << QPointF(to.x() - l * std::cos(a + 0.5), to.y() - l * std::sin(a + 0.5));
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(head);
}

void drawText(QPainter& p, QRectF r, const QString& text, QColor c, double size, bool bold = true) {
  QFont f("Liberation Sans");
  // The size is cut to a whole number and kept at 1 or more, because Qt rejects a pixel size of 0.
  // It counts in the painter's units, so 20 in an icon drawn at 64 pixels appears 40 pixels high.
  f.setPixelSize(std::max(1, static_cast<int>(size)));
  f.setBold(bold);
  p.setFont(f);
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, text);
}

void drawPlayTriangle(QPainter& p, QRectF r, QColor c) {
  QPolygonF t;
  t << r.topLeft() << QPointF(r.right(), r.center().y()) << r.bottomLeft();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(t);
}

}  // namespace

// An index without a case gives a fully transparent pixmap of the asked size.
QPixmap ItemIcon(int index, int size) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The cases below can use coordinates from 0 to 32 at any size: at 64 pixels the factor is 2,
  // and a disc from 2 to 30 covers pixels 4 to 60. Pen widths scale as well.
  p.scale(size / 32.0, size / 32.0);
  const QColor gold(255, 200, 40), blue(60, 140, 230), green(60, 200, 110), red(230, 70, 60);
  switch (index) {
    case 1:  // CD player
      drawDisc(p, QRectF(2, 2, 28, 28));
      drawPlayTriangle(p, QRectF(13, 11, 9, 10), QColor(40, 40, 60));
      break;
    case 2:  // wave player
      p.setBrush(QColor(20, 40, 70));
      p.setPen(Qt::NoPen);
      p.drawRoundedRect(QRectF(1, 5, 30, 22), 4, 4);
      drawWave(p, QRectF(3, 8, 26, 16), green, 3);
      break;
    case 3:  // MIDI player
      p.setPen(QPen(Qt::black, 1));
      for (int k = 0; k < 5; ++k) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2 + k * 5.6, 16, 5.6, 14));
      }
      p.setBrush(Qt::black);
      // Black keys straddle the joints after white keys 0, 1 and 3; skipping 2 gives the uneven
      // grouping of a real keyboard.
      for (int k : {0, 1, 3}) p.drawRect(QRectF(5.5 + k * 5.6, 16, 3.4, 8));
      drawNote(p, QRectF(8, 1, 16, 13), blue);
      break;
    case 4: {  // the suite
      QLinearGradient g(0, 0, 32, 32);
      g.setColorAt(0, QColor(90, 60, 200));
      g.setColorAt(1, QColor(20, 160, 220));
      p.setBrush(g);
      p.setPen(QPen(Qt::white, 1.5));
      p.drawEllipse(QRectF(2, 2, 28, 28));
      drawText(p, QRectF(2, 2, 28, 28), "D", Qt::white, 20);
      break;
    }
    case 5: {  // MP3 player
      p.setPen(QPen(QColor(50, 50, 60), 3));
      p.setBrush(Qt::NoBrush);
      // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock, so this is
      // the upper half of the ellipse: the headband.
      p.drawArc(QRectF(5, 3, 22, 24), 0, 180 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(red);
      p.drawRoundedRect(QRectF(2, 15, 8, 13), 3, 3);
      p.drawRoundedRect(QRectF(22, 15, 8, 13), 3, 3);
      drawPlayTriangle(p, QRectF(13, 14, 7, 9), gold);
      break;
    }
    case 6:  // RealAudio
      p.setBrush(Qt::NoBrush);
      for (int k = 0; k < 3; ++k) {
        p.setPen(QPen(QColor(40 + k * 70, 120, 230 - k * 50), 2.5));
        // Radii 6, 11 and 16 around the same centre (8, 24), each a quarter circle opening up and
        // to the right; the dot drawn afterwards sits on that centre.
        const double r = 6 + k * 5;
        p.drawArc(QRectF(8 - r, 24 - r, 2 * r, 2 * r), 0, 90 * 16);
      }
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(40, 40, 60));
      p.drawEllipse(QRectF(5, 21, 6, 6));
      break;
    case 7:  // ripper
      drawDisc(p, QRectF(1, 1, 22, 22));
      drawArrow(p, QPointF(16, 16), QPointF(28, 28), green, 3);
      break;
    case 8:  // encoder
      drawWave(p, QRectF(1, 2, 14, 12), blue, 2);
      drawArrow(p, QPointF(8, 15), QPointF(16, 22), QColor(80, 80, 80), 2);
      drawText(p, QRectF(10, 18, 22, 13), "MP3", red, 9);
      break;
    case 9:  // decoder
      drawText(p, QRectF(0, 1, 22, 13), "MP3", red, 9);
      drawArrow(p, QPointF(12, 13), QPointF(18, 20), QColor(80, 80, 80), 2);
      drawWave(p, QRectF(14, 18, 17, 12), blue, 2);
      break;
    case 10: {  // CD writer
      drawDisc(p, QRectF(3, 6, 26, 26));
      QPainterPath flame;
      // Two curves make a closed outline: down the right side from the tip at (16, 2) to (16, 19),
      // then back up the left side.
      flame.moveTo(16, 2);
      flame.cubicTo(24, 10, 22, 17, 16, 19);
      flame.cubicTo(10, 17, 9, 11, 16, 2);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 120, 20));
      p.drawPath(flame);
      break;
    }
    case 11:  // video
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(30, 30, 30));
      p.drawRect(QRectF(3, 2, 26, 28));
      p.setBrush(Qt::white);
      for (int k = 0; k < 6; ++k) {
        // Six holes 4.5 apart: the first starts at 4 and the last ends at 29, inside the strip's
        // lower edge at 30.
        p.drawRect(QRectF(4.5, 4 + k * 4.5, 3, 2.5));
        p.drawRect(QRectF(24.5, 4 + k * 4.5, 3, 2.5));
      }
      p.setBrush(blue);
      p.drawRect(QRectF(9, 5, 14, 10));
      p.setBrush(gold);
      p.drawRect(QRectF(9, 17, 14, 10));
      break;
    case 12: {  // tagger
      QPolygonF tag;
      tag << QPointF(3, 10) << QPointF(12, 3) << QPointF(29, 3) << QPointF(29, 17) << QPointF(12, 17);
      p.setBrush(gold);
      p.setPen(QPen(QColor(120, 80, 0), 1.2));
      p.drawPolygon(tag);
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(8, 8, 4, 4));
      drawText(p, QRectF(12, 4, 17, 12), "ID3", QColor(90, 50, 0), 8);
      drawNote(p, QRectF(10, 19, 12, 11), blue);
      break;
    }
    case 13:  // links
      p.setBrush(QColor(60, 150, 230));
      p.setPen(QPen(QColor(20, 60, 120), 1.2));
      p.drawEllipse(QRectF(3, 3, 26, 26));
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(QColor(230, 245, 255), 1.2));
      p.drawEllipse(QRectF(10, 3, 12, 26));
      p.drawLine(QPointF(3, 16), QPointF(29, 16));
      // These lines lie 6.5 above and below the centre of a circle of radius 13, where it is about
      // 22.5 wide; running from 5 to 27 keeps them inside the outline.
      p.drawLine(QPointF(5, 9.5), QPointF(27, 9.5));
      p.drawLine(QPointF(5, 22.5), QPointF(27, 22.5));
      break;
    case 14: {  // gradient changer
      QLinearGradient g(0, 2, 0, 30);
      g.setColorAt(0, QColor(255, 60, 60));
      g.setColorAt(0.5, QColor(60, 60, 255));
      g.setColorAt(1, QColor(0, 0, 40));
      p.setBrush(g);
      p.setPen(QPen(Qt::white, 1));
      p.drawRoundedRect(QRectF(4, 2, 24, 28), 3, 3);
      break;
    }
    default: break;
  }
  // Painting has to be finished before the image is turned into a pixmap.
  p.end();
  return QPixmap::fromImage(img);
}

QImage MainPicture(QSize size) {
  QImage img(size, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width(), h = size.height();
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(10, 10, 40));
  sky.setColorAt(0.6, QColor(40, 20, 90));
  sky.setColorAt(1, QColor(120, 40, 110));
  // A new QImage holds undefined pixels, so the sky must cover all of it first.
  p.fillRect(img.rect(), sky);
  // A row of level bars, like a spectrum at the height of a chorus.
  const int bars = 24;
  for (int i = 0; i < bars; ++i) {
    // The level stays between 0.25 and 0.95. A bar takes 0.55 of it as its share of the height:
    // bar 0 has level 0.25 and is 27.5 pixels high in a picture of 200.
    const double level = 0.25 + 0.7 * std::fabs(std::sin(i * 0.55) * std::cos(i * 0.21));
    const double bw = w / bars;
    QLinearGradient g(0, h, 0, h * (1 - level));
    g.setColorAt(0, QColor(40, 220, 120));
    g.setColorAt(0.7, QColor(250, 220, 40));
    g.setColorAt(1, QColor(250, 70, 50));
    // One pixel is left free on either side, so neighbouring bars stand two pixels apart.
    p.fillRect(QRectF(i * bw + 1, h * (1 - level * 0.55), bw - 2, h * level * 0.55), g);
  }
  // Both sides come from the height, which keeps the disc round whatever the picture's
  // proportions.
  drawDisc(p, QRectF(w * 0.58, h * 0.08, h * 0.5, h * 0.5));
  drawWave(p, QRectF(w * 0.05, h * 0.15, w * 0.5, h * 0.3), QColor(120, 200, 255), 5);
  drawText(p, QRectF(0, h * 0.5, w, h * 0.2), "Dovozad", QColor(255, 255, 255), h * 0.14);
  drawText(p, QRectF(0, h * 0.66, w, h * 0.1), "Standard 2.4.0", QColor(255, 230, 120), h * 0.06, false);
  p.end();
  return img;
}

QImage SplashPicture(QSize size) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width(), h = size.height();
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, QColor(30, 20, 90));
  g.setColorAt(1, QColor(10, 120, 170));
  // The gradient covers the upper 72%; below it the white fill stays visible.
  p.fillRect(QRectF(0, 0, w, h * 0.72), g);
  drawDisc(p, QRectF(w * 0.06, h * 0.08, h * 0.5, h * 0.5));
  drawText(p, QRectF(w * 0.3, h * 0.1, w * 0.68, h * 0.3), "Dovozad", Qt::white, h * 0.18);
  drawText(p, QRectF(w * 0.3, h * 0.38, w * 0.68, h * 0.15), "Standard 2.4.0", QColor(255, 230, 120), h * 0.08, false);
  drawWave(p, QRectF(w * 0.3, h * 0.52, w * 0.65, h * 0.14), QColor(120, 220, 255), 6);
  p.end();
  return img;
}

QIcon ProgramIcon() {
  QIcon icon;
  // Each size is drawn anew from the shapes, not resampled from one bitmap, so edges stay crisp.
  for (int s : {16, 32, 48, 64}) icon.addPixmap(ItemIcon(4, s));
  return icon;
}

}  // namespace shell
