#pragma once
// The profile (INI) format with the semantics of the platform's profile functions:
// section and key names match without regard to case, the first matching section and
// key win, a replaced key keeps its spelling and every other line stays as it was, and
// the file comes into being with its first write. Each line is decoded on its own (UTF-8
// where valid, else Windows-1252); CR LF, LF and a lone CR end lines; every line that a
// write does not change keeps its bytes, and new lines end in CR LF. A file that is
// there but cannot be read is never replaced.
#include <QString>

#include <utility>
#include <vector>

namespace platform {

class IniFile {
 public:
  // The value of the key, or fallback when the file, section or key is missing; at most
  // size - 1 characters come back. A key present with an empty value reads as empty.
  // Blanks around names and values are dropped, and one pair of matching quotation
  // marks around a value is removed.
  static QString read(const QString& path, const QString& section, const QString& key,
                      const QString& fallback, int size = 1 << 20);

  // Stores value under the key, creating file, section and key as needed. The file is
  // written to a temporary file and renamed over the old one. False when it fails, in
  // which case the file is as it was. A write that changes nothing leaves the file alone.
  static bool write(const QString& path, const QString& section, const QString& key,
                    const QString& value);
  // Stores several keys of one section with a single write of the file.
  static bool writeAll(const QString& path, const QString& section,
                       const std::vector<std::pair<QString, QString>>& values);

  // Removes the key; false when the file could not be written.
  static bool remove(const QString& path, const QString& section, const QString& key);
};

}  // namespace platform
