// The CUE sheet reader on a hostile sheet, over a small BIN and a small wave file.
#include "FuzzSupport.h"
#include "platform/cdimage/DiscImage.h"
#include "platform/wave/WaveFile.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::init();
  static const bool files = [] {
    fuzzing::writeInput("a.bin", QByteArray(2352 * 10 + 100, '\x11'));
    fuzzing::writeInput("b.wav", platform::wave::waveHeader(2, 44100, 16, 2352 * 3) + QByteArray(2352 * 3, '\x22'));
    return true;
  }();
  (void)files;
  const QString cue = fuzzing::writeInput("disc.cue", fuzzing::bytesOf(data, size));
  QString error;
  QStringList warnings;
  if (const auto image = platform::cdimage::DiscImage::open(cue, &error, &warnings)) {
    // Every listed audio track reads whole: its length is held to what the files hold.
    for (const auto& t : image->tracks()) {
      if (t.start < 0 || t.sectors <= 0) __builtin_trap();
      if (!t.audio || t.sectors > 64) continue;
      QByteArray out(static_cast<qsizetype>(t.sectors) * 2352, '\0');
      if (!image->readAudio(t.start, static_cast<int>(t.sectors), out.data())) __builtin_trap();
    }
  } else if (error.isEmpty()) {
    __builtin_trap();
  }
  return 0;
}
