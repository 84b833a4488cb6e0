#include "platform/ProgramFolder.h"

#include "platform/BoundedFile.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
QString& executableFolderSlot() {
  static QString folder;
  return folder;
}
// A settings file copied over is small; anything larger is left where it is.
constexpr qint64 kMaxCopyBytes = fileLimit::kSettings;

// An installed program's folder is shared by every user and belongs to the package, even
// where this user could write it (a staging prefix, a prefix in the home folder).
bool installedProgram(const QString& exe) { return QFileInfo::exists(joinPath(exe, kInstalledMarker)); }
}  // namespace

QString executableFolder() {
  if (!executableFolderSlot().isEmpty()) return executableFolderSlot();
  return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void setExecutableFolder(const QString& folder) { executableFolderSlot() = folder; }

QString startFolder() {
  // Fixed at the first call, so a later change of the working directory does not alter it.
  static const QString folder = QDir::currentPath();
  return folder;
}

QString programFolder() {
  const QString env = qEnvironmentVariable("DOVOZAD_HOME");
  if (!env.isEmpty()) return QDir(env).absolutePath();
  const QString exe = executableFolder();
  if (!installedProgram(exe) && QFileInfo(exe).isWritable()) return exe;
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


QString readableCopy(const QString& path) {
  const QFileInfo info(path);
  if (info.exists()) return path;
  const QString folder = programFolder();
  if (QDir(info.absolutePath()) != QDir(folder)) return path;
  const QString beside = joinPath(executableFolder(), info.fileName());
  // With one folder for both roles there is no second place to look, so the path comes back
  // unchanged.
  if (QDir(executableFolder()) == QDir(folder) || !QFileInfo(beside).isFile()) return path;
  return beside;
}

bool copyOverBesideFile(const QString& path) {
  const QString from = readableCopy(path);
  // An unchanged path means there is nothing to copy.
  if (from == path) return true;
  const BoundedRead read = readBoundedFile(from, kMaxCopyBytes);
  return read.bytes && writeFileAtomically(path, *read.bytes);
}

}  // namespace platform
