#pragma once
// Reading the samples of a PCM wave file: integer samples of 8 to 32 bits, one or two
// channels.
#include "platform/wave/WaveFile.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::mp3enc {

using wave::readWaveFormat;
using wave::WaveFormat;

class WaveReader {
 public:
  // Opens the file for its samples; false when it cannot be read as such a wave file.
  bool open(const QString& path);
  const WaveFormat& format() const { return format_; }
  // Reads up to maxFrames frames as full-scale 32-bit samples, one vector per channel
  // (the right one repeats the left for a mono file); the count read, 0 at the end.
  int read(int maxFrames, std::vector<int>& left, std::vector<int>& right);

 private:
  QFile file_;
  WaveFormat format_;
  qint64 framesLeft_ = 0;
  std::vector<unsigned char> raw_;
};

}  // namespace platform::mp3enc
