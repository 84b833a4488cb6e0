#pragma once
// The MP3 decoder window: three numbered steps name the wave file, pick the MP3 file and
// open both in the decoder control, and start decoding; Pause and Stop act on a running
// decoding, and the seek bar follows the decoded frames and sets the position.
#include "platform/Form.h"
#include "platform/mp3dec/Mp3Decoder.h"
#include "shell/FileDialog.h"
#include "shell/HoverCaption.h"

#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace tools {

class MP32Wave : public platform::Form {
 public:
  MP32Wave();
  ~MP32Wave() override;

  // The controls, while the window is loaded.
  QPushButton* Command5 = nullptr;  // 1. Save as
  QPushButton* Command1 = nullptr;  // 2. Open
  QPushButton* Command2 = nullptr;  // 3. Decode
  QPushButton* Command4 = nullptr;  // Pause
  QPushButton* Command3 = nullptr;  // Stop
  QLineEdit* Text1 = nullptr;       // result of the last command
  QScrollBar* HScroll1 = nullptr;   // position in frames
  QLineEdit* Text2 = nullptr;       // frame display
  QLineEdit* Text3 = nullptr;       // time display
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  std::unique_ptr<shell::CommonDialog> CommonDialog1;  // the MP3 file
  std::unique_ptr<shell::CommonDialog> CommonDialog2;  // the wave file
  std::unique_ptr<platform::mp3dec::Decoder> Mp3Play1;
  // Timer1 with its rows: the hover hints of the five buttons.
  shell::HoverCaptionTable Timer1;

  void Command5_Click();
  void Command1_Click();
  void Command2_Click();
  void Command4_Click();
  void Command3_Click();
  void HScroll1_Change();
  void Mp3Play1_ActFrame(std::int32_t frame);
  void Mp3Play1_ThreadEnded();

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void controlsDestroyed() override;

 private:
  // The bar holds 16-bit positions: a file of more frames is shown scaled down.
  int positionOf(std::int32_t frame) const;
  std::int32_t frameAt(int position) const;

  // Sets the bar for a file of `frames` frames at `frame`, asking for no seek.
  void setBar(std::int32_t frames, std::int32_t frame);

  std::int32_t barFrames_ = 0;  // the frame count the bar was set up for
  QString OpenedOutput;  // the wave file named at the last open
  bool quiet_ = false;          // the window itself is moving the bar
};

}  // namespace tools
