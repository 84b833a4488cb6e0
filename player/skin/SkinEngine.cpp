/*
 * Creates the skin's child widgets on the host window and draws the displays' characters into the
 * host's canvas. A value passes through displayText, for display 6 perhaps scrollText, and
 * displayCells, and the resulting cells are copied from the resource bitmap; the host is then told
 * which area changed. drawn_ remembers the last drawing of each display, so that overlapping
 * displays can be restored when one of them changes. Painting the background empties that record,
 * so it has to come before the displays are drawn. The elements exist between createControls and
 * controlsDestroyed, and many methods do nothing outside that span.
 */
#include "player/skin/SkinEngine.h"

#include "platform/Numeric.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "player/skin/SkinFiles.h"
#include "player/skin/SkinLayout.h"

#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace player {

// A twip is 1/1440 inch, so 15 to the pixel means 96 pixels to the inch. A host with another scale
// overrides both.
int SkinHost::twipsPerPixelX() const { return 15; }
int SkinHost::twipsPerPixelY() const { return 15; }

QSize SkinHost::screenPixels() const {
  // skinWindow() is not const, though asking for the window changes nothing here. Without a window
  // or screen a size of 1024 x 768 is assumed.
  const QWidget* w = const_cast<SkinHost*>(this)->skinWindow();
  const QScreen* s = w ? w->screen() : nullptr;
  return s ? s->size() : QSize(1024, 768);
}

SkinEngine::SkinEngine(SkinHost& host) : host_(host) {}

void SkinEngine::createControls() {
  // The window must exist by now: it becomes the parent of each element and so deletes them with
  // itself. The arrays merely watch them, and entry 0 stays null so that skin numbers serve as
  // indexes.
  QWidget* w = host_.skinWindow();
  // Later siblings lie above earlier ones: lights under the displays and text fields,
  // the hot areas over those, and the picture boxes on top.
  for (int i = 1; i <= kLightCount; ++i) ind_[i] = new Light(i, w);
  for (int i = 1; i <= kDisplayCount; ++i) {
    auto* d = new QWidget(w);
    d->setObjectName(QStringLiteral("Dig%1").arg(i));
    d->hide();
    dig_[i] = d;
  }
  for (int i = 1; i <= kTextFieldCount; ++i) lbl_[i] = new TextField(i, w);
  lbl_[1]->setAlignment(Qt::AlignRight | Qt::AlignTop);
  for (int i = 1; i <= kButtonCount; ++i) btn_[i] = new HotArea(i, w);
  for (int i = 1; i <= kSliderCount; ++i) {
    slider_[i] = new PictureBox(i, w);
    slider_[i]->setObjectName(QStringLiteral("iSlider%1").arg(i));
  }
  img1_ = new PictureBox(1, w);
  img1_->setObjectName(QStringLiteral("Img1"));
  tmpBtn_ = new PictureBox(0, w);
  tmpBtn_->setObjectName(QStringLiteral("TmpBtn"));
  // Pictures of an earlier window are dropped, and with them the record of what was drawn, so the
  // first drawing clears no stale cells.
  background_ = QImage();
  resBmp_ = QImage();
  for (QImage& p : pics_) p = QImage();
  drawn_.fill({});
  state_.ScrollStart = 1;
}

void SkinEngine::controlsDestroyed() {
  // Forgets the elements without deleting them. state_ is left alone, so slider values and display
  // definitions outlast the window.
  btn_.fill(nullptr);
  lbl_.fill(nullptr);
  ind_.fill(nullptr);
  dig_.fill(nullptr);
  slider_.fill(nullptr);
  img1_ = nullptr;
  tmpBtn_ = nullptr;
  sliderPlaced_.fill(false);
}

HotArea* SkinEngine::Btn(int index) const {
  // A number outside the range gives nullptr, as does an element that is gone, so callers can pass
  // an unchecked index and test the result. The other element getters work the same way.
  return index >= 1 && index <= kButtonCount ? btn_[index].data() : nullptr;
}
TextField* SkinEngine::Lbl(int index) const {
  return index >= 1 && index <= kTextFieldCount ? lbl_[index].data() : nullptr;
}
Light* SkinEngine::Ind(int index) const { return index >= 1 && index <= kLightCount ? ind_[index].data() : nullptr; }
QWidget* SkinEngine::Dig(int index) const {
  return index >= 1 && index <= kDisplayCount ? dig_[index].data() : nullptr;
}
PictureBox* SkinEngine::iSlider(int index) const {
  return index >= 1 && index <= kSliderCount ? slider_[index].data() : nullptr;
}

QImage SkinEngine::pressedImage(int index) const {
  const HotArea* b = Btn(index);
  if (!b) return QImage();
  return resBmp_.copy(state_.PressX[index], state_.PressY[index], b->width(), b->height());
}

void SkinEngine::restoreBackground(QPainter& p, const QRect& area) const {
  const QWidget* w = host_.skinWindow();
  // The colour goes down first because the picture may be smaller than the face or absent. The
  // picture starts at the window's corner, so one rectangle serves as both source and place.
  p.fillRect(area, w ? w->palette().color(QPalette::Window) : QColor(Qt::lightGray));
  const QRect picture = area.intersected(background_.rect());
  if (!picture.isEmpty()) p.drawImage(picture.topLeft(), background_, picture);
}

void SkinEngine::paintBackground() {
  // Every display is drawn afresh after this.
  drawn_.fill({});
  QImage& canvas = host_.skinCanvas();
  if (canvas.isNull()) return;
  QPainter p(&canvas);
  restoreBackground(p, canvas.rect());
  // The painter must let go of the canvas before the host hears of the change and may use it.
  p.end();
  host_.canvasChanged(canvas.rect());
}

void SkinEngine::setBackground(const QImage& picture) {
  background_ = picture;
  paintBackground();
}

namespace {

DisplayClock displayClock(const SkinPlayerView& v) {
  DisplayClock c;
  c.now = platform::services().clock->now().time();
  c.twelveHour = v.TimeFmt == 0;
  const QLocale locale = QLocale::system();
  // Some locales have no such texts; the defaults "AM" and "PM" then stay.
  if (!locale.amText().isEmpty()) c.amText = locale.amText();
  if (!locale.pmText().isEmpty()) c.pmText = locale.pmText();
  return c;
}

}  // namespace

void SkinEngine::SetDD(int index, const DisplayValue& value) {
  QWidget* dig = Dig(index);
  // Tests the display's own hidden flag, so a display of a window not yet on screen is still
  // drawn.
  if (!dig || dig->isHidden()) return;
  const DisplayDef& d = state_.DisplayDefs[index];
  const SkinPlayerView view = host_.playerView();
  const DisplayText shown = displayText(d, value, displayClock(view));
  if (shown.label9) Lbl(9)->setText(*shown.label9);
  QString text = shown.text;
  // Each call moves the name on one place, a repaint's call included. For display 6 Mode holds the
  // number of characters shown.
  if (view.ScrollName == 1 && index == 6) text = scrollText(text, d.Mode, state_.ScrollStart);

  const std::vector<DisplayCell> cells = displayCells(d, text, shown.blank);
  QImage& canvas = host_.skinCanvas();
  if (canvas.isNull()) return;
  DisplayDrawing now;
  now.order = ++drawings_;
  if (!resBmp_.isNull()) {
    for (const DisplayCell& c : cells) {
      // A cell partly outside the bitmap is cut, and its place shifts by the part lost on the left
      // or top: a source starting at x = -2 is read from 0 and drawn 2 pixels further right.
      const QRect source = c.source.intersected(resBmp_.rect());
      if (source.isEmpty()) continue;
      const QPoint at(dig->x() + c.x + (source.x() - c.source.x()), dig->y() + (source.y() - c.source.y()));
      now.cells.emplace_back(at, source);
      now.area |= QRect(at, source.size());
    }
  }

  // The display's whole area and every cell of its last drawing go back to the bare face,
  // so no character of a longer value stays behind; what other displays drew there is
  // given back, in the order they drew it, and this drawing comes last.
  const QRect cleared = dig->geometry() | drawn_[index].area;
  // These pointers lead into drawn_, so the new drawing is stored only after they have been used.
  std::vector<const DisplayDrawing*> under;
  for (int j = 1; j <= kDisplayCount; ++j)
    if (j != index && drawn_[j].area.intersects(cleared)) under.push_back(&drawn_[j]);
  // Oldest first, so that where other displays overlap the later drawing lies on top, as before.
  std::sort(under.begin(), under.end(), [](const auto* a, const auto* b) { return a->order < b->order; });

  QPainter p(&canvas);
  restoreBackground(p, cleared);
  // Source mode copies the pixels as they are instead of blending them with the face.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  // Outside the cleared area the other displays are intact; repainting their cells there could
  // cover something drawn later.
  p.setClipRect(cleared);
  for (const DisplayDrawing* o : under)
    for (const auto& [at, source] : o->cells) p.drawImage(at, resBmp_, source);
  // The new cells may reach beyond the display's box, so they are drawn without the clip.
  p.setClipping(false);
  for (const auto& [at, source] : now.cells) p.drawImage(at, resBmp_, source);
  p.end();
  host_.canvasChanged(cleared | now.area);
  drawn_[index] = std::move(now);
}

void SkinEngine::Form_Paint() {
  // Without controls there is nothing to paint, and the calls below use the text fields untested.
  if (!Lbl(3)) return;
  paintBackground();
  const SkinPlayerView v = host_.playerView();
  SetDD(1, double(platform::roundHalfEven(v.Elapsed)));
  SetDD(2, double(v.TNum));
  SetDD(3, 0.0);
  // Displays 4 and 5 take their numbers from text fields 10 and 11, so those have to be filled
  // before a repaint.
  SetDD(4, platform::valOf(Lbl(10)->text()));
  SetDD(5, platform::valOf(Lbl(11)->text()));
  SetDD(6, v.SongName);
  const QTime now = platform::services().clock->now().time();
  // Five characters keep the hours and minutes: "10:05 AM" becomes "10:05".
  Lbl(3)->setText(QLocale::system().toString(now, QLocale::ShortFormat).left(5));
}

void SkinEngine::ClearInf() {
  // The fields are created together, so the first one stands for all.
  if (!Lbl(1)) return;
  Lbl(1)->setText(QStringLiteral(":"));
  for (int i : {4, 10, 11, 12, 13}) Lbl(i)->setText(QString());
  iSlider(1)->hide();
}

void SkinEngine::ShowLights() {
  const auto shown = lightsShown(host_.playerView());
  for (int n : kLightOrder)
    if (Light* l = Ind(n)) l->setVisible(shown[n]);
}

void SkinEngine::SetSlider(int index, double value) {
  if (index < 1 || index > kSliderCount) return;
  SliderDef& d = state_.SliderDefs[index];
  // Stored before the thumb is looked at, so a hidden or missing slider still keeps its value.
  d.Value = static_cast<float>(value);
  PictureBox* thumb = iSlider(index);
  if (!thumb || thumb->isHidden()) return;
  const int p = sliderCoordinate(index, d, value);
  if (p != d.LastPos) {
    const bool vertical = sliderIsVertical(d);
    // Slider 4 is a level bar: it grows from a fixed corner, with a size of at least 0, where the
    // others move.
    if (index == 4) {
      if (vertical) thumb->resize(thumb->width(), std::max(0, p));
      else thumb->resize(std::max(0, p), thumb->height());
    } else {
      if (vertical) thumb->move(thumb->x(), p);
      else thumb->move(p, thumb->y());
    }
    d.LastPos = platform::wrap16(p);
  }
  // A thumb that did not move shows what it showed: moving it repaints both places.
}

bool SkinEngine::sliderPlaced(int index) const {
  return index >= 1 && index <= kSliderCount && sliderPlaced_[index] && slider_[index];
}

void SkinEngine::showPressed(int index) {
  const HotArea* b = Btn(index);
  if (!b || !tmpBtn_) return;
  // Hidden while it changes place and picture, so the old image does not flash up over the new
  // button. The tooltip is copied because this box covers the hot area that holds it. repaint()
  // draws at once, so the press shows even if the handler then keeps the program busy.
  tmpBtn_->hide();
  tmpBtn_->setGeometry(b->geometry());
  tmpBtn_->copyFrom(resBmp_, QRect(state_.PressX[index], state_.PressY[index], b->width(), b->height()));
  tmpBtn_->setToolTip(b->toolTip());
  tmpBtn_->show();
  tmpBtn_->raise();
  tmpBtn_->repaint();
}

void SkinEngine::hidePressed() {
  if (tmpBtn_) tmpBtn_->hide();
}

void SkinEngine::SelectSkin() {
  platform::FileRequest r;
  r.title = QStringLiteral("Select Skin");
  const QString skinPath = skinfiles::fromSkinText(host_.skinSetting(SkinSetting::SkinPath));
  r.initialDir = skinPath.isEmpty() ? platform::programFolder() : skinPath;
  r.filters = skinfiles::dialogFilters(QStringLiteral("Skin control file (*.skin)|*.skin"));
  r.filterIndex = 0;
  const auto answer = platform::services().fileDialog->ask(r);
  // A cancelled box leaves the present skin as it is.
  if (!answer || answer->files.isEmpty()) return;
  LoadSkin(answer->files.front(), false);
}

}  // namespace player
