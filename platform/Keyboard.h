#pragma once
// Keyboard use shared by every window of the suite.
//
// Enter and the keypad's Enter press the focused push button, as Space does. The
// focused control carries a mark of alternate black and white dots, which shows on
// whatever colours the control and its window have. A picture that acts on a click is a
// ClickPicture: a Tab stop that Space and Enter press as well.
#include <QLabel>

class QPainter;
class QRect;

namespace platform {

// Called once, after the application object exists (installDesignLook does it).
void installKeyboard();

// The focus mark: a rectangle of one-pixel dots, black and white by turns.
void drawFocusMark(QPainter& painter, const QRect& rect);

// For a control that is one Tab stop over several parts of its own (a row of buttons):
// while it has the focus, the mark goes on part (nullptr: on the control itself). It is
// the control's property "dovozadFocusMarkPart", which a control outside this library
// (the side bar) sets itself.
void setFocusMarkPart(QWidget* control, QWidget* part);

// A picture that answers a click of the left button, Space and Enter.
class ClickPicture : public QLabel {
  Q_OBJECT
 public:
  explicit ClickPicture(QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  bool spaceDown_ = false;
};

}  // namespace platform
