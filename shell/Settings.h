#pragma once
// The suite's shared settings file "dovozad.INI" in the program's folder.
#include <QString>

namespace shell {

// The settings file's path: the program's folder and "dovozad.INI".
QString IniPath();

// One key of the settings file; default when the file, section or key is missing.
// At most 254 characters come back.
QString ReadIni(const QString& file, const QString& section, const QString& key, const QString& deflt);

// Stores one key; line breaks in the value become blanks. Reports no failure.
void WriteIni(const QString& file, const QString& section, const QString& key, const QString& value);

}  // namespace shell
