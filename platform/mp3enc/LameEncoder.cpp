/*
 * Turns a wave file into MP3 through LAME on a worker thread. open() checks both names and counts
 * the frames with a short-lived LAME handle; encode() then builds the handle and reader that run()
 * uses on the worker. When the worker ends, threadFinished() joins it, frees both and emits
 * ThreadEnded. While running_ is set, lame_ and reader_ are the worker's, and stopRequested_ is
 * how the other thread reaches it.
 */
#include "platform/mp3enc/LameEncoder.h"

#include "platform/mp3enc/TargetFile.h"

#include <cstdarg>
#include <lame/lame.h>
#include <vector>

namespace platform::mp3enc {

namespace {

// LAME's messages would go to the terminal.
void quiet(const char*, va_list) {}

constexpr int kFramesPerRead = 1152;

// The settings must all be in place before lame_init_params, which checks them together and fails
// on a mix LAME cannot encode. The sample count is what lets lame_get_totalframes give a figure.
// The caller owns the handle.
lame_t configured(const WaveFormat& w, std::int32_t bitRate) {
  lame_t l = lame_init();
  if (!l) return nullptr;
  lame_set_errorf(l, quiet);
  lame_set_debugf(l, quiet);
  lame_set_msgf(l, quiet);
  lame_set_in_samplerate(l, w.sampleRate);
  lame_set_num_channels(l, w.channels);
  lame_set_num_samples(l, static_cast<unsigned long>(w.frames));
  lame_set_brate(l, bitRate / 1000);
  if (lame_init_params(l) < 0) {
    lame_close(l);
    return nullptr;
  }
  return l;
}

EncoderFactory& factory() {
  static EncoderFactory f;
  return f;
}

}  // namespace

LameEncoder::LameEncoder()
    : thread_(
          this, [this](std::int32_t frame) { emit ActFrame(frame); }, [this] { threadFinished(); }) {}

LameEncoder::~LameEncoder() {
  stopRequested_ = true;
  // The worker must be joined before release(), since run() uses lame_ and reader_ until it
  // returns.
  thread_.finish();
  release();
}

void LameEncoder::setBitRate(std::int32_t bitsPerSecond) {
  if (!isMpegBitRate(bitsPerSecond)) throw ControlError("Invalid bit rate");
  bitRate_ = bitsPerSecond;
}

std::int16_t LameEncoder::open(const QString& wavePath, const QString& mp3Path) {
  if (running_) return enc::Busy;
  loaded_ = false;
  frames_ = 0;
  const std::optional<WaveFormat> w = readWaveFormat(wavePath);
  if (!w) return enc::CannotReadWave;
  if (!usableTarget(mp3Path, wavePath)) return enc::CannotWriteMp3;
  wavePath_ = wavePath;
  mp3Path_ = mp3Path;
  format_ = *w;
  // This handle serves only the count. If LAME refuses the settings, frames_ stays 0 and open
  // still succeeds; encode reports the refusal.
  if (lame_t l = configured(format_, bitRate_)) {
    frames_ = lame_get_totalframes(l);
    lame_close(l);
  }
  loaded_ = true;
  return enc::Ok;
}

std::int16_t LameEncoder::encode() {
  if (running_) return enc::Busy;
  if (!loaded_) return enc::NotLoaded;
  // The wave file is read again: it may have changed since it was opened.
  auto reader = std::make_unique<WaveReader>();
  if (!reader->open(wavePath_)) return enc::CannotReadWave;
  lame_t l = configured(reader->format(), bitRate_);
  if (!l) return enc::EncoderRefused;
  if (!thread_.createOutput(mp3Path_)) {
    lame_close(l);
    return enc::EncoderRefused;
  }
  // Members change only once every step that can fail has passed, so an early return leaves no
  // handle behind and running_ false.
  lame_ = l;
  reader_ = std::move(reader);
  frames_ = lame_get_totalframes(l);
  stopRequested_ = false;
  running_ = true;
  thread_.start([this, &out = thread_.output()] { return run(out); }, [this] { stopRequested_ = true; });
  return enc::Ok;
}

bool LameEncoder::run(QIODevice& out) {
  std::vector<int> left, right;
  // LAME's own rule for the largest output of one call.
  std::vector<unsigned char> mp3(static_cast<size_t>(1.25 * kFramesPerRead + 7200));
  // A negative count is LAME's error code. Zero is a success: LAME may hold samples back until it
  // has a whole frame. The buffer has 1.25 * 1152 + 7200 = 8640 bytes.
  auto write = [&out, &mp3](int bytes) {
    return bytes >= 0 && out.write(reinterpret_cast<const char*>(mp3.data()), bytes) == bytes;
  };
  while (!stopRequested_) {
    const int n = reader_->read(kFramesPerRead, left, right);
    if (n == 0) break;
    if (!write(lame_encode_buffer_int(lame_, left.data(), right.data(), n, mp3.data(), int(mp3.size()))))
      return false;
    thread_.frameDone(lame_get_frameNum(lame_));
  }
  // A stopped encoding keeps what it has: the last frames are completed.
  if (!write(lame_encode_flush(lame_, mp3.data(), int(mp3.size())))) return false;
  thread_.frameDone(lame_get_frameNum(lame_));
  // The first frame was left empty for the stream's length and gap figures.
  std::vector<unsigned char> info(2880);
  const size_t infoBytes = lame_get_lametag_frame(lame_, info.data(), info.size());
  // A size above the buffer's means that nothing was copied, and 0 that there is no such frame;
  // the stream then stays as it is.
  if (infoBytes > 0 && infoBytes <= info.size()) {
    if (!out.seek(0) || out.write(reinterpret_cast<const char*>(info.data()), qint64(infoBytes)) != qint64(infoBytes))
      return false;
  }
  return true;
}

void LameEncoder::threadFinished() {
  thread_.finish();
  release();
  // Cleared before the signal, so a ThreadEnded handler can call open or encode at once without
  // getting Busy.
  running_ = false;
  emit ThreadEnded();
}

void LameEncoder::release() {
  if (lame_) lame_close(lame_);
  lame_ = nullptr;
  reader_.reset();
}

std::int16_t LameEncoder::stop() {
  if (!running_) return enc::NotEncoding;
  // Only a request: running_ stays true until threadFinished(), so encode still answers Busy until
  // then.
  stopRequested_ = true;
  return enc::Ok;
}

bool isMpegBitRate(std::int32_t bitsPerSecond) {
  static const int kKbps[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 192, 224, 256, 320};
  for (int k : kKbps) {
    if (k * 1000 == bitsPerSecond) return true;
  }
  return false;
}

std::unique_ptr<Encoder> makeEncoder() {
  if (factory()) return factory()();
  return std::make_unique<LameEncoder>();
}

void setEncoderFactory(EncoderFactory f) { factory() = std::move(f); }

}  // namespace platform::mp3enc
