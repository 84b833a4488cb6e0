#pragma once
// The row of playback controls that the media window and the RealAudio control share:
// play or pause, stop, a bar that shows and sets the position, and the time. It follows
// the player it is given while that is open.
#include "platform/Timer.h"
#include "platform/mci/MediaPlayer.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;

namespace platform::mci {

class TransportBar : public QWidget {
 public:
  explicit TransportBar(QWidget* parent = nullptr);
  ~TransportBar() override;

  // The player to drive; nullptr when none is open. Not owned.
  void setPlayer(MediaPlayer* player);
  // Brings the buttons, bar and time in step with the player.
  void follow();

  QPushButton* playButton() const { return play_; }
  QPushButton* stopButton() const { return stop_; }
  QSlider* positionBar() const { return bar_; }
  QLabel* timeText() const { return time_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void playOrPause();
  void rewind();
  void layoutParts();

  MediaPlayer* player_ = nullptr;
  QPushButton* play_ = nullptr;
  QPushButton* stop_ = nullptr;
  QSlider* bar_ = nullptr;
  QLabel* time_ = nullptr;
  platform::Timer follow_;
  bool dragging_ = false;
};

// "m:ss" of a count of milliseconds, with hours in front once there are any.
QString clockText(qint64 ms);

}  // namespace platform::mci
