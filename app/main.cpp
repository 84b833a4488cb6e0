#include "platform/Services.h"
#include "shell/Main.h"
#include "tools/RegisterSuite.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Main hides itself while a tool window is open; the program ends only through Main.
  app.setQuitOnLastWindowClosed(false);
  platform::installServices(platform::makeQtServices());
  tools::RegisterSuiteWindows();
  platform::form<shell::Main>().load();
  return app.exec();
}
