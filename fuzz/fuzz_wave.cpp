// The wave-file module's chunk walk on a hostile file.
#include "FuzzSupport.h"
#include "platform/wave/WaveFile.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::init();
  const QString path = fuzzing::writeInput("sound.wav", fuzzing::bytesOf(data, size));
  if (const auto f = platform::wave::readWaveFormat(path)) {
    // What it reports lies inside the file.
    if (f->dataOffset < 0 || f->dataOffset > QFileInfo(path).size() || f->frames < 0 || f->blockAlign() <= 0)
      __builtin_trap();
  }
  return 0;
}
