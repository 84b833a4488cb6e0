#include "shell/Settings.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"

namespace shell {

QString IniPath() { return platform::joinPath(platform::programFolder(), "dovozad.INI"); }

QString ReadIni(const QString& file, const QString& section, const QString& key, const QString& deflt) {
  return platform::IniFile::read(file, section, key, deflt, 255);
}

void WriteIni(const QString& file, const QString& section, const QString& key, const QString& value) {
  QString oneLine = value;
  oneLine.replace('\r', ' ').replace('\n', ' ');
  platform::IniFile::write(file, section, key, oneLine);
}

}  // namespace shell
