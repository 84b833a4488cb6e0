#pragma once
// The profile (INI) format with the semantics of the platform's profile functions:
// section and key names match without regard to case, the first matching section and
// key win, a replaced key keeps its spelling and every other line stays as it was,
// lines end in CR LF, and the file comes into being with its first write.
#include <QString>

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
  // which case the file is as it was.
  static bool write(const QString& path, const QString& section, const QString& key,
                    const QString& value);

  // Removes the key; false when the file could not be written.
  static bool remove(const QString& path, const QString& section, const QString& key);
};

}  // namespace platform
