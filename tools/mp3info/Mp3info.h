#pragma once
// The MP3 tag editor: opens a file in the information control, shows its stream
// properties and its tag, hands every edit of a tag box to the control at once, and
// writes or deletes the tag on request.
#include "platform/Form.h"
#include "platform/mp3info/Mp3Info.h"
#include "shell/FileDialog.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tools {

class Mp3info : public platform::Form {
 public:
  Mp3info();
  ~Mp3info() override;

  // The controls, while the window is loaded.
  QLineEdit* Text8 = nullptr;   // file name
  QLineEdit* Text9 = nullptr;   // artist
  QLineEdit* Text10 = nullptr;  // title
  QLineEdit* Text11 = nullptr;  // album
  QLineEdit* Text12 = nullptr;  // comment
  QLineEdit* Text13 = nullptr;  // genre number
  QLineEdit* Text14 = nullptr;  // year
  QLineEdit* Text1 = nullptr;   // layer
  QLineEdit* Text2 = nullptr;   // sampling frequency
  QLineEdit* Text7 = nullptr;   // bit rate
  QLineEdit* Text3 = nullptr;   // original
  QLineEdit* Text4 = nullptr;   // copyright
  QLineEdit* Text5 = nullptr;   // error protection
  QLineEdit* Text6 = nullptr;   // emphasis
  QPushButton* FileOpen = nullptr;
  QPushButton* Command1 = nullptr;  // Open
  QPushButton* Command2 = nullptr;  // SetTag
  QPushButton* Command4 = nullptr;  // Del Tag
  QPushButton* Command3 = nullptr;  // Set For Next
  std::unique_ptr<shell::CommonDialog> CommonDialog1;
  std::unique_ptr<platform::mp3info::Mp3InfoControl> Mp3Info1;

  void FileOpen_Click();
  void Command1_Click();
  void Command2_Click();
  void Command4_Click();
  void Command3_Click();
  void Text9_Change();
  void Text10_Change();
  void Text11_Change();
  void Text12_Change();
  void Text13_Change();
  void Text14_Change();

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void controlsDestroyed() override;
};

}  // namespace tools
