#pragma once
// The program's folder: where the data files beside the program are found and where the
// suite writes its settings and state files.
#include <QString>

namespace platform {

// DOVOZAD_HOME names it when set (tests use a temporary folder). Otherwise it is the
// executable's folder, or, when that cannot be written, a per-user data folder.
QString programFolder();

// A data file shipped beside the program: looked for in the program's folder first,
// then beside the executable; the path in the program's folder when neither has it.
QString dataFile(const QString& name);

}  // namespace platform
