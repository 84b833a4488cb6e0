#pragma once
// The RealAudio player: a chosen RealAudio file or playlist handed to the RealAudio
// control, which plays it with its own buttons; its picture opens the maker's web page.
#include "platform/Form.h"
#include "platform/realaudio/RealAudioControl.h"
#include "shell/FileDialog.h"

class QPushButton;

namespace tools {

class RAPlay : public platform::Form {
 public:
  RAPlay();

  platform::realaudio::RealAudioControl* RealAudio1 = nullptr;
  QPushButton* Command1 = nullptr;  // "Load"
  QPushButton* Picture1 = nullptr;
  shell::CommonDialog CommonDialog1;

  void Command1_Click();
  void Picture1_Click();

  static constexpr const char* kMakerPage = "https://www.dovozad.example/";

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Unload(bool& cancel) override;
  void controlsDestroyed() override;
};

}  // namespace tools
