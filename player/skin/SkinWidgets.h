#pragma once
// The elements a skin places on the player window. Each only shows what it is told;
// the skin engine decides where they go and what they hold.
#include <QImage>
#include <QLabel>
#include <QWidget>

namespace player {

// An element that reports the mouse with its number; a press is not passed on to the
// window, so it does not start dragging the window.
class MouseElement : public QWidget {
  Q_OBJECT
 public:
  MouseElement(int index, QWidget* parent);
  int index() const { return index_; }

 signals:
  // Positions are in the element's own pixels.
  void mouseDown(int index, Qt::MouseButton button, QPoint at);
  void mouseMove(int index, Qt::MouseButtons buttons, QPoint at);
  void mouseUp(int index, Qt::MouseButton button, QPoint at);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  int index_;
};

// A button's hot area: transparent over the button painted in the background; a frame is
// its hover look, an opaque back shows the skin's layout while it is being designed.
class HotArea : public MouseElement {
  Q_OBJECT
 public:
  HotArea(int index, QWidget* parent);
  void setBorderStyle(int style);  // 0 none, 1 single frame
  int borderStyle() const { return border_; }
  void setBackStyle(int style);  // 0 transparent, 1 opaque
  int backStyle() const { return back_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int border_ = 0;
  int back_ = 0;
};

// A text field: transparent, cyan text in the skin's font.
class TextField : public QLabel {
  Q_OBJECT
 public:
  TextField(int index, QWidget* parent);
  int index() const { return index_; }
  void setBackStyle(int style);  // 1 shows its light yellow back (a design aid)
  int backStyle() const { return back_; }

 signals:
  void clicked(int index);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  int index_;
  int back_ = 0;
};

// An indicator light: a filled shape without border.
class Light : public QWidget {
  Q_OBJECT
 public:
  enum Shape { Rectangle = 0, Square = 1, Oval = 2, Circle = 3, RoundedRectangle = 4, RoundedSquare = 5 };
  Light(int index, QWidget* parent);
  int index() const { return index_; }
  void setFill(const QColor& colour, int shape);
  QColor fillColour() const { return colour_; }
  int shape() const { return shape_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int index_;
  QColor colour_ = Qt::black;
  int shape_ = Rectangle;
};

// A borderless picture box that keeps what is drawn into it: slider thumbs, the pressed
// image of a button.
class PictureBox : public MouseElement {
  Q_OBJECT
 public:
  PictureBox(int index, QWidget* parent);
  // Copies part of a picture into the box's image at (0, 0); the image takes the box's size.
  void copyFrom(const QImage& source, const QRect& part);
  const QImage& image() const { return image_; }

 signals:
  void doubleClicked(int index);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  QImage image_;
};

}  // namespace player
