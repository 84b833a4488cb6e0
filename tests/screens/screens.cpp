// Screenshots of every window: starts the suite on simulated hardware with a fresh
// program folder (the files that sit beside the program copied in), opens each window
// from the main window's side bar as a user would, saves one PNG per window in the
// folder given as the first argument, closes the window again and notes where the main
// window came back. Run under an X server (scripts/screens.sh starts one).
#include "SimulatedSuite.h"
#include "platform/Look.h"
#include "platform/Form.h"
#include "platform/Services.h"
#include "player/frmInfo.h"
#include "shell/HoverCaption.h"
#include "shell/Main.h"
#include "shell/Splash.h"
#include "support/FakeServices.h"
#include "tools/common/RegisterAll.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <cstdio>

namespace {

// Lets the X server draw what was shown.
void settle() {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 300) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
}

bool save(const QString& folder, int& number, const QString& name, QWidget* w) {
  settle();
  const QPixmap shot = w->screen()->grabWindow(0).copy(w->frameGeometry());
  const QString path = QDir(folder).filePath(QString("%1-%2.png").arg(number++, 2, 10, QChar('0')).arg(name));
  if (!shot.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

void copyProgramFiles() {
  const QDir beside(QCoreApplication::applicationDirPath());
  for (const QString& f : beside.entryList({"*.TXT", "*.skin", "*.png", "*.html"}, QDir::Files))
    QFile::copy(beside.filePath(f), testing_support::inProgramFolder(f));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) return 1;
  platform::installDesignLook();
  testing_support::startTestCase();
  copyProgramFiles();
  tools::RegisterEveryWindow();
  suite_testing::installSimulatedHardware();
  bool ok = true;
  int number = 1;
  try {
    platform::Form& splash = platform::form<shell::Splash>();
    splash.show();
    ok &= save(folder, number, "Splash", splash.widget());
    splash.unload();

    testing_support::fakes().inputBox->answers = {QString("A. User"), QString("Second line")};
    shell::Main& main = platform::form<shell::Main>();
    main.load();
    platform::Form& tip = shell::window(shell::Win::frmTip);
    if (tip.isVisible()) ok &= save(folder, number, "frmTip", tip.widget());
    tip.hide();
    ok &= save(folder, number, "Main", main.widget());
    const QPoint place = main.widget()->pos();

    for (const suite_testing::ToolEntry& t : suite_testing::kTools) {
      if (t.page == 0) continue;
      main.obar1_ItemClick(t.page, t.item, 0);
      platform::Form& f = shell::window(t.window);
      const QString name = shell::windowName(t.window);
      const bool mainHid = !main.isVisible();
      ok &= save(folder, number, name, f.widget());
      if (t.window == shell::Win::Redaze) {
        // The track-info window opens from the player.
        platform::Form& info = platform::form<player::frmInfo>();
        info.show();
        ok &= save(folder, number, "frmInfo", info.widget());
        info.unload();
      }
      if (t.window == shell::Win::MP32Wave) {
        // A hover caption over the window, as the pointer on "2. Open" shows it.
        auto* open = f.widget()->findChild<QPushButton*>("Command1");
        if (open) QCursor::setPos(open->mapToGlobal(open->rect().center()));
        shell::ShowHoverCaption(" Open an MP3 file");
        ok &= save(folder, number, "FrmHelp", f.widget());
        shell::ShowHoverCaption(QString());
      }
      f.unload();
      settle();
      const QPoint back = main.widget()->pos();
      const char* how = !main.isVisible() ? "NOT SHOWN" : back != place ? "MOVED" : mainHid ? "back" : "stayed";
      std::printf("%-12s Main %s at %d,%d\n", qPrintable(name), how, back.x(), back.y());
      if (!main.isVisible() || back != place) ok = false;
      if (!main.isVisible()) main.show();
    }
  } catch (const platform::ProgramEnded&) {
    std::fprintf(stderr, "the suite ended itself\n");
    ok = false;
  }
  suite_testing::removeSimulatedHardware();
  testing_support::endTestCase();
  std::printf("%s\n", qPrintable(folder));
  return ok ? 0 : 1;
}
