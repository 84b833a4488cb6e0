#include "FuzzSupport.h"

#include "support/FakeServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <memory>

namespace fuzzing {

void init() {
  static bool done = false;
  if (done) return;
  done = true;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's warnings about odd fonts or geometry would drown the fuzzer's own output.
  qputenv("QT_LOGGING_RULES", "*=false");
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static auto app = std::make_unique<QApplication>(argc, argv);
  app->setQuitOnLastWindowClosed(false);
  testing_support::startTestCase();
  // The windows go before the services they hold timers of, and before the application.
  std::atexit([] { testing_support::endTestCase(); });
}

QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString writeInput(const QString& name, const QByteArray& bytes) {
  const QString path = testing_support::inProgramFolder(name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
  return path;
}

void forgetMessages() {
  testing_support::fakes().messageBox->calls.clear();
  testing_support::fakes().launcher->urls.clear();
  testing_support::fakes().launcher->programs.clear();
}

}  // namespace fuzzing
