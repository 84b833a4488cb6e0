#pragma once
// Files that are no regular files, in place of one a reader expects: a FIFO that nobody
// writes into, and a link to /dev/zero, which never ends.
#include <QFile>
#include <QString>
#include <sys/stat.h>

namespace testing_support {

enum class SpecialFile { Fifo, LinkToZero };
inline constexpr SpecialFile kSpecialFiles[] = {SpecialFile::Fifo, SpecialFile::LinkToZero};

// Replaces whatever is at path; false when it cannot be made.
inline bool makeSpecialFile(const QString& path, SpecialFile kind) {
  QFile::remove(path);
  if (kind == SpecialFile::Fifo) return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
  return QFile::link("/dev/zero", path);
}

}  // namespace testing_support
