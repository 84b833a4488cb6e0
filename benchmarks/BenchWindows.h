#pragma once
// The suite's side of a benchmark: a program folder of its own with the skins from
// beside the benchmark, the Qt services, and file boxes that answer without a user.
#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace bench {

// The file boxes and the folder picker answer with what the benchmark names.
class ScriptedDialogs : public platform::FileDialogService {
 public:
  QString file, folder;
  std::optional<platform::FileAnswer> askBox(const platform::FileRequest&) override {
    platform::FileAnswer a;
    a.files << file;
    return a;
  }
  std::optional<QString> browseBox(const QString&, const QString&) override { return folder; }
};

// Before the application exists: the program's folder and the settings go to folder
// (which ends in "/"), with the skins that lie beside this benchmark.
inline void useFolders(const QString& folder, const char* argv0) {
  QDir().mkpath(folder + "home");
  const QDir bin = QFileInfo(QString::fromLocal8Bit(argv0)).absoluteDir();
  for (const QString& f : bin.entryList({"*.skin", "*.png"}, QDir::Files)) QFile::copy(bin.filePath(f), folder + "home/" + f);
  qputenv("DOVOZAD_HOME", (folder + "home").toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (folder + "config").toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Once the application exists: the Qt services, with scripted file boxes.
inline ScriptedDialogs& useServices() {
  platform::installServices(platform::makeQtServices());
  auto scripted = std::make_unique<ScriptedDialogs>();
  ScriptedDialogs& d = *scripted;
  platform::services().fileDialog = std::move(scripted);
  return d;
}

}  // namespace bench
