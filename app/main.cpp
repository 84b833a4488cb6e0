#include "platform/Look.h"
#include "platform/EndRequests.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "shell/Main.h"
#include "tools/common/RegisterAll.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Main hides itself while a tool window is open; the program ends only through Main.
  app.setQuitOnLastWindowClosed(false);
  platform::installDesignLook();
  platform::installServices(platform::makeQtServices());
  tools::RegisterEveryWindow();
  // Relative paths on the command line mean the folder the program was started from.
  platform::startFolder();
  // A signal or the session's end closes the suite as closing the main window does.
  platform::onEndRequest([] { shell::EndSession(); });
  platform::form<shell::Main>().load();
  return app.exec();
}
