#include "platform/Services.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  platform::installServices(platform::makeQtServices());
  return app.exec();
}
