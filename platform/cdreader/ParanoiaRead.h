#pragma once
// Reading a drive's audio sectors with cdparanoia's verification.
#include <QString>

#include <atomic>
#include <functional>

typedef struct _CdIo CdIo_t;

namespace platform::cdreader {

// Reads sectors from sector first of the disc in p, verified, and hands each one to
// sink as 2352 bytes of little-endian samples, in the drive's own byte order rather
// than one guessed from the music. Ends early when stop is set or sink returns false.
// False with *error when the drive could not be set up or a sector could not be read.
bool paranoiaRead(CdIo_t* p, long first, long sectors, const std::function<bool(const char* sector)>& sink,
                  const std::atomic<bool>& stop, QString* error);

}  // namespace platform::cdreader
