#include "platform/EndRequests.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "player/Register.h"
#include "shell/Main.h"
#include "shell/ShellWindows.h"
#include "tools/cdplayer/Register.h"
#include "tools/mp3encoder/RegisterMp3Windows.h"
#include "tools/ripper/Register.h"
#include "tools/wave2cd/Register.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Main hides itself while a tool window is open; the program ends only through Main.
  app.setQuitOnLastWindowClosed(false);
  platform::installServices(platform::makeQtServices());
  shell::RegisterShellWindows();
  player::RegisterPlayerWindows();
  tools::RegisterMciWindows();
  tools::RegisterRipperWindows();
  tools::RegisterWave2cdWindows();
  tools::RegisterMp3Windows();
  // Relative paths on the command line mean the folder the program was started from.
  platform::startFolder();
  // A signal or the session's end closes the suite as closing the main window does.
  platform::onEndRequest([] { shell::EndSession(); });
  platform::form<shell::Main>().load();
  return app.exec();
}
