#include "platform/Keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDynamicPropertyChangeEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>

namespace platform {

namespace {

constexpr const char* kMarkPart = "dovozadFocusMarkPart";

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Drawn over the control that has the focus, as its topmost child; it takes no input.
class FocusMark : public QWidget {
 public:
  explicit FocusMark(QWidget* target) : QWidget(target) {
    setObjectName("focusMark");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // It paints every pixel of its ring and nothing else, so repainting it never repaints
    // the control beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    target->installEventFilter(this);
    follow();
    show();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == parent() && (e->type() == QEvent::Resize || e->type() == QEvent::Move ||
                                e->type() == QEvent::Show || e->type() == QEvent::ChildAdded))
      follow();
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    drawFocusMark(p, ring_);
  }

 private:
  // Stays over the whole control and above its other children; touched only when that
  // changes, since every move repaints what lies under the mark.
  void follow() {
    if (geometry() != parentWidget()->rect()) setGeometry(parentWidget()->rect());
    if (parentWidget()->children().last() != this) raise();
    const QRect ring = markRect();
    if (ring != ring_) {
      ring_ = ring;
      setMask(QRegion(ring.adjusted(0, 0, 1, 1)) - QRegion(ring.adjusted(1, 1, -1, -1)));
    }
  }
  // Inside a push button, clear of its bevel; round any other control, on its edge; on
  // the part of the control that its window shows.
  QRect markRect() const {
    const QWidget* target = parentWidget();
    QRect shown = target->visibleRegion().boundingRect();
    if (shown.isEmpty()) shown = rect();
    const auto* button = qobject_cast<const QAbstractButton*>(target);
    int inset = 0;
    if (button && !qobject_cast<const QCheckBox*>(button) && !qobject_cast<const QRadioButton*>(button))
      inset = std::clamp(std::min(shown.width(), shown.height()) / 2 - 3, 0, 3);
    return shown.adjusted(inset, inset, -inset - 1, -inset - 1);
  }

  QRect ring_;
};

class Keyboard : public QObject {
 public:
  Keyboard() {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { markOn(now); });
  }

  void refresh(QWidget* control) {
    if (control && control == QApplication::focusWidget()) markOn(control);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) toCheckedOption(watched, static_cast<QFocusEvent*>(e)->reason());
    // A control that names its chosen part itself (the side bar) moves the mark by it.
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == kMarkPart)
      refresh(qobject_cast<QWidget*>(watched));
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (!isEnter(k->key()) || k->modifiers() & ~Qt::KeypadModifier) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !button->hasFocus() || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
      return false;
    if (!k->isAutoRepeat() && button->isEnabled()) button->click();
    return true;
  }

 private:
  // Tab into a group of options lands on the one that is chosen, as the arrow keys then
  // move the choice. The move waits until the focus change in hand is over: made inside
  // it, the change going on backwards undoes it.
  static void toCheckedOption(QObject* watched, Qt::FocusReason reason) {
    auto* option = qobject_cast<QRadioButton*>(watched);
    if (!option || option->isChecked() || !option->autoExclusive() || !option->parentWidget()) return;
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return;
    for (QRadioButton* other : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
      if (other->isChecked() && other->autoExclusive() && other->isEnabled() && other->isVisibleTo(option->window()) &&
          (other->focusPolicy() & Qt::TabFocus)) {
        QPointer<QRadioButton> from(option);
        QMetaObject::invokeMethod(
            other, [from, other, reason] { if (from && QApplication::focusWidget() == from) other->setFocus(reason); },
            Qt::QueuedConnection);
        return;
      }
  }

  void markOn(QWidget* focused) {
    delete mark_.data();
    if (!focused || (focused->window()->windowType() == Qt::Popup)) return;
    QWidget* target = focused;
    if (auto* part = qobject_cast<QWidget*>(focused->property(kMarkPart).value<QObject*>())) target = part;
    mark_ = new FocusMark(target);
  }

  QPointer<FocusMark> mark_;
};

Keyboard* keyboard = nullptr;

}  // namespace

void installKeyboard() {
  if (keyboard) return;
  keyboard = new Keyboard;
  keyboard->setParent(qApp);
  qApp->installEventFilter(keyboard);
}

void drawFocusMark(QPainter& painter, const QRect& rect) {
  if (rect.width() < 1 || rect.height() < 1) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  QPen white(Qt::white, 0);
  painter.setPen(white);
  painter.drawRect(rect);
  QPen black(Qt::black, 0);
  black.setDashPattern({1, 1});
  painter.setPen(black);
  painter.drawRect(rect);
  painter.restore();
}

void setFocusMarkPart(QWidget* control, QWidget* part) {
  if (control->property(kMarkPart).value<QObject*>() != part)
    control->setProperty(kMarkPart, QVariant::fromValue(static_cast<QObject*>(part)));
}

ClickPicture::ClickPicture(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::StrongFocus); }

void ClickPicture::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

void ClickPicture::keyPressEvent(QKeyEvent* e) {
  if (e->modifiers() & ~Qt::KeypadModifier) return QLabel::keyPressEvent(e);
  if (isEnter(e->key())) {
    if (!e->isAutoRepeat()) emit clicked();
    return;
  }
  if (e->key() == Qt::Key_Space) {
    if (!e->isAutoRepeat()) spaceDown_ = true;
    return;
  }
  QLabel::keyPressEvent(e);
}

// Space acts on its release, as it does on a push button.
void ClickPicture::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && spaceDown_) {
    spaceDown_ = false;
    emit clicked();
    return;
  }
  QLabel::keyReleaseEvent(e);
}

}  // namespace platform
