#pragma once
// The MP3 decoder control: it opens an MP3 file and the wave file to write, decodes on a
// worker thread of its own, pauses, stops and seeks by frame. It reports each decoded
// frame (ActFrame, the count of frames decoded up to and including it) and the end of
// its thread (ThreadEnded); both events arrive on the user-interface thread.
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::mp3dec {

// Results of open, decode, pause and stop; 0 is success.
namespace dec {
enum Result : std::int16_t {
  Ok = 0,
  CannotReadMp3 = 1,    // open: missing, unreadable or not MPEG audio
  CannotWriteWave = 2,  // open: no name, no such folder, or the MP3 file itself
  NotOpened = 3,        // decode: no files were opened
  Busy = 4,             // open, decode: a decoding is running
  NotDecoding = 5,      // pause, stop: nothing to act on
  WaveRefused = 6,      // decode: the wave file cannot be created
};
}

class Decoder : public QObject {
  Q_OBJECT
 public:
  ~Decoder() override = default;

  virtual std::int16_t open(const QString& mp3Path, const QString& wavePath) = 0;
  // Starts decoding the whole opened MP3 file, from frame 0, into a new wave file; while
  // paused it resumes instead. The wave file replaces any file of its name only when the
  // decoding ends or is stopped.
  virtual std::int16_t decode() = 0;
  // Pauses a running decoding, or resumes a paused one.
  virtual std::int16_t pause() = 0;
  // Ends a running or paused decoding; what was decoded so far is kept as the wave file.
  virtual std::int16_t stop() = 0;
  // After ThreadEnded: true when the output file could not be written whole, which
  // then kept what it held before.
  virtual bool outputFailed() const { return false; }
  // Continues a running decoding after frame `frame` (0 is the start). The second
  // argument repeats the first and is not used. A seek to the frame the decoder last
  // reported is where it already stands and changes nothing; while no decoding runs a
  // seek does nothing.
  virtual void seek(std::int32_t frame, std::int32_t again) = 0;
  // The opened MP3 file's number of frames; 0 before open. It may be corrected while a
  // decoding runs, once the file has been measured.
  virtual std::int32_t frameCount() const = 0;
  // The length of one frame in milliseconds; 0 before open.
  virtual float msPerFrame() const = 0;

 signals:
  void ActFrame(std::int32_t frame);
  void ThreadEnded();
};

using DecoderFactory = std::function<std::unique_ptr<Decoder>()>;
// The decoder a window gets: the mpg123 one unless a factory was installed.
std::unique_ptr<Decoder> makeDecoder();
void setDecoderFactory(DecoderFactory factory);  // an empty factory puts the default back

}  // namespace platform::mp3dec
