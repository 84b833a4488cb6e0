/*
 * Shows the engine's computed elements as Qt child widgets and hands mouse, keyboard, scroll and
 * resize input back to the engine. Nearly all calls follow one path: the engine changes its state,
 * then apply() brings geometry, colours, texts, views and stacking in line with elements(). The
 * engine in turn measures text, finds the host's image list and resizes the bar through the nested
 * Surface. The applying_ flag keeps apply()'s own scroll bar updates from returning as user input,
 * and edgeDragged_ tells a drag of the right edge from a click.
 */
#include "menubar/BarWidget.h"

#include "menubar/BoxView.h"
#include "menubar/CaptionView.h"
#include "menubar/ColorsAndFonts.h"
#include "menubar/PictureView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace dovivur {

namespace {

// Each of the four values is rounded by itself, and a negative size becomes 0, so a computed width
// of -3 gives an empty rectangle rather than an inverted one.
QRect toQRect(const Rect& r) {
  return QRect(static_cast<int>(roundHalfEven(r.left)), static_cast<int>(roundHalfEven(r.top)),
               std::max(0, static_cast<int>(roundHalfEven(r.width))),
               std::max(0, static_cast<int>(roundHalfEven(r.height))));
}

// Packs the modifiers into the handlers' Shift argument, a bit each: Shift 1, Control 2, Alt 4.
// Shift with Alt gives 5.
int shiftState(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

// Qt's left, right and middle buttons have the bits the handlers expect.
int buttonBits(Qt::MouseButtons buttons) {
  // The mask drops further buttons, so a back button arrives as 0. During a move several bits can
  // be set: left and right held together give 3.
  return static_cast<int>(buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
}

// The host's image list, looked up afresh for every build.
class HostImageList final : public ImageListAccess {
 public:
  explicit HostImageList(QObject* list) : list_(list) {}
  std::optional<QImage> ListImage(int index) const override {
    // The list may have been destroyed since the lookup; the QPointer is then null and the answer
    // is no picture.
    if (!list_) return std::nullopt;
    const QVariantList pictures = list_->property(ListImagesProperty).toList();
    // Index is 1-based: with 3 pictures, 1 to 3 are valid, and 0 and 4 give nothing.
    if (index < 1 || index > pictures.size()) return std::nullopt;
    const QVariant& picture = pictures.at(index - 1);
    QImage image;
    if (picture.metaType() == QMetaType::fromType<QPixmap>())
      image = picture.value<QPixmap>().toImage();
    else if (picture.metaType() == QMetaType::fromType<QImage>())
      image = picture.value<QImage>();
    // Also catches an entry that is neither a pixmap nor an image, since the local image then
    // stays null.
    if (image.isNull()) return std::nullopt;
    return image;
  }

 private:
  // Not owned; it turns null by itself when the host deletes the object.
  QPointer<QObject> list_;
};

// The item list's scroll bar stands at the right edge when the page overflows. Its outer
// pixels belong to the edge, so the bar can be widened beside the items then too; a press
// there that does not drag works the scroll bar as a click.
class EdgeScrollBar final : public QScrollBar {
 public:
  // With a bar 17 pixels wide, presses at x 13 and beyond go to the edge and those left of it to
  // the scroll bar.
  static constexpr int kEdgePixels = 4;
  EdgeScrollBar(QWidget* parent, std::function<void(QEvent::Type, QMouseEvent*)> edge, std::function<bool()> dragged)
      : QScrollBar(Qt::Vertical, parent), edge_(std::move(edge)), dragged_(std::move(dragged)) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || event->position().x() < width() - kEdgePixels)
      return QScrollBar::mousePressEvent(event);
    // The event lives only as long as this handler, so a copy is kept for a possible replay on
    // release.
    press_.reset(event->clone());
    edge_(QEvent::MouseButtonPress, event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!press_) return QScrollBar::mouseMoveEvent(event);
    edge_(QEvent::MouseMove, event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!press_) return QScrollBar::mouseReleaseEvent(event);
    // Taking the press out first ends the edge gesture before the callbacks run; later moves go to
    // the scroll bar again.
    const std::unique_ptr<QMouseEvent> press = std::move(press_);
    edge_(QEvent::MouseButtonRelease, event);
    // Asked only after the release has been passed on. A real drag swallows the press, so widening
    // the bar does not scroll the items as well.
    if (dragged_()) return;
    // The scroll bar has seen nothing of this gesture yet, so it gets the stored press and then
    // the release, in that order, as one click.
    QScrollBar::mousePressEvent(press.get());
    QScrollBar::mouseReleaseEvent(event);
  }

 private:
  std::function<void(QEvent::Type, QMouseEvent*)> edge_;
  std::function<bool()> dragged_;
  // Non-null exactly while a press on the edge pixels is under way; the move and release handlers
  // choose their path by it.
  std::unique_ptr<QMouseEvent> press_;
};

// Deleting later, not now: the element may be the one whose click is being handled.
template <typename View>
void discard(View* view) {
  // Hidden at once because the deletion waits for the event loop, and the surplus view would
  // otherwise stay on screen until then.
  view->hide();
  view->deleteLater();
}

}  // namespace

// The engine's view of the widget. It holds a plain reference to the bar, which owns it, and the
// engine in turn holds a reference to this object, so it has to exist before the engine does.
class BarWidget::Surface final : public BarSurface {
 public:
  explicit Surface(BarWidget& bar) : bar_(bar) {}
  double ScaleWidth() const override { return bar_.width(); }
  double ScaleHeight() const override { return bar_.height(); }
  TextSize captionSize(const QString& text, const StdFont& font) const override {
    const QFontMetricsF metrics(toQFont(font));
    // Rounded up so that a fraction of a pixel does not cut the last letter: an advance of 40.2
    // gives a width of 41.
    return TextSize{std::ceil(metrics.horizontalAdvance(text)), std::ceil(metrics.height())};
  }
  // The text is ignored: the height comes from the font's metrics alone and is left unrounded,
  // unlike in captionSize.
  double TextHeight(const QString&, const StdFont& font) const override {
    return QFontMetricsF(toQFont(font)).height();
  }
  StdFont standardFont() const override {
    // A font set in pixels reports no positive point size. 12 pixels then become 12 * 72 / 96 = 9
    // points; 9 is also the fallback when neither size is set.
    const QFont font = QApplication::font();
    // A font set in pixels counts as at 96 dots per inch, as toQFont sets it back.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF()
                          : font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0
                                                 : 9.0;
    return StdFont{font.family(), points};
  }
  // Searches all descendants of the top-level window and takes the first whose object name
  // matches, ignoring case. Whether that object really holds pictures shows only when ListImage is
  // called.
  std::unique_ptr<ImageListAccess> findImageList(const QString& name) const override {
    QWidget* parent = bar_.parentWidget();
    if (name.isEmpty() || !parent) return nullptr;
    // The host window's controls, not the bar's own parts.
    for (QObject* object : parent->window()->findChildren<QObject*>()) {
      if (object->objectName().compare(name, Qt::CaseInsensitive) != 0 || isPartOfBar(object)) continue;
      return std::make_unique<HostImageList>(object);
    }
    return nullptr;
  }
  void setControlWidth(double pixels) override {
    // On a visible bar, resize() delivers resizeEvent before it returns, so the engine's
    // UserControl_Resize runs nested inside the engine call that asked for the width.
    bar_.resize(static_cast<int>(roundHalfEven(pixels)), bar_.height());
  }
  void setMousePointer(MousePointer pointer) override { bar_.setMousePointer(pointer); }

 private:
  bool isPartOfBar(const QObject* object) const {
    // Starts with the object itself, so the bar counts as its own part.
    for (; object; object = object->parent())
      if (object == &bar_) return true;
    return false;
  }
  BarWidget& bar_;
};

BarWidget::BarWidget(QWidget* hostWindow) : QWidget(hostWindow), surface_(std::make_unique<Surface>(*this)) {
  setObjectName(QStringLiteral("oBar"));
  setAutoFillBackground(true);
  // 2175 / 15 by 5100 / 15 is 145 by 340 pixels. Set before the engine is built, because the
  // engine reads its size from this widget.
  resize(2175 / 15, 5100 / 15);  // the design client area

  scrollbox_ = new BoxView(this);
  scrollbox_->setObjectName(QStringLiteral("scrollbox"));
  // The callbacks read VScroll1_ through this when an event arrives, not now, so it does not
  // matter that the pointer is still being assigned.
  VScroll1_ = new EdgeScrollBar(
      scrollbox_, [this](QEvent::Type type, QMouseEvent* e) { edgeMouse(VScroll1_, type, e); },
      [this] { return edgeDragged_; });
  VScroll1_->setObjectName(QStringLiteral("VScroll1"));
  folderbox_ = new BoxView(scrollbox_);  // in front of the scroll bar
  folderbox_->setObjectName(QStringLiteral("folderbox"));

  handEdgeMouse(scrollbox_);
  handEdgeMouse(folderbox_);

  // Only changes made by the user pass. Those that apply() causes while copying the engine's
  // values arrive with applying_ set and would otherwise be sent back to the engine.
  QObject::connect(VScroll1_, &QScrollBar::valueChanged, this, [this](int value) {
    if (applying_) return;
    engine_->setScrollValue(value);
    apply();
  });

  // Comes after the child widgets, since a non-null engine_ is what lets apply() and resizeEvent()
  // go ahead and use them.
  engine_ = std::make_unique<BarEngine>(*surface_);
  setFocusPolicy(Qt::StrongFocus);
  apply();
}

// The override cursor belongs to the whole application, so a bar destroyed during a resize has to
// give it back.
BarWidget::~BarWidget() { setMousePointer(MousePointer::Default); }

// Qt keeps override cursors on a stack. pointerOverridden_ records that this bar has pushed one,
// so repeated SizeWE requests replace it instead of piling up, and Default pops it once and does
// nothing when none was pushed.
void BarWidget::setMousePointer(MousePointer pointer) {
  if (pointer == MousePointer::SizeWE) {
    if (pointerOverridden_)
      QGuiApplication::changeOverrideCursor(Qt::SizeHorCursor);
    else
      QGuiApplication::setOverrideCursor(Qt::SizeHorCursor);
    pointerOverridden_ = true;
  } else if (pointerOverridden_) {
    QGuiApplication::restoreOverrideCursor();
    pointerOverridden_ = false;
  }
}

// ---- the control interface: the engine does the work, then the widgets follow ----

void BarWidget::LabelOrientation(Label_Orientation value) { engine_->LabelOrientation(value); }

void BarWidget::ForeColor(OleColor value) {
  engine_->ForeColor(value);
  apply();
}

void BarWidget::LabelFont(const StdFont& font) {
  engine_->LabelFont(font);
  apply();
}

// apply() runs before the reference is handed out, so changes the caller then makes to the font
// are not covered by it.
StdFont& BarWidget::LabelFont() {
  StdFont& font = engine_->LabelFont();
  apply();
  return font;
}

void BarWidget::CurrentPage(std::int16_t value) {
  engine_->CurrentPage(value);
  apply();
}

void BarWidget::CurrentItem(std::int16_t value) {
  engine_->CurrentItem(value);
  apply();
}

void BarWidget::RemoveItem(std::int16_t selItem, std::int16_t ipage) {
  engine_->RemoveItem(selItem, ipage);
  apply();
}

int BarWidget::RemovePage(std::int16_t pn) {
  // The status is kept until the views have followed; apply() runs whatever the status is.
  const int status = engine_->RemovePage(pn);
  apply();
  return status;
}

void BarWidget::backgroundcolor(OleColor value) {
  engine_->backgroundcolor(value);
  apply();
}

std::int16_t BarWidget::AddItem(const QString& itemname, std::int16_t pagenum, const QString& itemtooltip,
                                std::int16_t itemicon, bool Updatenow) {
  const std::int16_t number = engine_->AddItem(itemname, pagenum, itemtooltip, itemicon, Updatenow);
  apply();
  return number;
}

std::int16_t BarWidget::AddPage(const QString& pagename, const QString& pagetip) {
  const std::int16_t number = engine_->AddPage(pagename, pagetip);
  apply();
  return number;
}

void BarWidget::ReadProperties(const PropertyBag& bag) {
  engine_->ReadProperties(bag);
  apply();
}

// ---- events of the control surface ----

void BarWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // engine_ is empty until the end of the constructor, so an earlier resize has nothing to lay
  // out.
  if (!engine_) return;
  engine_->UserControl_Resize();
  apply();
}

void BarWidget::mousePressEvent(QMouseEvent* event) { edgeMouse(this, QEvent::MouseButtonPress, event); }

void BarWidget::mouseMoveEvent(QMouseEvent* event) { edgeMouse(this, QEvent::MouseMove, event); }

void BarWidget::mouseReleaseEvent(QMouseEvent* event) { edgeMouse(this, QEvent::MouseButtonRelease, event); }

// The view is captured along with its events because edgeMouse needs it to convert the position
// into the bar's coordinates.
void BarWidget::handEdgeMouse(ElementView* view) {
  view->onPress = [this, view](QMouseEvent* e) { edgeMouse(view, QEvent::MouseButtonPress, e); };
  view->onMove = [this, view](QMouseEvent* e) { edgeMouse(view, QEvent::MouseMove, e); };
  view->onRelease = [this, view](QMouseEvent* e) { edgeMouse(view, QEvent::MouseButtonRelease, e); };
}

void BarWidget::edgeMouse(QWidget* from, QEvent::Type type, QMouseEvent* event) {
  // The right edge is the control's, whichever of its parts lies there.
  const QPointF at = from == this ? event->position() : from->mapTo(this, event->position());
  const int shift = shiftState(event->modifiers());
  switch (type) {
    case QEvent::MouseButtonPress:
      // Cleared on press, not on release: the click handlers and the scroll bar read the flag
      // after the release to learn whether the gesture was a drag.
      edgeDragged_ = false;
      // Press and release pass the button that changed; a move passes all the buttons being held.
      engine_->UserControl_MouseDown(buttonBits(event->button()), shift, at.x(), at.y());
      break;
    case QEvent::MouseMove: {
      // A move counts as a drag only when resize mode was on before it and is still on after it,
      // so a move that merely enters or leaves the mode does not suppress a click.
      const bool resizing = engine_->ResizeMode();
      engine_->UserControl_MouseMove(buttonBits(event->buttons()), shift, at.x(), at.y());
      if (resizing && engine_->ResizeMode()) edgeDragged_ = true;
      break;
    }
    default:
      engine_->UserControl_MouseUp(buttonBits(event->button()), shift, at.x(), at.y());
      break;
  }
  apply();
}

// ---- the keyboard ----

std::vector<BarWidget::Stop> BarWidget::stops() const {
  const BarElements& e = engine_->elements();
  // In the order they show from the top: the headers above the item area, the open
  // page's items, the headers below it.
  std::vector<std::pair<double, Stop>> above, below;
  // For example, with the item area at top 40 and headers at 0, 20 and 300, the order is the first
  // two headers, the items, then the third header. Hidden captions cannot be reached.
  for (const auto& [page, caption] : e.lblPage) {
    if (!caption.visible) continue;
    (caption.rect.top < e.scrollbox.rect.top ? above : below).emplace_back(caption.rect.top, Stop{true, page});
  }
  auto byTop = [](const auto& a, const auto& b) { return a.first < b.first; };
  // Stable, so headers with equal tops stay in page order, the order of the map.
  std::stable_sort(above.begin(), above.end(), byTop);
  std::stable_sort(below.begin(), below.end(), byTop);
  std::vector<Stop> list;
  for (const auto& entry : above) list.push_back(entry.second);
  if (e.scrollbox.visible)
    for (std::size_t k = 1; k <= e.lblIcon.size(); ++k)
      if (e.lblIcon[k - 1].visible) list.push_back(Stop{false, static_cast<int>(k)});
  for (const auto& entry : below) list.push_back(entry.second);
  return list;
}

void BarWidget::choose(const Stop& stop) {
  chosen_ = stop;
  // Scrolling comes first; it may run apply(), which still marks the right element because chosen_
  // is already set.
  if (!stop.header) scrollToItem(stop.index);
  markChosen();
}

void BarWidget::activate(const Stop& stop) {
  if (stop.header) engine_->lblPage_Click(static_cast<std::int16_t>(stop.index));
  else engine_->lblIcon_Click(static_cast<std::int16_t>(stop.index));
  apply();
}

void BarWidget::scrollToItem(int k) {
  const BarElements& e = engine_->elements();
  if (k < 1 || k > static_cast<int>(e.lblIcon.size())) return;
  // An item starts at its icon, which may lie above its caption; the caption's top serves only
  // when there is no icon.
  const double top = k <= static_cast<int>(e.imgIcon.size()) ? e.imgIcon[k - 1].rect.top : e.lblIcon[k - 1].rect.top;
  const double bottom = e.lblIcon[k - 1].rect.bottom();
  // Item positions are relative to the container, so adding its top gives the place in the clip
  // area. Scrolling up: top 100 at value 150 shows at -49, so 101 is asked for, which puts it at
  // 0. Scrolling down: bottom 260 in an area 200 high at value 1 gives 61, which puts the bottom
  // at 200.
  const double shownTop = e.folderbox.rect.top + top, shownBottom = e.folderbox.rect.top + bottom;
  // The container's top is 1 - the scroll value.
  if (shownTop < 0) engine_->setScrollValue(static_cast<int>(std::ceil(top)) + 1);
  else if (shownBottom > e.scrollbox.rect.height)
    engine_->setScrollValue(static_cast<int>(std::ceil(bottom - e.scrollbox.rect.height)) + 1);
  apply();
}

// Publishes the chosen caption's view as a property, or null without focus or without such a view.
// As apply() ends here, the property lets go of a discarded view before its deferred deletion.
void BarWidget::markChosen() {
  QObject* part = nullptr;
  if (hasFocus()) {
    if (chosen_.header) {
      auto it = headerCaptions_.find(chosen_.index);
      if (it != headerCaptions_.end()) part = it->second;
    } else if (chosen_.index >= 1 && chosen_.index <= static_cast<int>(captions_.size())) {
      part = captions_[static_cast<std::size_t>(chosen_.index - 1)];
    }
  }
  if (property("dovozadFocusMarkPart").value<QObject*>() != part)
    setProperty("dovozadFocusMarkPart", QVariant::fromValue(part));
}

void BarWidget::keyPressEvent(QKeyEvent* event) {
  const std::vector<Stop> list = stops();
  // Combinations with Shift, Control, Alt and the like are left to the default handling; the
  // keypad flag alone does not count as one.
  if (list.empty() || (event->modifiers() & ~Qt::KeypadModifier)) return QWidget::keyPressEvent(event);
  auto at = std::find(list.begin(), list.end(), chosen_);
  // A choice that is no longer in the list counts as the first stop. The ends do not wrap: in a
  // list of 5, Down at index 4 gives min(5, 4) = 4.
  const std::size_t i = at == list.end() ? 0 : static_cast<std::size_t>(at - list.begin());
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: choose(list[i > 0 ? i - 1 : 0]); return;
    case Qt::Key_Down:
    case Qt::Key_Right: choose(list[std::min(i + 1, list.size() - 1)]); return;
    case Qt::Key_Home: choose(list.front()); return;
    case Qt::Key_End: choose(list.back()); return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A held key activates once; its repeats are still consumed here.
      if (!event->isAutoRepeat()) {
        const Stop pressed = list[i];
        activate(pressed);
        // A page header opens its page and keeps the choice; an item may close the host.
        if (pressed.header) choose(pressed);
      }
      return;
    default: QWidget::keyPressEvent(event);
  }
}

void BarWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  const std::vector<Stop> list = stops();
  // An earlier choice survives losing the focus as long as it can still be reached. The
  // replacement is set directly, without choose(), so gaining the focus never scrolls.
  if (std::find(list.begin(), list.end(), chosen_) == list.end() && !list.empty()) chosen_ = list.front();
  markChosen();
}

void BarWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // The bar no longer has the focus at this point, so this clears the mark while chosen_ is kept.
  markChosen();
}

// ---- showing the elements ----

void BarWidget::apply() {
  if (!engine_) return;
  // Held until the scroll bar has its new values: both setRange and setValue can emit
  // valueChanged.
  applying_ = true;
  const BarElements& e = engine_->elements();
  const QPalette& colors = palette();

  QPalette own = colors;
  own.setColor(QPalette::Window, toQColor(e.surfaceColor, colors));
  // Set only on a real difference, since a palette change is passed on to the children and
  // repaints them.
  if (own != palette()) setPalette(own);

  applyHeaders();

  scrollbox_->setGeometry(toQRect(e.scrollbox.rect));
  scrollbox_->setBackground(toQColor(e.scrollbox.backColor, colors));
  scrollbox_->setVisible(e.scrollbox.visible);

  const ScrollBarElement& bar = e.VScroll1;
  VScroll1_->setGeometry(toQRect(bar.rect));
  // The range has to come before the value, which Qt clamps to the current range. Going from 0..50
  // to 0..200 with value 120, the other order would leave the bar at 50.
  VScroll1_->setRange(bar.Min, bar.Max);
  VScroll1_->setValue(bar.Value);
  VScroll1_->setSingleStep(bar.SmallChange);
  VScroll1_->setPageStep(bar.LargeChange);
  VScroll1_->setVisible(bar.visible);

  folderbox_->setGeometry(toQRect(e.folderbox.rect));
  folderbox_->setBackground(toQColor(e.folderbox.backColor, colors));
  folderbox_->setVisible(e.folderbox.visible);

  applyItems();
  // Needs the views that applyHeaders() and applyItems() have just matched to the elements,
  // because it looks one up for every element.
  applyStacking();
  applying_ = false;
  markChosen();
}

namespace {

// Brings a set of views in line with their elements: makes the missing, drops the surplus.
template <typename Key, typename View, typename Elements, typename Make>
void reconcile(std::map<Key, View*>& views, const Elements& elements, Make make) {
  // Views whose key is still present are kept, not rebuilt. With views 1, 2, 3 and elements 1, 2,
  // 4, view 3 is discarded and view 4 made.
  for (auto it = views.begin(); it != views.end();) {
    if (elements.count(it->first)) {
      ++it;
    } else {
      discard(it->second);
      it = views.erase(it);
    }
  }
  for (const auto& entry : elements)
    if (!views.count(entry.first)) views[entry.first] = make(entry.first);
}

// Here a view stands for a position, not for a particular item, so surplus views go from the end.
// With 3 views and a count of 5, make is called with 4 and then 5.
template <typename View, typename Make>
void reconcile(std::vector<View*>& views, std::size_t count, Make make) {
  while (views.size() > count) {
    discard(views.back());
    views.pop_back();
  }
  while (views.size() < count) views.push_back(make(static_cast<int>(views.size()) + 1));
}

void showPicture(PictureView* view, const PictureElement& element) {
  view->setGeometry(toQRect(element.rect));
  view->setPicture(element.picture, element.stretch);
  view->setToolTip(element.tooltip);
  view->setVisible(element.visible);
}

void showCaption(CaptionView* view, const CaptionElement& element, const QPalette& colors) {
  view->setGeometry(toQRect(element.rect));
  view->setCaption(element.text, toQFont(element.font), toQColor(element.foreColor, colors),
                   toQColor(element.backColor, colors), element.opaque,
                   element.alignment == CaptionAlignment::Center ? Qt::AlignHCenter : Qt::AlignLeft);
  view->setToolTip(element.tooltip);
  view->setVisible(element.visible);
}

}  // namespace

template <typename View>
View* BarWidget::makeView(QWidget* parent, const char* name, int index, void (BarEngine::*click)(std::int16_t)) {
  auto* view = new View(parent);
  // The name carries a %1 for the index, so "imgPage%1" with 3 becomes "imgPage3".
  view->setObjectName(QString::fromLatin1(name).arg(index));
  view->onClick = [this, index, click] {
    // A press on the right edge that dragged it resized the bar; it clicked nothing.
    if (edgeDragged_) return;
    (engine_.get()->*click)(static_cast<std::int16_t>(index));
    // This may discard the very view whose click is running, which is why discard() defers the
    // deletion.
    apply();
  };
  handEdgeMouse(view);
  return view;
}

void BarWidget::applyHeaders() {
  const BarElements& e = engine_->elements();
  reconcile(headerImages_, e.imgPage,
            [this](int i) { return makeView<PictureView>(this, "imgPage%1", i, &BarEngine::imgPage_Click); });
  reconcile(headerCaptions_, e.lblPage,
            [this](int i) { return makeView<CaptionView>(this, "lblPage%1", i, &BarEngine::lblPage_Click); });
  // at() relies on the reconcile calls above having made a view for each key; it would throw on a
  // missing one.
  for (const auto& [index, element] : e.imgPage) showPicture(headerImages_.at(index), element);
  for (const auto& [index, element] : e.lblPage) showCaption(headerCaptions_.at(index), element, palette());
}

void BarWidget::applyItems() {
  const BarElements& e = engine_->elements();
  // The views are children of the container, so their rectangles are relative to it and they move
  // with it when it scrolls.
  reconcile(icons_, e.imgIcon.size(),
            [this](int i) { return makeView<PictureView>(folderbox_, "imgIcon%1", i, &BarEngine::imgIcon_click); });
  reconcile(captions_, e.lblIcon.size(),
            [this](int i) { return makeView<CaptionView>(folderbox_, "lblIcon%1", i, &BarEngine::lblIcon_Click); });
  for (std::size_t k = 0; k < e.imgIcon.size(); ++k) showPicture(icons_[k], e.imgIcon[k]);
  for (std::size_t k = 0; k < e.lblIcon.size(); ++k) showCaption(captions_[k], e.lblIcon[k], palette());
}

void BarWidget::applyStacking() {
  // Raising every view on each apply() would be wasted work; the engine's counter grows when an
  // element is brought to the front.
  if (appliedStacking_ == engine_->stackingGeneration()) return;
  appliedStacking_ = engine_->stackingGeneration();
  const BarElements& e = engine_->elements();

  // Two groups, because raise() only reorders widgets that share a parent: the headers and clip
  // area on the control, the icons and captions in the container.
  std::vector<std::pair<int, QWidget*>> onControl{{e.scrollboxZ, scrollbox_}};
  for (const auto& [index, element] : e.imgPage) onControl.emplace_back(element.z, headerImages_.at(index));
  for (const auto& [index, element] : e.lblPage) onControl.emplace_back(element.z, headerCaptions_.at(index));
  std::vector<std::pair<int, QWidget*>> inContainer;
  for (std::size_t k = 0; k < e.imgIcon.size(); ++k) inContainer.emplace_back(e.imgIcon[k].z, icons_[k]);
  for (std::size_t k = 0; k < e.lblIcon.size(); ++k) inContainer.emplace_back(e.lblIcon[k].z, captions_[k]);

  for (auto* group : {&onControl, &inContainer}) {
    // Raised from the lowest z to the highest, each view lands above the ones before it: z 3, 1, 2
    // is raised as 1, 2, 3. On a tie the insertion order decides, so a caption ends up above its
    // picture.
    std::stable_sort(group->begin(), group->end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : *group) entry.second->raise();
  }
}

}  // namespace dovivur
