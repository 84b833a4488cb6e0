/*
 * Starts a system sound program by walking a preference list until the finder gives a path for a
 * name, then handing that path and the entry's arguments to the launcher. Both lists go through
 * the same replaceable finder.
 */
#include "platform/mci/SoundControls.h"

#include "platform/Services.h"

#include <QStandardPaths>

namespace platform::mci {

namespace {

bool startFirst(const std::vector<ProgramChoice>& choices) {
  for (const ProgramChoice& c : choices) {
    const QString path = programFinder()(c.program);
    if (path.isEmpty()) continue;
    // The first program found decides the result: if its launch fails, later candidates are not
    // tried.
    return platform::services().launcher->startProgram(path, c.args);
  }
  return false;
}

}  // namespace

const std::vector<ProgramChoice>& VolumeControlPrograms() {
  static const std::vector<ProgramChoice> choices = {
      {"pavucontrol", {}},
      {"pavucontrol-qt", {}},
      {"mate-volume-control", {}},
      {"gnome-control-center", {"sound"}},
  };
  return choices;
}

const std::vector<ProgramChoice>& SoundSettingsPrograms() {
  // The page of the output devices, where the sound of the CD drive is routed.
  static const std::vector<ProgramChoice> choices = {
      {"pavucontrol", {"--tab=3"}},
      {"pavucontrol-qt", {}},
      {"mate-volume-control", {"--page=hardware"}},
      {"gnome-control-center", {"sound"}},
  };
  return choices;
}

// Gives a reference to the one stored function, so assigning to the result changes the search for
// later calls.
std::function<QString(const QString&)>& programFinder() {
  static std::function<QString(const QString&)> finder = [](const QString& name) {
    return QStandardPaths::findExecutable(name);
  };
  return finder;
}

bool StartVolumeControl() { return startFirst(VolumeControlPrograms()); }

bool StartSoundSettings() { return startFirst(SoundSettingsPrograms()); }

}  // namespace platform::mci
