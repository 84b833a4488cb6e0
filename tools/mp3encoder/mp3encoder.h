#pragma once
// The MP3 encoder window: picks a wave file and names the MP3 file, hands them and the
// chosen bit rate to the encoder control, and shows its results, frame progress, speed
// and the elapsed time of each encoding.
#include "platform/Form.h"
#include "platform/mp3enc/Mp3Encoder.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tools {

namespace mp3ui {
class ShapeBox;
}

class mp3encoder : public platform::Form {
 public:
  mp3encoder();
  ~mp3encoder() override;

  // The controls, while the window is loaded.
  QPushButton* FileOpen = nullptr;
  QLineEdit* Text22 = nullptr;  // wave file to encode
  QLineEdit* Text27 = nullptr;  // MP3 file to write
  QPushButton* Command3 = nullptr;  // Load
  QLineEdit* Text2 = nullptr;
  QPushButton* Command1 = nullptr;  // Encode
  QLineEdit* Text3 = nullptr;
  QPushButton* Command4 = nullptr;  // Stop
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;  // elapsed time at the end
  std::array<QRadioButton*, 7> Option{};  // Option1 .. Option7
  QPushButton* Command2 = nullptr;  // set
  QLineEdit* Text6 = nullptr;   // last encoded frame
  QLineEdit* Text19 = nullptr;  // percent and speed
  mp3ui::ShapeBox* Shape1 = nullptr;
  QLineEdit* Text21 = nullptr;  // out of sight: the description of a caught error
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  std::unique_ptr<platform::mp3enc::Encoder> Mp3Enc1;

  // The window's own state, kept across unloads.
  std::int32_t PendingBitRate = 96000;
  QString OpenedOutput;  // the MP3 file named at the last open
  double StartTime = 0;  // seconds on the monotonic clock when Encode was pressed

  void FileOpen_Click();
  void Command3_Click();
  void Command1_Click();
  void Command4_Click();
  void Command2_Click();
  // index 1 to 7
  void Option_Click(int index);
  void Mp3Enc1_ActFrame(std::int32_t frame);
  void Mp3Enc1_ThreadEnded();

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void controlsDestroyed() override;

 private:
  // Runs one call into the encoder; an error it raises is written into Text21.
  void guarded(const std::function<void()>& call);
};

}  // namespace tools
