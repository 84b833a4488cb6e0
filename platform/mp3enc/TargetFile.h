#pragma once
// Whether a converter may write its output under a name: one that names no folder, in a
// folder that exists, and not the very file it reads (which would be lost).
#include <QString>

namespace platform::mp3enc {

bool usableTarget(const QString& target, const QString& source);

}  // namespace platform::mp3enc
