/*
 * Checks an output name against the file system before a conversion, creating and changing
 * nothing.
 */
#include "platform/mp3enc/TargetFile.h"

#include <QDir>
#include <QFileInfo>

namespace platform::mp3enc {

bool usableTarget(const QString& target, const QString& source) {
  if (target.isEmpty()) return false;
  const QFileInfo t(target), s(source);
  if (t.isDir() || !t.absoluteDir().exists()) return false;
  // Canonical paths see through symbolic links but are empty for a missing file, so both must
  // exist.
  if (t.exists() && s.exists()) return t.canonicalFilePath() != s.canonicalFilePath();
  return t.absoluteFilePath() != s.absoluteFilePath();
}

}  // namespace platform::mp3enc
