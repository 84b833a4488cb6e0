#pragma once
// The video viewer: a chosen MPEG video file handed to the media window, which shows it
// with its own playback controls.
#include "platform/Form.h"
#include "platform/mci/MediaWindow.h"
#include "shell/FileDialog.h"

class QPushButton;

namespace tools {

class mpegview : public platform::Form {
 public:
  mpegview();

  QPushButton* Command1 = nullptr;  // "Open.."
  platform::mci::MediaWindow* MCIWnd1 = nullptr;
  shell::CommonDialog CommonDialog1;

  void Command1_Click();

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Unload(bool& cancel) override;
  void controlsDestroyed() override;
};

}  // namespace tools
