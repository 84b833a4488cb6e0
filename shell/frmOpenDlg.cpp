/*
 * Keeps one file dialog that lives only as long as the window's controls, so its reference must
 * not be held past controlsDestroyed.
 */
#include "shell/frmOpenDlg.h"

namespace shell {

frmOpenDlg::frmOpenDlg() : Form("frmOpenDlg") {}

CommonDialog& frmOpenDlg::dlgOpenFile() {
  load();
  return *dlgOpenFile_;
}

void frmOpenDlg::createControls(platform::FormWidget*) { dlgOpenFile_ = std::make_unique<CommonDialog>(); }

void frmOpenDlg::controlsDestroyed() { dlgOpenFile_.reset(); }

}  // namespace shell
