#pragma once
// The multimedia control: a row of its own buttons (previous, play, pause, stop) over one
// device of a type ("WaveAudio" for wave files, "Sequencer" for MIDI files) that opens
// one file at a time. The window sets its members, sends it commands by name and reacts
// to its events; a command that fails gives one of the control's error numbers.
//
// A press of a button first raises the button's event with a cancel flag; unless the
// handler sets it, the control then carries out the button's own command. StatusUpdate
// is raised every UpdateInterval milliseconds while that is above 0. Events are raised on
// the user-interface thread.
//
// By keyboard the row is one Tab stop: the arrow keys choose one of its enabled buttons,
// which carries the focus mark, and Space or Enter presses it.
#include "platform/Timer.h"
#include "platform/mci/MediaPlayer.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

class QPushButton;

namespace platform::mci {

// The control's error numbers for the commands that fail.
namespace mmerr {
constexpr int DeviceNotOpen = 30263;    // no medium is open, or the device type is not known
constexpr int DriverLoad = 30266;       // the device cannot load the medium
constexpr int NotAvailable = 30274;     // a command the device does not offer
constexpr int InvalidFileName = 30304;  // no file of that name
}  // namespace mmerr

class MultimediaControl : public QWidget {
  Q_OBJECT
 public:
  // The device's state as Mode reads it.
  enum : std::int32_t { ModeNotOpen = 0, ModeStopped = 1, ModePlaying = 2, ModePaused = 3 };

  explicit MultimediaControl(QWidget* parent = nullptr);
  ~MultimediaControl() override;

  QString DeviceType() const { return deviceType_; }
  void setDeviceType(const QString& type) { deviceType_ = type; }
  QString FileName() const { return fileName_; }
  void setFileName(const QString& name) { fileName_ = name; }
  // Carries out "Open", "Close", "Play", "Pause", "Stop", "Prev" or "Seek" (to To) at
  // once; 0 when it succeeded, else the error number.
  int Command(const QString& command);
  bool Wait() const { return wait_; }
  void setWait(bool wait) { wait_ = wait; }
  std::int32_t To() const { return to_; }
  void setTo(std::int32_t position) { to_ = position; }
  std::int32_t Mode() const;
  // Length, position and start of the open medium, in milliseconds (time format 0,
  // the only one offered); 0 when nothing is open.
  std::int32_t Length() const;
  std::int32_t Position() const;
  std::int32_t Start() const { return 0; }
  std::int32_t TimeFormat() const { return timeFormat_; }
  void setTimeFormat(std::int32_t format) { timeFormat_ = format; }
  std::int16_t UpdateInterval() const { return updateInterval_; }
  void setUpdateInterval(std::int16_t ms);

  QPushButton* prevButton() const { return prev_; }
  QPushButton* playButton() const { return play_; }
  QPushButton* pauseButton() const { return pause_; }
  QPushButton* stopButton() const { return stop_; }
  // The button the arrow keys have chosen; nullptr while none is enabled.
  QPushButton* chosenButton() const;

 signals:
  void PlayClick(bool& cancel);
  void PauseClick(bool& cancel);
  void StopClick(bool& cancel);
  void PrevClick(bool& cancel);
  void StatusUpdate();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  void press(void (MultimediaControl::*event)(bool&), const char* command);
  void layoutButtons();
  void updateButtons();
  std::array<QPushButton*, 4> buttons() const { return {prev_, play_, pause_, stop_}; }
  // Chooses the nearest enabled button from index on, stepping by step (+1 or -1).
  void choose(int index, int step);
  // The next enabled button that way (+1 right, -1 left); none: the choice stays.
  void move(int step);

  QString deviceType_;
  QString fileName_;
  bool wait_ = false;
  std::int32_t to_ = 0;
  std::int32_t timeFormat_ = 0;
  std::int16_t updateInterval_ = 0;
  std::unique_ptr<MediaPlayer> device_;
  platform::Timer status_;
  QPushButton* prev_ = nullptr;
  QPushButton* play_ = nullptr;
  QPushButton* pause_ = nullptr;
  QPushButton* stop_ = nullptr;
  int chosen_ = 0;  // in the order prev, play, pause, stop
  bool spaceDown_ = false;
};

}  // namespace platform::mci
