#include "shell/HoverCaption.h"

#include "platform/Look.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace shell {

namespace {

QWidget* realWidgetAt(QPoint p) {
  QWidget* w = QApplication::widgetAt(p);
  // The caption lets the pointer through; where the platform cannot look beneath it, what
  // lies under the point is looked for in the active window.
  if (!w) {
    QWidget* active = QApplication::activeWindow();
    if (active && !active->testAttribute(Qt::WA_TransparentForMouseEvents) && active->frameGeometry().contains(p)) {
      w = active->childAt(active->mapFromGlobal(p));
      if (!w) w = active;
    }
  }
  // A disabled widget is passed over in favour of the one that holds it.
  while (w && !w->isEnabled()) w = w->parentWidget();
  return w;
}

HoverPointer realPointer() {
  return HoverPointer{[] { return QCursor::pos(); }, realWidgetAt, [] { return QApplication::activeWindow(); }};
}

// Tells the hover table when its window hides, so a caption it showed does not stay
// behind on the screen.
class OwnerWatcher : public QObject {
 public:
  explicit OwnerWatcher(std::function<void()> onHide) : onHide_(std::move(onHide)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) onHide_();
    return false;
  }

 private:
  std::function<void()> onHide_;
};

}  // namespace

HoverPointer& hoverPointer() {
  static HoverPointer pointer = realPointer();
  return pointer;
}

void resetHoverPointer() { hoverPointer() = realPointer(); }

FrmHelp::FrmHelp() : Form("FrmHelp") {}

void FrmHelp::createControls(platform::FormWidget* w) {
  // Clicks pass through the caption to the control it covers, and the pointer finds that
  // control beneath it, so a caption never takes a click meant for a control.
  w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint |
                    Qt::WindowTransparentForInput);
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  w->setAttribute(Qt::WA_ShowWithoutActivating);
  w->setFocusPolicy(Qt::NoFocus);
  w->setWindowTitle(QString());

  Label1 = new QLabel(w->client());
  Label1->setObjectName("Label1");
  Label1->setTextFormat(Qt::PlainText);
  Label1->setAutoFillBackground(false);
  Label1->setFocusPolicy(Qt::NoFocus);
  // The client area starts inside the one-pixel border.
  Label1->move(1, 1);
  setTextColor(QColor(0, 255, 255));
}

void FrmHelp::Form_Load() { setBackColor(Qt::black); }

void FrmHelp::controlsDestroyed() {
  Label1 = nullptr;
  captionOwner = nullptr;
}

void FrmHelp::setBackColor(const QColor& colour) {
  widget();  // loading sets black first, as the caption window's load does
  designBack_ = colour;
  showColours();
}

void FrmHelp::setTextColor(const QColor& colour) {
  widget();
  textColor_ = colour;
  showColours();
}

void FrmHelp::showColours() {
  if (!Label1) return;
  QImage text(1, 1, QImage::Format_RGB32);
  text.fill(textColor_);
  backColor_ = platform::readableInk(designBack_, text, text.rect(), platform::kTextContrast);
  QPalette pal = Label1->palette();
  pal.setColor(QPalette::WindowText, textColor_);
  Label1->setPalette(pal);
  paintBack();
}

void FrmHelp::setCaption(const QString& text) {
  widget();
  caption_ = text;
  QString shown = text;
  shown.replace("\r\n", "\n");
  Label1->setText(shown);
  Label1->adjustSize();
}

void FrmHelp::paintBack() {
  QImage& img = canvas();
  if (img.isNull()) return;
  img.fill(backColor_);
  QPainter p(&img);
  p.setPen(Qt::black);
  p.drawRect(0, 0, img.width() - 1, img.height() - 1);
  p.end();
  refresh();
}

void ShowHoverCaption(const QString& text) {
  FrmHelp& help = platform::form<FrmHelp>();
  help.hide();
  help.captionOwner = nullptr;
  if (text.isEmpty()) return;

  help.setCaption(text);
  const QPoint at = hoverPointer().position();
  platform::FormWidget* w = help.widget();
  w->move(at.x() - 2, at.y() + 18);
  w->resize(help.Label1->width() + 4, help.Label1->height() + 2);
  help.paintBack();
  // Shown without activation (the window's attribute), so the focus stays where it is.
  help.show();
}

HoverCaptionTable::HoverCaptionTable(platform::Form& owner)
    : owner_(owner), timer_([this] { owner_.handle([this] { tick(); }); }) {}

HoverCaptionTable::~HoverCaptionTable() = default;

void HoverCaptionTable::setRows(std::vector<Row> rows) { rows_ = std::move(rows); }

void HoverCaptionTable::start() {
  timer_.setInterval(100);
  timer_.setEnabled(true);
  watcher_.reset();
  if (QWidget* w = owner_.widgetIfLoaded()) {
    watcher_ = std::make_unique<OwnerWatcher>([this] { ownerHidden(); });
    w->installEventFilter(watcher_.get());
    QObject::connect(w, &QObject::destroyed, watcher_.get(), [this] { stop(); });
  }
}

void HoverCaptionTable::stop() { timer_.setEnabled(false); }

void HoverCaptionTable::ownerHidden() {
  if (FrmHelp* help = platform::Forms::find<FrmHelp>(); help && help->captionOwner == &owner_) {
    if (help->isLoaded()) help->hide();
    help->captionOwner = nullptr;
  }
  // Shown again, the window finds the control under the pointer afresh.
  lastSet_ = false;
  lastWasWidget_ = false;
  last_ = nullptr;
  if (!owner_.isLoaded()) stop();
}

bool HoverCaptionTable::sameAsLast(QWidget* h) const {
  if (!lastSet_) return false;
  if (!h) return !lastWasWidget_;
  return lastWasWidget_ && last_ == h;
}

void HoverCaptionTable::tick() {
  QWidget* top = owner_.widgetIfLoaded();
  HoverPointer& pointer = hoverPointer();
  if (!top || pointer.activeWindow() != top) return;

  QWidget* under = pointer.widgetAt(pointer.position());
  FrmHelp* help = platform::Forms::find<FrmHelp>();
  QWidget* helpWidget = help ? help->widgetIfLoaded() : nullptr;

  // A listed control counts with everything inside it (a list's viewport, say), and
  // the caption's label counts as the caption window.
  const Row* row = nullptr;
  QWidget* h = under;
  for (QWidget* w = under; w && !row; w = w->parentWidget()) {
    for (const Row& r : rows_) {
      if (r.control && r.control == w) {
        row = &r;
        h = w;
        break;
      }
    }
  }
  if (!row && under && helpWidget && under->window() == helpWidget) h = helpWidget;

  if (sameAsLast(h)) return;
  lastSet_ = true;
  lastWasWidget_ = h != nullptr;
  last_ = h;
  timer_.setInterval(5);

  if (row) {
    FrmHelp& f = platform::form<FrmHelp>();
    f.setBackColor(row->back);
    f.setTextColor(row->text);
    ShowHoverCaption(row->caption);
    if (!row->caption.isEmpty()) f.captionOwner = &owner_;
  } else if (h && h == helpWidget) {
    help->hide();
  } else {
    platform::form<FrmHelp>().setBackColor(Qt::black);
    ShowHoverCaption(QString());
    timer_.setInterval(1000);
  }
}

}  // namespace shell
