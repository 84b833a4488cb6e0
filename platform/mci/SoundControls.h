#pragma once
// The system's sound programs that the CD, wave and MIDI players start: the volume
// control and the sound settings (where the CD audio's output is chosen). Each is the
// first program of its list found on the PATH, started with an argument vector; when
// none is installed nothing starts, and that is not an error.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform::mci {

struct ProgramChoice {
  QString program;
  QStringList args;
};

// The candidates, best first.
const std::vector<ProgramChoice>& VolumeControlPrograms();
const std::vector<ProgramChoice>& SoundSettingsPrograms();

// How a program name is found: its full path, or empty when it is not installed. The
// PATH search unless a test puts another here.
std::function<QString(const QString&)>& programFinder();

// Start the first installed candidate through the services' launcher; false when none
// is installed or it could not be started (callers go on either way).
bool StartVolumeControl();
bool StartSoundSettings();

}  // namespace platform::mci
