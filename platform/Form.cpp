#include "platform/Form.h"

#include "platform/Numeric.h"

#include <QCloseEvent>
#include <QPainter>

namespace platform {

int twipsToPixels(int twips) { return static_cast<int>(roundHalfEven(twips / double(kTwipsPerPixel))); }
int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

void placeTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

FormWidget::FormWidget(Form& form) : form_(form) { setAttribute(Qt::WA_DeleteOnClose, false); }

void FormWidget::closeEvent(QCloseEvent* e) { form_.closeRequested(e); }

void FormWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  form_.resized();
}

void FormWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QImage& img = form_.canvas();
  if (!img.isNull()) p.drawImage(0, 0, img);
}

Form::Form(QString name) : name_(std::move(name)) {}

Form::~Form() {
  if (widget_) {
    widget_->hide();
    delete widget_;
  }
}

void Form::load() {
  if (widget_) return;
  widget_ = new FormWidget(*this);
  widget_->setObjectName(name_);
  createControls(widget_);
  handle([this] { Form_Load(); });
}

FormWidget* Form::widget() {
  load();
  return widget_;
}

bool Form::isVisible() const { return widget_ && widget_->isVisible(); }

void Form::show() {
  load();
  if (widget_) {
    widget_->show();
    widget_->raise();
  }
}

void Form::hide() {
  load();
  if (widget_) widget_->hide();
}

QImage& Form::canvas() {
  const QSize size = widget_ ? widget_->size() : canvas_.size();
  if (canvas_.size() != size && !size.isEmpty()) {
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(widget_ ? widget_->palette().color(QPalette::Window) : Qt::white);
    if (!canvas_.isNull()) {
      QPainter p(&grown);
      p.drawImage(0, 0, canvas_);
    }
    canvas_ = grown;
  }
  return canvas_;
}

void Form::refresh() {
  if (widget_) widget_->update();
}

void Form::handle(const std::function<void()>& handler) {
  ++handlerDepth_;
  struct Leave {
    Form& f;
    ~Leave() {
      if (--f.handlerDepth_ == 0) f.finishPending();
    }
  } leave{*this};
  handler();
}

void Form::finishPending() {
  if (!unloadPending_) return;
  unloadPending_ = false;
  runUnload(pendingReason_);
}

bool Form::unload(UnloadReason reason) {
  if (!widget_) return true;
  if (handlerDepth_ > 0) {
    unloadPending_ = true;
    pendingReason_ = reason;
    return true;
  }
  return runUnload(reason);
}

bool Form::runUnload(UnloadReason reason) {
  if (!widget_) return true;
  bool cancel = false;
  ++handlerDepth_;
  Form_QueryUnload(cancel, reason);
  if (!cancel) Form_Unload(cancel);
  --handlerDepth_;
  unloadPending_ = false;
  if (cancel || !widget_) return cancel ? false : true;
  FormWidget* w = widget_;
  widget_ = nullptr;
  w->hide();
  // The widget may be inside one of its own events; Qt deletes it once that returns.
  w->deleteLater();
  controlsDestroyed();
  return true;
}

void Form::closeRequested(QCloseEvent* e) {
  // The widget itself is destroyed by runUnload; the close event only asks.
  e->ignore();
  if (handlerDepth_ > 0) {
    unload(UnloadReason::ControlMenu);
    return;
  }
  runUnload(UnloadReason::ControlMenu);
}

void Form::resized() {
  if (widget_) handle([this] { Form_Resize(); });
}

std::map<std::type_index, std::unique_ptr<Form>>& Forms::all() {
  static std::map<std::type_index, std::unique_ptr<Form>> forms;
  return forms;
}

void Forms::reset() {
  // Destroy in a loop: a window's destructor may touch another window.
  auto& m = all();
  while (!m.empty()) {
    auto node = m.extract(m.begin());
    node.mapped().reset();
  }
}

}  // namespace platform
