#pragma once
// The MP3 encoder control: it takes a bit rate, opens a wave file and the MP3 file to
// write, encodes on a worker thread of its own and stops on request. It reports each
// encoded frame (ActFrame, the count of frames written so far) and the end of its
// thread (ThreadEnded); both events arrive on the user-interface thread.
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

namespace platform::mp3enc {

// Results of open, encode and stop; 0 is success.
namespace enc {
enum Result : std::int16_t {
  Ok = 0,
  CannotReadWave = 1,   // open: missing, unreadable, or not a PCM wave of one or two channels
  CannotWriteMp3 = 2,   // open: no name, no such folder, or the wave file itself
  NotLoaded = 3,        // encode: no files were opened
  Busy = 4,             // open, encode: an encoding is running
  NotEncoding = 5,      // stop: nothing to stop
  EncoderRefused = 6,   // encode: the bit rate does not suit the wave's sample rate, or the
                        // MP3 file cannot be created
};
}

// An error the control raises from a call, as opposed to a result it returns.
class ControlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Encoder : public QObject {
  Q_OBJECT
 public:
  ~Encoder() override = default;

  // The bit rate of the next encoding, in bits per second. A rate that MPEG audio does
  // not offer raises ControlError.
  virtual void setBitRate(std::int32_t bitsPerSecond) = 0;
  virtual std::int32_t bitRate() const = 0;
  virtual std::int16_t open(const QString& wavePath, const QString& mp3Path) = 0;
  // Starts encoding the opened files; the MP3 file is replaced only when the encoding
  // ends or is stopped, so a failed encoding keeps any file of that name as it was.
  virtual std::int16_t encode() = 0;
  // Asks a running encoding to stop: what was encoded so far is kept as the MP3 file.
  virtual std::int16_t stop() = 0;
  // After ThreadEnded: true when the output file could not be written whole, which
  // then kept what it held before.
  virtual bool outputFailed() const { return false; }
  // The number of frames the opened input gives at the bit rate in force; 0 before open.
  virtual std::int32_t frameCount() const = 0;

 signals:
  void ActFrame(std::int32_t frame);
  void ThreadEnded();
};

// Whether a rate in bits per second is one that MPEG audio layer III offers.
bool isMpegBitRate(std::int32_t bitsPerSecond);

using EncoderFactory = std::function<std::unique_ptr<Encoder>()>;
// The encoder a window gets: the LAME one unless a factory was installed.
std::unique_ptr<Encoder> makeEncoder();
void setEncoderFactory(EncoderFactory factory);  // an empty factory puts the default back

}  // namespace platform::mp3enc
