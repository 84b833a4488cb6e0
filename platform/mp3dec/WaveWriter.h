#pragma once
// Writing a 16-bit PCM wave file: the RIFF header goes first with room for the lengths,
// which finish() fills in once the samples are written.
#include <QIODevice>
#include <QByteArray>

namespace platform::mp3dec {

class WaveWriter {
 public:
  // Writes the header for channels and rate of 16-bit samples to out, which stays open.
  bool start(QIODevice& out, int channels, int sampleRate);
  bool write(const char* samples, qint64 bytes);
  // Puts the final lengths into the header.
  bool finish();
  qint64 dataBytes() const { return dataBytes_; }

 private:
  QIODevice* out_ = nullptr;
  int channels_ = 0, sampleRate_ = 0;
  qint64 dataBytes_ = 0;
};

}  // namespace platform::mp3dec
