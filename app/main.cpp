#include "platform/Look.h"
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
  platform::form<shell::Main>().load();
  return app.exec();
}
