#pragma once
// Helpers for the tests of the shell's own windows: files in the program folder and a
// started main window.
#include "shell/Main.h"
#include "shell/ShellWindows.h"
#include "support/FakeServices.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QApplication>
#include <gtest/gtest.h>

namespace shell_windows_test {

inline void writeProgramFile(const QString& name, const QByteArray& bytes) {
  QFile f(testing_support::inProgramFolder(name));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// A folder of that name in the program's folder: it hides the copy shipped beside the
// test program, and no file can be read from it.
inline void noProgramFile(const QString& name) {
  QFile::remove(testing_support::inProgramFolder(name));
  ASSERT_TRUE(QDir().mkpath(testing_support::inProgramFolder(name)));
}

// The main window after its start-up, with the tip of the day out of the way.
inline shell::Main& startedMain() {
  shell::Main& main = platform::form<shell::Main>();
  main.load();
  if (platform::Form* tip = shell::findWindow(shell::Win::frmTip); tip && tip->isLoaded()) tip->unload();
  return main;
}

inline QColor pixel(const QImage& img, int x, int y) { return QColor(img.pixel(x, y)); }

// A press and a release of a mouse button at a point of a widget.
inline void click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  const QPointF local(at);
  const QPointF global(w->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

}  // namespace shell_windows_test
