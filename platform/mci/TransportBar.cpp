/*
 * Drives a borrowed media player from a row of controls. User actions call the player and then
 * follow(), which copies its mode, length and position into the widgets; a timer also runs
 * follow() every 250 ms while a player is set. The owner must call setPlayer(nullptr) before the
 * player is destroyed, since the timer and the buttons use the pointer.
 */
#include "platform/mci/TransportBar.h"

#include "platform/mci/TransportIcons.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace platform::mci {

namespace {

constexpr int kFollowMs = 250;
constexpr int kTimeWidth = 92;

}  // namespace

// Part seconds are cut off and negative times count as 0: 65000 gives "1:05" and 3725000 gives
// "1:02:05".
QString clockText(qint64 ms) {
  const qint64 s = std::max<qint64>(0, ms) / 1000;
  const QString seconds = QString::number(s % 60).rightJustified(2, '0');
  if (s < 3600) return QString::number(s / 60) + ':' + seconds;
  return QString::number(s / 3600) + ':' + QString::number(s / 60 % 60).rightJustified(2, '0') + ':' + seconds;
}

TransportBar::TransportBar(QWidget* parent) : QWidget(parent), follow_([this] { follow(); }) {
  play_ = new QPushButton(this);
  play_->setObjectName("Play");
  stop_ = new QPushButton(this);
  stop_->setObjectName("Stop");
  stop_->setIcon(transportIcon(Glyph::Stop));
  stop_->setToolTip("Stop");
  bar_ = new QSlider(Qt::Horizontal, this);
  bar_->setObjectName("Position");
  time_ = new QLabel(this);
  time_->setObjectName("Time");
  time_->setAlignment(Qt::AlignCenter);
  connect(play_, &QPushButton::clicked, this, [this] { playOrPause(); });
  connect(stop_, &QPushButton::clicked, this, [this] { rewind(); });
  // While this is set follow() leaves the slider alone; otherwise the timer would pull it away
  // from the mouse.
  connect(bar_, &QSlider::sliderPressed, this, [this] { dragging_ = true; });
  connect(bar_, &QSlider::sliderReleased, this, [this] {
    dragging_ = false;
    if (!player_) return;
    // The mode must be read before the seek, because seeking stops the player.
    const bool wasPlaying = player_->mode() == PlayerMode::Playing;
    player_->seek(bar_->value());
    if (wasPlaying) player_->play();
    follow();
  });
  follow_.setInterval(kFollowMs);
  layoutParts();
  follow();
}

TransportBar::~TransportBar() = default;

void TransportBar::setPlayer(MediaPlayer* player) {
  player_ = player;
  follow_.setEnabled(player != nullptr);
  follow();
}

void TransportBar::playOrPause() {
  if (!player_) return;
  if (player_->mode() == PlayerMode::Playing) player_->pause();
  else player_->play();
  follow();
}

void TransportBar::rewind() {
  if (!player_) return;
  // Seeks to the start instead of calling stop(), which would keep the present place.
  player_->seek(0);
  follow();
}

void TransportBar::follow() {
  const bool open = player_ != nullptr;
  const bool playing = open && player_->mode() == PlayerMode::Playing;
  play_->setEnabled(open);
  stop_->setEnabled(open);
  bar_->setEnabled(open);
  play_->setIcon(transportIcon(playing ? Glyph::Pause : Glyph::Play));
  play_->setToolTip(playing ? "Pause" : "Play");
  const qint64 length = open ? player_->lengthMs() : 0;
  const qint64 pos = open ? player_->positionMs() : 0;
  // The range is set before the value, since a slider limits its value to its range and a longer
  // medium's position would be cut to the old maximum.
  bar_->setRange(0, int(std::min<qint64>(length, INT_MAX)));
  if (!dragging_) bar_->setValue(int(std::min<qint64>(pos, INT_MAX)));
  time_->setText(open ? clockText(pos) + " / " + clockText(length) : QString());
}

void TransportBar::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  layoutParts();
}

void TransportBar::layoutParts() {
  const int h = height();
  // Buttons are 6 wider than high: at height 22 each is 28 wide and the bar starts at 60, so a
  // width of 320 leaves it 168 beside the time.
  const int button = h + 6;
  play_->setGeometry(0, 0, button, h);
  stop_->setGeometry(button, 0, button, h);
  const int barLeft = 2 * button + 4;
  bar_->setGeometry(barLeft, 0, std::max(0, width() - barLeft - kTimeWidth), h);
  time_->setGeometry(std::max(0, width() - kTimeWidth), 0, kTimeWidth, h);
}

}  // namespace platform::mci
