/*
 * Turns mouse events into signals that carry an element's number, and paints each element from the
 * look or image its setters stored last. The setters store the new state and ask for a repaint;
 * drawing waits for the paint event. Hot areas, text fields, lights and picture boxes start
 * hidden, so the code that places them also has to show them.
 */
#include "player/skin/SkinWidgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace player {

MouseElement::MouseElement(int index, QWidget* parent) : QWidget(parent), index_(index) {}

// QWidget's own handler would ignore the event and so send it to the parent; leaving it out keeps
// the event accepted here.
void MouseElement::mousePressEvent(QMouseEvent* e) { emit mouseDown(index_, e->button(), e->position().toPoint()); }
void MouseElement::mouseMoveEvent(QMouseEvent* e) { emit mouseMove(index_, e->buttons(), e->position().toPoint()); }
void MouseElement::mouseReleaseEvent(QMouseEvent* e) { emit mouseUp(index_, e->button(), e->position().toPoint()); }

HotArea::HotArea(int index, QWidget* parent) : MouseElement(index, parent) {
  setObjectName(QStringLiteral("Btn%1").arg(index));
  setMouseTracking(true);  // the hover look follows the pointer without a button held
  hide();
}

void HotArea::setBorderStyle(int style) {
  if (border_ == style) return;
  border_ = style;
  update();
}

void HotArea::setBackStyle(int style) {
  if (back_ == style) return;
  back_ = style;
  update();
}

// With both styles 0 nothing is painted and the background shows through. The fill comes before
// the frame, which it would otherwise cover.
void HotArea::paintEvent(QPaintEvent*) {
  if (!back_ && !border_) return;
  QPainter p(this);
  if (back_) p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
  if (border_) {
    p.setPen(palette().color(QPalette::Highlight));
    // The outline's right and bottom lines fall one pixel past the rectangle: for a width of 100,
    // shrinking by 1 puts the right line at x = 99, the last visible column.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

TextField::TextField(int index, QWidget* parent) : QLabel(parent), index_(index) {
  setObjectName(QStringLiteral("Lbl%1").arg(index));
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, QColor(0, 255, 255));
  pal.setColor(QPalette::Window, QColor(255, 255, 192));
  setPalette(pal);
  setAutoFillBackground(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  hide();
}

void TextField::setBackStyle(int style) {
  back_ = style;
  setAutoFillBackground(style != 0);
  update();
}

// Accepting the press makes this field receive the matching release, where the click is decided.
void TextField::mousePressEvent(QMouseEvent* e) { e->accept(); }

void TextField::mouseReleaseEvent(QMouseEvent* e) {
  // Dragging off the field before letting go cancels the click.
  if (rect().contains(e->position().toPoint())) emit clicked(index_);
}

Light::Light(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setObjectName(QStringLiteral("Ind%1").arg(index));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void Light::setFill(const QColor& colour, int shape) {
  colour_ = colour;
  shape_ = shape;
  update();
}

void Light::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, shape_ != Rectangle && shape_ != Square);
  p.setPen(Qt::NoPen);
  p.setBrush(colour_);
  QRectF r = rect();
  if (shape_ == Square || shape_ == Circle || shape_ == RoundedSquare) {
    const qreal side = std::min(r.width(), r.height());
    // Equal-sided shapes use the largest centred square: a 20 x 10 light is drawn from x = 5 to
    // 15.
    r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
  }
  const qreal radius = std::min(r.width(), r.height()) / 4;
  switch (shape_) {
    case Oval:
    case Circle: p.drawEllipse(r); break;
    case RoundedRectangle:
    case RoundedSquare: p.drawRoundedRect(r, radius, radius); break;
    default: p.fillRect(r, colour_); break;
  }
}

PictureBox::PictureBox(int index, QWidget* parent) : MouseElement(index, parent) {
  // It paints every pixel, so a repaint of a thumb need not paint what lies under it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  hide();
}

void PictureBox::copyFrom(const QImage& source, const QRect& part) {
  // At least one pixel each way, since a painter cannot start on an empty image.
  QImage img(std::max(1, part.width()), std::max(1, part.height()), QImage::Format_RGB32);
  img.fill(Qt::black);
  if (!source.isNull()) {
    QPainter p(&img);
    // Replaces the black pixels instead of blending with them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), source, part);
  }
  image_ = img;
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The image may be smaller than the box, and the opaque attribute promises that every pixel is
  // painted.
  p.fillRect(rect(), Qt::black);
  if (!image_.isNull()) p.drawImage(0, 0, image_);
}

// QWidget's default would call the press handler, so without this override the second press would
// also emit mouseDown.
void PictureBox::mouseDoubleClickEvent(QMouseEvent*) { emit doubleClicked(index()); }

}  // namespace player
