#include "tools/mpegview/mpegview.h"

#include "shell/ShellWindows.h"
#include "shell/Windows.h"

#include <QPushButton>

namespace tools {

mpegview::mpegview() : Form("mpegview") {}

void mpegview::createControls(platform::FormWidget* w) {
  w->setWindowTitle("VAZU ZARE 2.4.0");
  w->setClientSize(platform::twipsToPixels(5490), platform::twipsToPixels(4605));
  QWidget* c = w->client();

  Command1 = new QPushButton("Open..", c);
  Command1->setObjectName("Command1");
  Command1->setFont(shell::SerifFont(8.25, false));
  platform::placeTwips(Command1, 30, 30, 645, 255);
  QObject::connect(Command1, &QPushButton::clicked, [this] { handle([this] { Command1_Click(); }); });

  // The viewer keeps its controls where they were placed when the window is resized.
  MCIWnd1 = new platform::mci::MediaWindow(c);
  MCIWnd1->setObjectName("MCIWnd1");
  platform::placeTwips(MCIWnd1, 60, 300, 5265, 4125);
}

void mpegview::Command1_Click() {
  CommonDialog1.CancelError = true;
  CommonDialog1.Flags = 4;
  CommonDialog1.Filter = "Mpeg(*.mpg)|*.mpg";
  CommonDialog1.FilterIndex = 2;
  if (!CommonDialog1.ShowOpen()) return;
  // A file the media window cannot take leaves it as it was; nothing is said.
  MCIWnd1->setFileName(CommonDialog1.FileName);
}

void mpegview::Form_Unload(bool&) { shell::ShowMain(); }

void mpegview::controlsDestroyed() {
  Command1 = nullptr;
  MCIWnd1 = nullptr;
}

}  // namespace tools
