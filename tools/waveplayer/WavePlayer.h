#pragma once
// The wave and MIDI file players: twin windows that open one file in their multimedia
// control (device type "WaveAudio" or "Sequencer", set by the main window), show its
// path, length and elapsed time, and leave playing to the control's own buttons. The
// two differ only in their looks, texts and hover hints (the MIDI player has them).
#include "platform/Form.h"
#include "platform/mci/MultimediaControl.h"
#include "shell/HoverCaption.h"
#include "shell/Windows.h"
#include "shell/cLogo.h"

#include <QColor>
#include <QLabel>
#include <cstdint>
#include <memory>
#include <optional>

class QPushButton;

namespace tools {

namespace waveplayer {

// A count of milliseconds as the players show it: "mm:ss", with "h:" in front from one
// hour on; the seconds are rounded, halves to the even neighbour; negative counts show
// 00:00.
QString MsToTime(std::int32_t ms);

// Everything in which the two players differ.
struct FilePlayerLook {
  const char* windowName;
  const char* caption;
  int width, height;  // client area, twips
  const char* logoCaption;
  int logoTop, logoHeight;
  bool logoItalic;
  shell::OleColor logoForeColor;
  const char* volumeButton;  // "Command3" or "Command4"
  const char* openTip;
  const char* powerTip;
  QColor timeColour;
  bool timeItalic;
  int timeHeight;
  QColor pathColour, pathBack;
  double pathPoints;
  bool pathBold;
  bool hoverHints;
};

class FilePlayer : public platform::Form, public shell::MciDeviceWindow {
 public:
  explicit FilePlayer(const FilePlayerLook& look);

  // The main window sets the control's device type; reaching the control loads the
  // window first.
  void SetDeviceType(const QString& type) override;

  platform::mci::MultimediaControl* mciWave = nullptr;
  QPushButton* Command1 = nullptr;  // "Power"
  QPushButton* Command2 = nullptr;  // "Open"
  QPushButton* VolumeButton = nullptr;  // Command3 (wave) or Command4 (MIDI)
  QLabel* lblWave = nullptr;
  QLabel* lblWaveSec = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* ucEQPro1 = nullptr;
  shell::LogoPictureBox* picLogo = nullptr;
  shell::HoverCaptionTable Timer1;  // the MIDI player's hover timer and rows

  void Command1_Click();
  void Command2_Click();
  void Volume_Click();
  void mciWave_PlayClick(bool& cancel);
  void mciWave_PauseClick(bool& cancel);
  void mciWave_StopClick(bool& cancel);
  void mciWave_PrevClick(bool& cancel);
  void mciWave_StatusUpdate();

  const FilePlayerLook& look() const { return look_; }

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(bool& cancel) override;
  void controlsDestroyed() override;

 private:
  void showTimes();
  const FilePlayerLook& look_;
  std::unique_ptr<shell::cLogo> logo_;
};

// The two windows' looks.
const FilePlayerLook& WaveLook();
const FilePlayerLook& MidiLook();

}  // namespace waveplayer

class WavePlayer : public waveplayer::FilePlayer {
 public:
  WavePlayer();
};

class midi : public waveplayer::FilePlayer {
 public:
  midi();
};

}  // namespace tools
