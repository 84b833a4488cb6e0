// RealAudio .ram lists: one address or file a line.
#include "FuzzSupport.h"
#include "platform/realaudio/RealAudioControl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::init();
  const QString path = fuzzing::writeInput("list.ram", fuzzing::bytesOf(data, size));
  for (const QString& entry : platform::realaudio::PlaylistEntries(path))
    if (entry.isEmpty()) __builtin_trap();
  return 0;
}
