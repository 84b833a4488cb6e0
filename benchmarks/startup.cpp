// Start-up: from starting the program to its main window shown, less the 2.5 seconds of
// pauses the splash takes by design, and to the program waiting for the user (the
// side bar filled, the tip of the day up). Each run is a process of its own that starts
// the way the program does (the same windows registered, the same services) and writes
// the moments it reached into a file.
#include "BenchSupport.h"
#include "platform/Look.h"
#include "platform/Services.h"
#include "shell/Main.h"
#include "tools/common/RegisterAll.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

namespace {

constexpr double kSplashPauses = 2.5;

// Notes the moment the main window is first shown.
class ShownWatch : public QObject {
 public:
  double shown = 0;
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (shown == 0 && e->type() == QEvent::Show && watched->isWidgetType() && watched->objectName() == "Main" &&
        static_cast<QWidget*>(watched)->isWindow())
      shown = bench::monotonicSeconds();
    return false;
  }
};

int startLikeTheProgram(int argc, char** argv, const char* report) {
  QApplication app(argc, argv);
  ShownWatch watch;
  app.installEventFilter(&watch);
  app.setQuitOnLastWindowClosed(false);
  platform::installDesignLook();
  platform::installServices(platform::makeQtServices());
  tools::RegisterEveryWindow();
  platform::form<shell::Main>().load();
  // The first turn of the event loop: the load step has returned and its paints are due.
  QTimer::singleShot(0, [&] {
    QCoreApplication::sendPostedEvents();
    const double ready = bench::monotonicSeconds();
    QFile out(QString::fromLocal8Bit(report));
    if (out.open(QIODevice::WriteOnly)) out.write(QByteArray::number(watch.shown, 'f', 6) + ' ' + QByteArray::number(ready, 'f', 6));
    out.close();
    std::_Exit(0);
  });
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
    qputenv("DOVOZAD_HOME", argv[3]);
    return startLikeTheProgram(argc, argv, argv[2]);
  }
  const int runs = bench::iterations(argc, argv);
  QTemporaryDir dir;
  // The program's folder: the bar library and the files beside the program, and the
  // owner's lines already given, so no first-start question waits for an answer.
  const QString home = dir.path() + "/home";
  QDir().mkpath(home);
  const QDir bin = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteDir();
  for (const QString& f : bin.entryList(QDir::Files))
    if (!QFileInfo(bin.filePath(f)).isExecutable() || f.endsWith(".so")) QFile::copy(bin.filePath(f), home + "/" + f);
  {
    QFile ini(home + "/dovozad.INI");
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[Settings]\r\nUserName=Bench\r\nCompany=Bench\r\n") <= 0) return 1;
  }
  qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
  const std::string report = (dir.path() + "/report").toStdString();

  std::vector<double> shown, ready;
  for (int i = 0; i < runs; ++i) {
    QFile::remove(QString::fromStdString(report));
    const double t0 = bench::monotonicSeconds();
    const bench::Proc p = bench::run({self, "--child", report, home.toStdString()});
    QFile in(QString::fromStdString(report));
    if (p.status != 0 || !in.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "the program did not start (status %d)\n", p.status);
      return 1;
    }
    const QList<QByteArray> moments = in.readAll().split(' ');
    if (moments.size() != 2 || moments[0].toDouble() == 0) {
      std::fprintf(stderr, "the main window was not shown\n");
      return 1;
    }
    shown.push_back((moments[0].toDouble() - t0 - kSplashPauses) * 1000);
    ready.push_back((moments[1].toDouble() - t0 - kSplashPauses) * 1000);
    std::printf("run %d: Main shown after %.0f ms, waiting for the user after %.0f ms (pauses taken off)\n", i + 1,
                shown.back(), ready.back());
    std::fflush(stdout);
  }
  std::printf("ROW|start-up to Main shown, less the splash's 2.5 s of pauses|%.0f ms (min %.0f)|-|ready for the user "
              "%.0f ms|report|-\n",
              bench::medianOf(shown), bench::minOf(shown), bench::medianOf(ready));
  return 0;
}
