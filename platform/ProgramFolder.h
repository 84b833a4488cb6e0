#pragma once
// The program's folder: where the data files beside the program are found and where the
// suite writes its settings and state files.
#include <QString>

namespace platform {

// The file an installation puts beside the executable, so the program knows its folder is
// not the user's to write.
inline constexpr char kInstalledMarker[] = "dovozad.installed";

// DOVOZAD_HOME names it when set (tests use a temporary folder). Otherwise it is the
// executable's folder, or, when that cannot be written or the program is installed, a
// per-user data folder.
QString programFolder();

// A data file shipped beside the program: looked for in the program's folder first,
// then beside the executable; the path in the program's folder when neither has it.
// When the executable's folder cannot be written, the files the suite keeps there are
// read from it this way until the program's folder has its own copy.
QString dataFile(const QString& name);

// The file to read for a path in the program's folder: the path itself, or, while the
// program's folder has no such file, the one of that name beside the executable.
QString readableCopy(const QString& path);
// Before the first change of a file kept key by key (the settings file): copies the
// file beside the executable into the program's folder, so the change keeps what it
// held. False when a copy was needed and could not be written.
bool copyOverBesideFile(const QString& path);

// The executable's folder; tests put it elsewhere.
QString executableFolder();
void setExecutableFolder(const QString& folder);

// The folder the program was started from, as it was when first asked (at start-up).
QString startFolder();

}  // namespace platform
