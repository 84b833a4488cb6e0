/*
 * Provides the player's face without a skin, built from ordinary widgets, and the choice between
 * it and a face from a registered factory. Captions, slider values and the position bar's
 * visibility are stored in the face itself, apart from the widgets, so setters work before
 * createElements runs and the new widgets start from the stored state. Buttons and double-clicks
 * go through the window's handle() to its commands, while list changes come back through
 * PlNames.onChange.
 */
#include "player/PlainFace.h"

#include "player/ListView.h"
#include "player/Redaze.h"

#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <functional>

namespace player {

namespace {
// The slot is made on first use, so a factory can be registered even during static initialization
// of another source file.
FaceFactory& factorySlot() {
  static FaceFactory f;
  return f;
}

// Where the plain face shows a text field: field, x, y, width, height in pixels.
struct FieldPlace {
  int field, x, y, w, h;
};
constexpr FieldPlace kFields[] = {
    {2, 112, 8, 280, 20},   // title
    {4, 112, 30, 60, 18},   // track number
    {1, 180, 30, 60, 18},   // time
    {13, 250, 30, 60, 18},  // length
    {24, 112, 52, 60, 18},  // rate
    {25, 180, 52, 130, 18},  // balance
    {16, 320, 30, 70, 18},  // entries
};
constexpr int kBarWidth = 280;
}  // namespace

// Affects faces made from then on; an empty factory brings the plain face back.
void SetFaceFactory(FaceFactory factory) { factorySlot() = std::move(factory); }

std::unique_ptr<RedazeFace> makeFace(Redaze& window) {
  if (factorySlot()) return factorySlot()(window);
  return std::make_unique<PlainFace>(window);
}

void PlainFace::createElements(platform::FormWidget* w) {
  w->setClientSize(400, 280);
  QWidget* client = w->client();
  // A field captioned before the window existed shows that text at once; one never set gets an
  // empty entry here.
  for (const FieldPlace& f : kFields) {
    auto* label = new QLabel(captions_[f.field], client);
    label->setGeometry(f.x, f.y, f.w, f.h);
    fields_[f.field] = label;
  }
  if (fields_[1]) fields_[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  cover_ = new QLabel(client);
  cover_->setGeometry(8, 8, 96, 96);
  cover_->setScaledContents(true);
  cover_->setFrameShape(QFrame::Box);

  state_ = new QLabel(client);
  state_->setGeometry(320, 52, 70, 18);

  position_ = new QProgressBar(client);
  position_->setGeometry(112, 76, kBarWidth, 12);
  // One step a pixel: the bar is redrawn only when it visibly moves.
  position_->setRange(0, kBarWidth);
  position_->setTextVisible(false);
  position_->setVisible(positionShown_);

  struct Command {
    const char* text;
    std::function<void(Redaze&)> run;
  };
  const Command commands[] = {{"|<", [](Redaze& r) { r.PrevTrack(); }}, {">", [](Redaze& r) { r.PlayIt(); }},
                              {"||", [](Redaze& r) { r.PauseIt(); }},   {"[]", [](Redaze& r) { r.StopIt(); }},
                              {">|", [](Redaze& r) { r.nexttrack(); }}};
  int x = 112;
  for (const Command& c : commands) {
    auto* b = new QPushButton(QString::fromLatin1(c.text), client);
    b->setGeometry(x, 94, 40, 22);
    // run is copied into the handler because the commands array is gone when createElements
    // returns. The button as context object ends the connection with it.
    QObject::connect(b, &QPushButton::clicked, b, [this, run = c.run] { r_.handle([this, run] { run(r_); }); });
    // Buttons 40 wide with a gap of 4 start at 112, 156, 200, 244 and 288, so the last ends at
    // 328, just before Close at 332.
    x += 44;
  }
  auto* close = new QPushButton(QStringLiteral("Close"), client);
  close->setGeometry(332, 94, 60, 22);
  QObject::connect(close, &QPushButton::clicked, close, [this] { r_.handle([this] { r_.unload(); }); });

  list_ = new QListWidget(client);
  list_->setObjectName("PlNames");
  list_->setGeometry(8, 124, 384, 148);
  // Qt reports row -1 when no row is current, which is also the list's value for no selection.
  QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int row) { r_.PlNames.setListIndex(row); });
  QObject::connect(list_, &QListWidget::itemDoubleClicked, list_,
                   [this] { r_.handle([this] { r_.PlNames_DblClick(); }); });
  // onChange holds one listener, so this replaces any earlier one. The handler uses this face and
  // its list box, so it must be unset before they go, as elementsDestroyed does.
  r_.PlNames.onChange = [this](const ListChange& change) { applyListChange(list_, r_.PlNames, change); };
  showListItems(list_, r_.PlNames);
}

// Captions and slider values stay, ready for the next createElements; the label pointers are
// dropped so that setCaption no longer reaches them.
void PlainFace::elementsDestroyed() {
  r_.PlNames.onChange = nullptr;
  fields_.clear();
}

void PlainFace::LoadSkin(const QString&, bool) {
  // No skin yet: the window keeps its plain face and size 0 is the only size.
  r_.Small = 0;
  r_.HFlag = 0;
  ShowLights();
  // Sends the stored values through SetSlider again, which brings the position bar in line with
  // slider 1.
  for (int i = 1; i <= 5; ++i) SetSlider(i, values_[i]);
}

void PlainFace::ClearInf() {
  setCaption(1, ":");
  for (int f : {4, 10, 11, 12, 13}) setCaption(f, {});
  setSliderThumbVisible(1, false);
}

void PlainFace::ShowLights() {
  // The playing state is read from the window at each call, so nothing is lost when there is no
  // label yet.
  if (!state_) return;
  state_->setText(!r_.Playing ? QStringLiteral("Stopped") : r_.Paused ? QStringLiteral("Paused") : QStringLiteral("Playing"));
}

// Indexes outside 1 to 5 are ignored. Slider 1 also drives the bar, its value taken as a fraction
// of the width: 0.5 gives step 140 of 280. The others have no widget here and are just remembered
// for sliderValue.
void PlainFace::SetSlider(int index, float value) {
  if (index < 1 || index > 5) return;
  values_[index] = value;
  if (index == 1 && position_) position_->setValue(static_cast<int>(value * kBarWidth));
}

float PlainFace::sliderValue(int index) const { return index >= 1 && index <= 5 ? values_[index] : 0.0f; }

void PlainFace::setSliderThumbVisible(int index, bool visible) {
  if (index != 1) return;
  positionShown_ = visible;
  if (position_) position_->setVisible(visible);
}

// Needs the bar itself as well as the stored flag, so it is false before the elements are made
// even if the thumb was set visible.
bool PlainFace::sliderThumbVisible(int index) const { return index == 1 && positionShown_ && position_; }

void PlainFace::setCaption(int field, const QString& text) {
  // Stored even for a field without a label, such as 12, so caption() still returns it.
  captions_[field] = text;
  const auto it = fields_.find(field);
  if (it != fields_.end() && it->second) it->second->setText(text);
}

QString PlainFace::caption(int field) const {
  const auto it = captions_.find(field);
  return it == captions_.end() ? QString() : it->second;
}

bool PlainFace::showCover(const QString& picturePath) {
  QPixmap picture;
  // Loading comes first, so a file that fails leaves the old cover in place. A picture that loads
  // counts as success even without a cover box.
  if (!picture.load(picturePath)) return false;
  if (cover_) cover_->setPixmap(picture);
  return true;
}

void PlainFace::clearCover() {
  if (cover_) cover_->clear();
}

QWidget* PlainFace::playlistBox() const { return list_; }

}  // namespace player
