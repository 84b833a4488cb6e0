#pragma once
// The per-user settings store: values kept under an application, a section and a key,
// one INI file per application under $XDG_CONFIG_HOME/dovozad. Keys match without
// regard to case; every value reads back exactly as it was written.
#include <QString>

#include <utility>
#include <vector>

namespace platform {

class SettingsStore {
 public:
  static QString get(const QString& app, const QString& section, const QString& key,
                     const QString& fallback = QString());
  // False when the store could not be written.
  static bool save(const QString& app, const QString& section, const QString& key,
                   const QString& value);
  // Several keys of one section in a single write of the store; false when it failed,
  // and then none of them is stored.
  static bool saveAll(const QString& app, const QString& section,
                      const std::vector<std::pair<QString, QString>>& values);
  static bool remove(const QString& app, const QString& section, const QString& key);

  // The file that holds one application's settings.
  static QString fileOf(const QString& app);
};

}  // namespace platform
