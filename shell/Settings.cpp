#include "shell/Settings.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"

namespace shell {

QString IniPath() { return platform::joinPath(platform::programFolder(), "dovozad.INI"); }

QString ReadIni(const QString& file, const QString& section, const QString& key, const QString& deflt) {
  // A read-only program folder: the file beside the program counts until there is a copy.
  return platform::IniFile::read(platform::readableCopy(file), section, key, deflt, 255);
}

void WriteIni(const QString& file, const QString& section, const QString& key, const QString& value) {
  QString oneLine = value;
  oneLine.replace('\r', ' ').replace('\n', ' ');
  // The first write into a program folder of its own starts from the file beside the
  // program; when that copy cannot be made nothing is written, so nothing is lost.
  if (!platform::copyOverBesideFile(file)) return;
  platform::IniFile::write(file, section, key, oneLine);
}

}  // namespace shell
