#include "platform/ProgramFolder.h"

#include "platform/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
QString executableFolder() {
  return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}
}  // namespace

QString programFolder() {
  const QString env = qEnvironmentVariable("DOVOZAD_HOME");
  if (!env.isEmpty()) return QDir(env).absolutePath();
  const QString exe = executableFolder();
  if (QFileInfo(exe).isWritable()) return exe;
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  if (data.isEmpty()) data = QDir::homePath() + "/.local/share";
  const QString folder = data + "/dovozad";
  QDir().mkpath(folder);
  return folder;
}

QString dataFile(const QString& name) {
  const QString inProgram = joinPath(programFolder(), name);
  if (QFileInfo::exists(inProgram)) return inProgram;
  const QString beside = joinPath(executableFolder(), name);
  if (QFileInfo::exists(beside)) return beside;
  return inProgram;
}

}  // namespace platform
