/*
 * Maps an application name to its INI file and leaves the reading and writing to IniFile. Both
 * ways of saving create the folder and quote values first; get needs no step to undo this, since
 * the INI reader removes one pair of quotation marks.
 */
#include "platform/SettingsStore.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {

QString configRoot() {
  QString root = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (root.isEmpty()) root = QDir::homePath() + "/.config";
  return root + "/dovozad";
}

// Values that the INI reader would trim or unquote are stored in quotation marks.
QString quoteIfNeeded(QString value) {
  // An INI value is a single line, so each line break character becomes a blank.
  value.replace('\r', ' ').replace('\n', ' ');
  const bool edgeBlank = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
  // A value already in matching quotes gets a second pair, because the reader strips one: 'a' is
  // stored as "'a'" and reads back as 'a'.
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                      value.back() == value.front();
  return edgeBlank || quoted ? '"' + value + '"' : value;
}

}  // namespace

QString SettingsStore::fileOf(const QString& app) {
  QString name = app;
  // Separators become underscores so that the name stays a single file in the settings folder: a/b
  // gives a_b.ini.
  name.replace('/', '_').replace('\\', '_');
  return configRoot() + '/' + name + ".ini";
}

QString SettingsStore::get(const QString& app, const QString& section, const QString& key,
                           const QString& fallback) {
  return IniFile::read(fileOf(app), section, key, fallback);
}

bool SettingsStore::save(const QString& app, const QString& section, const QString& key,
                         const QString& value) {
  // The result is not looked at here; without the folder the write below fails and reports it.
  QDir().mkpath(configRoot());
  return IniFile::write(fileOf(app), section, key, quoteIfNeeded(value));
}

bool SettingsStore::saveAll(const QString& app, const QString& section,
                            const std::vector<std::pair<QString, QString>>& values) {
  QDir().mkpath(configRoot());
  std::vector<std::pair<QString, QString>> quoted;
  quoted.reserve(values.size());
  for (const auto& [key, value] : values) quoted.emplace_back(key, quoteIfNeeded(value));
  return IniFile::writeAll(fileOf(app), section, quoted);
}

bool SettingsStore::remove(const QString& app, const QString& section, const QString& key) {
  return IniFile::remove(fileOf(app), section, key);
}

}  // namespace platform
