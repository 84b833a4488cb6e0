#include "platform/Form.h"

#include "platform/Numeric.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <exception>

namespace platform {

int twipsToPixels(int twips) { return static_cast<int>(roundHalfEven(twips / double(kTwipsPerPixel))); }
int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

void placeTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

ClientArea::ClientArea(Form& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName("client");
  // Every pixel is painted here, so the window need not paint its background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QImage& img = form_.canvas();
  // Only the part asked for: a changed display is a few cells of a large picture.
  const QRect area = e->rect() & img.rect();
  if (!area.isEmpty()) p.drawImage(area.topLeft(), img, area);
  // Beyond the largest background image the window's own colour shows.
  for (const QRect& beyond : QRegion(e->rect()).subtracted(img.rect())) p.fillRect(beyond, palette().color(QPalette::Window));
}

FormWidget::FormWidget(Form& form) : form_(form), client_(new ClientArea(form, this)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void FormWidget::setMenuBar(QWidget* bar) {
  menuBar_ = bar;
  bar->setParent(this);
  layoutParts();
}

void FormWidget::setClientSize(int width, int height) {
  const int menu = menuBar_ ? menuBar_->sizeHint().height() : 0;
  resize(width, height + menu);
  layoutParts();
}

QSize FormWidget::clientSize() const {
  const int menu = menuBar_ ? menuBar_->sizeHint().height() : 0;
  return QSize(width(), std::max(0, height() - menu));
}

void FormWidget::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  layoutParts();
}

void FormWidget::placeForShow() {
  if (isVisible() || testAttribute(Qt::WA_Moved)) return;
  const QScreen* s = screen();
  if (!s) return;
  const QRect area = s->availableGeometry();
  // A window larger than the work area keeps its top-left corner on it.
  move(area.left() + std::max(0, (area.width() - width()) / 2), area.top() + std::max(0, (area.height() - height()) / 2));
}

void FormWidget::layoutParts() {
  const int menu = menuBar_ ? menuBar_->sizeHint().height() : 0;
  if (menuBar_) menuBar_->setGeometry(0, 0, width(), menu);
  client_->setGeometry(0, menu, width(), height() - menu);
  client_->lower();
}

void FormWidget::closeEvent(QCloseEvent* e) { form_.closeRequested(e); }

void FormWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  layoutParts();
  form_.resized();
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
    widget_->placeForShow();
    widget_->show();
    widget_->raise();
  }
}

void Form::hide() {
  load();
  if (widget_) widget_->hide();
}

QImage& Form::canvas() {
  // However large a window is made, its background image stays within 8192 pixels a side.
  constexpr int kMaxCanvasSide = 8192;
  const QSize size = (widget_ ? widget_->clientSize() : canvas_.size()).boundedTo(QSize(kMaxCanvasSide, kMaxCanvasSide));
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
  if (widget_) widget_->client()->update();
}

void Form::refresh(const QRect& area) {
  if (widget_ && !area.isEmpty()) widget_->client()->update(area);
}

void Form::handle(const std::function<void()>& handler) {
  ++handlerDepth_;
  struct Leave {
    Form& f;
    ~Leave() {
      // While the program is ending (an exception on its way out) nothing more runs.
      if (--f.handlerDepth_ == 0 && std::uncaught_exceptions() == 0) f.finishPending();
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

bool Form::unloadNow(UnloadReason reason) { return unloading_ || runUnload(reason); }

bool Form::runUnload(UnloadReason reason) {
  if (!widget_) return true;
  bool cancel = false;
  {
    ++handlerDepth_;
    unloading_ = true;
    struct Leave {
      int& depth;
      bool& unloading;
      ~Leave() {
        --depth;
        unloading = false;
      }
    } leave{handlerDepth_, unloading_};
    Form_QueryUnload(cancel, reason);
    if (!cancel) Form_Unload(cancel);
  }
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
