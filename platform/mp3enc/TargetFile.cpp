#include "platform/mp3enc/TargetFile.h"

#include "platform/FileNames.h"

#include <QFileInfo>

#include <climits>
#include <cstdlib>

namespace platform::mp3enc {

namespace {

// The path with every link and "." or ".." resolved, by its bytes; empty for a name
// that does not exist.
QByteArray canonicalOf(const QString& path) {
  char real[PATH_MAX];
  return ::realpath(encodeFileName(path).constData(), real) ? QByteArray(real) : QByteArray();
}

}  // namespace

bool usableTarget(const QString& target, const QString& source) {
  if (target.isEmpty()) return false;
  const QFileInfo t(target), s(source);
  if (isFolder(target) || !isFolder(t.absolutePath())) return false;
  const QByteArray realTarget = canonicalOf(target), realSource = source.isEmpty() ? QByteArray() : canonicalOf(source);
  if (!realTarget.isEmpty() && !realSource.isEmpty()) return realTarget != realSource;
  return t.absoluteFilePath() != s.absoluteFilePath();
}

}  // namespace platform::mp3enc
