#pragma once
// The hidden window that holds the open-file dialog the wave and MIDI players share.
// It is never shown; reaching its dialog creates it.
#include "platform/Form.h"
#include "shell/FileDialog.h"

#include <memory>

namespace shell {

class frmOpenDlg : public platform::Form {
 public:
  frmOpenDlg();
  // The shared dialog; reaching it loads the window first.
  CommonDialog& dlgOpenFile();

 protected:
  void createControls(platform::FormWidget* w) override;
  void controlsDestroyed() override;

 private:
  std::unique_ptr<CommonDialog> dlgOpenFile_;
};

}  // namespace shell
