#include "platform/mci/MediaWindow.h"

#include <QPainter>

namespace platform::mci {

namespace {

constexpr int kControlsHeight = 22;

}  // namespace

MediaWindow::MediaWindow(QWidget* parent) : QWidget(parent), controls_(new TransportBar(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  controls_->setObjectName("Controls");
}

MediaWindow::~MediaWindow() {
  // The controls must not follow a player that is gone.
  controls_->setPlayer(nullptr);
}

bool MediaWindow::setFileName(const QString& path) {
  // The new file is opened before the playing one is let go: a file that is refused
  // leaves the window as it was.
  std::unique_ptr<MediaPlayer> next = mediaPlayers().create(MediaKind::Video);
  if (!next || !next->open(path)) return false;
  controls_->setPlayer(nullptr);
  player_ = std::move(next);
  picture_ = QImage();
  fileName_ = path;
  player_->onFrame = [this](const QImage& frame) {
    picture_ = frame;
    update(pictureArea());
  };
  player_->onEnd = [this] { controls_->follow(); };
  controls_->setPlayer(player_.get());
  update();
  return true;
}

QRect MediaWindow::pictureArea() const { return QRect(0, 0, width(), std::max(0, height() - kControlsHeight)); }

void MediaWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect area = pictureArea();
  // The window paints all of itself: the control strip's buttons and bar draw only their
  // own shapes, and what they showed before must not stay between them.
  p.fillRect(QRect(0, area.bottom() + 1, width(), height() - area.height()), palette().color(QPalette::Window));
  p.fillRect(area, Qt::black);
  if (picture_.isNull()) return;
  // The picture keeps its shape, as large as the area allows, in the middle.
  const QSize s = picture_.size().scaled(area.size(), Qt::KeepAspectRatio);
  const QRect target(area.x() + (area.width() - s.width()) / 2, area.y() + (area.height() - s.height()) / 2,
                     s.width(), s.height());
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(target, picture_);
}

void MediaWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  controls_->setGeometry(0, std::max(0, height() - kControlsHeight), width(), kControlsHeight);
}

}  // namespace platform::mci
