#pragma once
// Reading the samples of a PCM wave file: the RIFF chunks are walked to the format and
// data chunks; integer samples of 8 to 32 bits, one or two channels.
#include <QFile>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::mp3enc {

struct WaveFormat {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  qint64 dataOffset = 0;  // where the samples start in the file
  qint64 frames = 0;      // samples per channel
  int blockAlign() const { return channels * (bitsPerSample / 8); }
};

// The format of a wave file the encoder can take; nullopt for anything else.
std::optional<WaveFormat> readWaveFormat(const QString& path);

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
