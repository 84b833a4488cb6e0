/*
 * Joins the skin engine to the player window in both directions. It builds the playlist box, the
 * cover box and the engine's elements, and turns their mouse and key events into calls of the
 * player's handlers, nearly all run through r_.handle. As the engine's host it answers from the
 * player's variables and settings and hands out the window and its canvas. createElements has to
 * run before the elements can show anything, and elementsDestroyed cuts the links again, while the
 * player's own data lives on in r_.
 */
#include "player/skin/SkinFace.h"

#include "platform/Numeric.h"
#include "player/ListView.h"
#include "player/Redaze.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

namespace player {

namespace {

// The light flags use -1 for true, so a plain conversion of the bool, which gives 1, would not do.
std::int16_t truth(bool b) { return b ? -1 : 0; }

// Repaints the face whenever the window changes size or is shown: what was drawn beyond
// a smaller size is gone and must be drawn again.
class RepaintOnResize : public QObject {
 public:
  explicit RepaintOnResize(SkinEngine& engine) : engine_(engine) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The event is passed on afterwards, so the window still handles it in the usual way.
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show) engine_.Form_Paint();
    return QObject::eventFilter(watched, e);
  }

 private:
  SkinEngine& engine_;
};

// Typed characters go to the window's key handler and no further; the Delete key goes
// to the playlist box's handler; other keys (arrows, paging) reach the elements.
class KeyPreview : public QObject {
 public:
  KeyPreview(Redaze& r, QObject* parent) : QObject(parent), r_(r) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Delete) {
      // 46 is the key code the handler gets for Delete. Delete stops here whichever widget had it,
      // but acts on the list only when the playlist box did.
      if (watched == r_.face().playlistBox()) r_.handle([this] { r_.PlNames_KeyDown(46, 0); });
      return true;
    }
    const QString text = k->text();
    // Arrows and paging keys carry no text and go on to the widget. Enter does carry text, so the
    // list box does not see it.
    if (text.isEmpty()) return QObject::eventFilter(watched, e);
    // The handler gets the first UTF-16 unit of the text. What it may leave in ascii is dropped,
    // as the event ends here either way.
    int ascii = text[0].unicode();
    r_.handle([this, &ascii] { r_.Form_KeyPress(ascii); });
    return true;
  }

 private:
  Redaze& r_;
};

// A double click on the cover box lets the user choose the song's cover.
class CoverDoubleClick : public QObject {
 public:
  CoverDoubleClick(Redaze& r, QObject* parent) : QObject(parent), r_(r) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonDblClick) {
      // The filter belongs to the cover label, so it goes when the label does.
      r_.handle([this] { r_.iCover_DblClick(); });
      return true;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  Redaze& r_;
};

}  // namespace

// The engine gets this host while it is still being built, which works because its constructor
// only keeps the reference.
SkinFace::SkinFace(Redaze& window) : r_(window), engine_(*this) {}

SkinFace::~SkinFace() = default;

void SkinFace::install() {
  // Registers a maker instead of a finished face, so each window that asks gets a SkinFace bound
  // to itself.
  SetFaceFactory([](Redaze& window) { return std::make_unique<SkinFace>(window); });
}

void SkinFace::createElements(platform::FormWidget* w) {
  // The list and the cover are made before the engine's elements and so lie beneath them, since
  // later siblings are stacked higher.
  list_ = new QListWidget(w);
  list_->setObjectName("PlNames");
  list_->setFrameShape(QFrame::NoFrame);
  list_->hide();
  // The row is -1 when nothing is current. The link runs from the box to the player's list, while
  // onChange below carries changes of the list to the box.
  QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int row) { r_.PlNames.setListIndex(row); });
  QObject::connect(list_, &QListWidget::itemDoubleClicked, list_,
                   [this] { r_.handle([this] { r_.PlNames_DblClick(); }); });
  r_.PlNames.onChange = [this](const ListChange& change) { applyListChange(list_, r_.PlNames, change); };
  // Fills the new box with what the player's list already holds; onChange reports later changes
  // alone.
  showListItems(list_, r_.PlNames);

  cover_ = new QLabel(w);
  cover_->setScaledContents(true);
  cover_->installEventFilter(new CoverDoubleClick(r_, cover_));
  cover_->hide();

  engine_.createControls();
  for (int i = 1; i <= kButtonCount; ++i) {
    HotArea* b = engine_.Btn(i);
    // The button is also the context of its connections, so they end with it. The signal brings
    // the index, and one form of lambda serves all buttons.
    QObject::connect(b, &HotArea::mouseMove, b, [this](int index, Qt::MouseButtons, QPoint) {
      r_.handle([this, index] { r_.Btn_MouseMove(index); });
    });
    QObject::connect(b, &HotArea::mouseDown, b, [this](int index, Qt::MouseButton, QPoint) {
      r_.handle([this, index] { r_.Btn_MouseDown(index); });
    });
    QObject::connect(b, &HotArea::mouseUp, b, [this](int index, Qt::MouseButton, QPoint) {
      r_.handle([this, index] { r_.Btn_MouseUp(index); });
    });
  }
  PictureBox* tmp = engine_.TmpBtn();
  // This box covers the pressed button, so a release may arrive here instead of at the hot area
  // and needs a handler of its own.
  QObject::connect(tmp, &PictureBox::mouseUp, tmp, [this](int, Qt::MouseButton, QPoint) {
    r_.handle([this] { r_.TmpBtn_MouseUp(); });
  });
  for (int i = 1; i <= kTextFieldCount; ++i) {
    TextField* l = engine_.Lbl(i);
    QObject::connect(l, &TextField::clicked, l, [this](int index) { r_.handle([this, index] { r_.Lbl_Click(index); }); });
  }
  for (int i = 1; i <= kSliderCount; ++i) {
    PictureBox* s = engine_.iSlider(i);
    QObject::connect(s, &PictureBox::mouseDown, s, [this](int index, Qt::MouseButton, QPoint at) {
      // Sliders pass the mouse position on, which a drag needs; the buttons' handlers get by with
      // the index.
      r_.handle([this, index, at] { r_.iSlider_MouseDown(index, at.x(), at.y()); });
    });
    QObject::connect(s, &PictureBox::mouseMove, s, [this](int index, Qt::MouseButtons, QPoint at) {
      r_.handle([this, index, at] { r_.iSlider_MouseMove(index, at.x(), at.y()); });
    });
    QObject::connect(s, &PictureBox::mouseUp, s, [this](int index, Qt::MouseButton, QPoint) {
      r_.handle([this, index] { r_.iSlider_MouseUp(index); });
    });
    QObject::connect(s, &PictureBox::doubleClicked, s,
                     [this](int index) { r_.handle([this, index] { r_.iSlider_DblClick(index); }); });
  }
  // The window sees every key before its elements.
  auto* keys = new KeyPreview(r_, w);
  w->installEventFilter(keys);
  // A key goes first to the widget that has the focus, so the list box needs the filter too. Where
  // the filter returns true the key does not travel on to the window, and so is not handled twice.
  list_->installEventFilter(keys);
  // Held here and not given to the window as a child, so that elementsDestroyed can end it while
  // the engine is still whole.
  repaint_ = std::make_unique<RepaintOnResize>(engine_);
  w->installEventFilter(repaint_.get());
}

void SkinFace::elementsDestroyed() {
  // The callback uses list_, so it goes first: the player's list can still change after the box is
  // gone.
  r_.PlNames.onChange = nullptr;
  repaint_.reset();
  engine_.controlsDestroyed();
}

void SkinFace::SetDD(int index, const QVariant& value) {
  if (value.typeId() == QMetaType::QString) engine_.SetDD(index, value.toString());
  else engine_.SetDD(index, value.toDouble());
}

float SkinFace::sliderValue(int index) const {
  // Read from the engine's state and not from the thumb, so it holds while the slider is hidden or
  // the window closed.
  return index >= 1 && index <= kSliderCount ? engine_.state().SliderDefs[index].Value : 0.0f;
}

void SkinFace::setSliderThumbVisible(int index, bool visible) {
  // Shows the thumb where it last stood. Values set while it was hidden were stored without moving
  // it, so a new SetSlider call is needed to bring it into place.
  if (PictureBox* thumb = engine_.iSlider(index)) thumb->setVisible(visible);
}

bool SkinFace::sliderThumbVisible(int index) const {
  const PictureBox* thumb = engine_.iSlider(index);
  // isHidden() tells the thumb's own state; isVisible() would also be false while the whole window
  // is hidden.
  return thumb && !thumb->isHidden();
}

void SkinFace::setCaption(int field, const QString& text) {
  if (TextField* l = engine_.Lbl(field)) l->setText(text);
}

QString SkinFace::caption(int field) const {
  const TextField* l = engine_.Lbl(field);
  return l ? l->text() : QString();
}

bool SkinFace::showCover(const QString& picturePath) {
  if (!cover_) return false;
  const QPixmap picture(picturePath);
  // A file that cannot be read as a picture leaves the earlier cover in place, and the false
  // result tells the caller so.
  if (picture.isNull()) return false;
  cover_->setPixmap(picture);
  return true;
}

void SkinFace::clearCover() {
  if (cover_) cover_->clear();
}

QWidget* SkinFace::playlistBox() const { return list_; }

void SkinFace::setPlaylistTextColour(const QColor& colour) {
  if (!list_) return;
  // Works on a copy of the box's palette, so its other colours stay.
  QPalette pal = list_->palette();
  pal.setColor(QPalette::Text, colour);
  list_->setPalette(pal);
}

void SkinFace::endButtonHover() {
  // LastIndex may name no button; Btn then gives nullptr and just the pressed image is taken away.
  if (HotArea* b = engine_.Btn(r_.LastIndex)) b->setBorderStyle(0);
  engine_.hidePressed();
}

// Null while the window is not loaded, which the engine tests for where it paints or asks for the
// screen.
QWidget* SkinFace::skinWindow() { return r_.widgetIfLoaded(); }
QImage& SkinFace::skinCanvas() { return r_.canvas(); }
void SkinFace::canvasChanged(const QRect& area) { r_.refresh(area); }
QWidget* SkinFace::playlistWidget() { return list_; }
QWidget* SkinFace::coverWidget() { return cover_; }
int SkinFace::twipsPerPixelX() const { return r_.TwipX; }
int SkinFace::twipsPerPixelY() const { return r_.TwipY; }
void SkinFace::setPlaybackTimer(bool on) { r_.Timer1.setEnabled(on); }

void SkinFace::resetSizeFlags() {
  r_.HFlag = 0;
  r_.Small = 0;
  // Copied from the engine, so the skin's own flag must be set before this is called; the other
  // two start again from 0.
  r_.CoolFlag = engine_.state().CoolFlag;
}

QString SkinFace::skinSetting(SkinSetting key) const {
  switch (key) {
    case SkinSetting::Skin: return r_.cfg.Skin;
    case SkinSetting::SkinPath: return r_.cfg.SkinPath;
    case SkinSetting::SkinImport: return r_.cfg.SkinImport;
  }
  // Reached just for a key outside the three named ones.
  return {};
}

void SkinFace::setSkinSetting(SkinSetting key, const QString& value) {
  switch (key) {
    case SkinSetting::Skin: r_.cfg.Skin = value; break;
    case SkinSetting::SkinPath: r_.cfg.SkinPath = value; break;
    case SkinSetting::SkinImport: r_.cfg.SkinImport = value; break;
  }
}

SkinPlayerView SkinFace::playerView() const {
  // A copy taken at this moment: the engine asks anew for each drawing, so a change in the player
  // shows at the next one. Numbers are narrowed to the 16 bits the view's fields hold.
  SkinPlayerView v;
  v.Elapsed = r_.Elapsed;
  v.TNum = platform::wrap16(r_.TNum);
  v.SongName = r_.SongName;
  v.Stereo = truth(r_.Stereo);
  v.Playing = truth(r_.Playing);
  v.Paused = truth(r_.Paused);
  v.Intro = truth(r_.Intro);
  v.STP = truth(r_.STP);
  v.Repeat = truth(r_.Repeat);
  v.Random = truth(r_.Random);
  v.Shuffle = truth(r_.Shuffle);
  v.RptB = r_.RptB;
  v.TimeFmt = platform::wrap16(r_.cfg.TimeFmt);
  v.ScrollName = platform::wrap16(r_.cfg.ScrollName);
  return v;
}

}  // namespace player
