#pragma once
// The media window: an area that shows a video and, under it, its own playback controls
// (play or pause, stop, and a bar that shows and sets the position). Setting the file
// loads it, stopped at its start; the user plays it with the window's own controls.
#include "platform/mci/MediaPlayer.h"
#include "platform/mci/TransportBar.h"

#include <QImage>
#include <QWidget>
#include <memory>

namespace platform::mci {

class MediaWindow : public QWidget {
 public:
  explicit MediaWindow(QWidget* parent = nullptr);
  ~MediaWindow() override;

  // Loads the file in place of the one before; false when it cannot be played (the
  // one before then stays).
  bool setFileName(const QString& path);
  QString fileName() const { return fileName_; }

  MediaPlayer* player() const { return player_.get(); }
  const QImage& picture() const { return picture_; }
  TransportBar* controls() const { return controls_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QRect pictureArea() const;

  std::unique_ptr<MediaPlayer> player_;
  QString fileName_;
  QImage picture_;
  TransportBar* controls_ = nullptr;
};

}  // namespace platform::mci
