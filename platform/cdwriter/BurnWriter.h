#pragma once
// The CD writer over libburn: the system's CD-R/RW writers, session-at-once or
// track-at-once audio writing of the added wave files' samples.
#include "platform/cdwriter/CdWriter.h"

#include <memory>

namespace platform::cdwriter {

std::unique_ptr<CdWriter> makeBurnWriter();

}  // namespace platform::cdwriter
