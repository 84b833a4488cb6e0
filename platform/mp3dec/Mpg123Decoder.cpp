#include "platform/mp3dec/Mpg123Decoder.h"

#include "platform/FileNames.h"
#include "platform/mp3dec/WaveWriter.h"
#include "platform/mp3enc/TargetFile.h"
#include "platform/mp3info/MpegStream.h"

#include <QFile>
#include <QFileInfo>
#include <mpg123.h>

namespace platform::mp3dec {

using mp3enc::usableTarget;

namespace {

DecoderFactory& factory() {
  static DecoderFactory f;
  return f;
}

// A handle that decodes every sample rate and channel count into 16-bit samples.
mpg123_handle* newHandle() {
  static const bool ready = mpg123_init() == MPG123_OK;
  if (!ready) return nullptr;
  mpg123_handle* mh = mpg123_new(nullptr, nullptr);
  if (!mh) return nullptr;
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  return mh;
}

}  // namespace

Mpg123Decoder::Mpg123Decoder()
    : thread_(
          this, [this](std::int32_t frame) { emit ActFrame(frame); }, [this] { threadFinished(); }) {}

Mpg123Decoder::~Mpg123Decoder() {
  {
    std::lock_guard<std::mutex> g(lock_);
    stopRequested_ = true;
  }
  wake_.notify_all();
  thread_.finish();
  close();
}

void Mpg123Decoder::close() {
  if (mh_) mpg123_delete(mh_);
  mh_ = nullptr;
  used_ = false;
  frames_ = 0;
  msPerFrame_ = 0;
}

mpg123_handle* Mpg123Decoder::openHandle(long& rate, int& channels) const {
  mpg123_handle* mh = newHandle();
  if (!mh) return nullptr;
  int encoding = 0;
  const QByteArray path = encodeFileName(mp3Path_);
  if (mp3Path_.isEmpty() || !isRegularFile(mp3Path_) || mpg123_open(mh, path.constData()) != MPG123_OK ||
      mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK) {
    mpg123_delete(mh);
    return nullptr;
  }
  return mh;
}

std::int16_t Mpg123Decoder::open(const QString& mp3Path, const QString& wavePath) {
  if (running_) return dec::Busy;
  close();
  mp3Path_ = mp3Path;
  long rate = 0;
  int channels = 0;
  mpg123_handle* mh = openHandle(rate, channels);
  if (!mh) return dec::CannotReadMp3;
  if (!usableTarget(wavePath, mp3Path)) {
    mpg123_delete(mh);
    return dec::CannotWriteWave;
  }
  mh_ = mh;
  wavePath_ = wavePath;
  rate_ = static_cast<int>(rate);
  channels_ = channels;
  // A file whose Xing/Info or VBRI frame tells its frame count needs no scan; any other
  // is scanned by the worker before it decodes, since a scan reads the whole file. (A
  // scan would also end the gapless trimming of a cut-off file whose header promises
  // more frames than it holds.)
  counted_ = mp3info::readMpegStream(mp3Path).countHeader != mp3info::FrameCountHeader::None;
  const off_t frames = mpg123_framelength(mh);
  frames_ = frames > 0 ? static_cast<std::int32_t>(std::min<off_t>(frames, INT32_MAX)) : 0;
  msPerFrame_ = static_cast<float>(mpg123_tpf(mh) * 1000.0);
  return dec::Ok;
}

std::int16_t Mpg123Decoder::decode() {
  if (running_) {
    std::lock_guard<std::mutex> g(lock_);
    if (!paused_) return dec::Busy;
    paused_ = false;
    wake_.notify_all();
    return dec::Ok;
  }
  if (!mh_) return dec::NotOpened;
  // Every run decodes the whole file from its first frame, on a handle as fresh as the
  // first run's, so that each gives the same samples.
  if (used_) {
    long rate = 0;
    int channels = 0;
    mpg123_handle* mh = openHandle(rate, channels);
    if (!mh) return dec::CannotReadMp3;
    mpg123_delete(mh_);
    mh_ = mh;
  }
  if (!thread_.createOutput(wavePath_)) return dec::WaveRefused;
  used_ = true;
  stopRequested_ = false;
  seekTarget_ = -1;
  paused_ = false;
  running_ = true;
  thread_.start([this, &out = thread_.output()] { return run(out); }, [this] { (void)stop(); });
  return dec::Ok;
}

bool Mpg123Decoder::run(QIODevice& out) {
  if (!counted_ && mpg123_scan(mh_) == MPG123_OK) {
    const off_t frames = mpg123_framelength(mh_);
    if (frames > 0) frames_ = static_cast<std::int32_t>(std::min<off_t>(frames, INT32_MAX));
  }
  WaveWriter wave;
  if (!wave.start(out, channels_, rate_)) return false;
  std::int32_t last = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> g(lock_);
      if (paused_) thread_.flushFrames();
      wake_.wait(g, [this] { return !paused_ || stopRequested_; });
    }
    if (stopRequested_) break;
    if (const std::int32_t to = seekTarget_.exchange(-1); to >= 0) mpg123_seek_frame(mh_, to, SEEK_SET);
    off_t num = 0;
    unsigned char* audio = nullptr;
    size_t bytes = 0;
    const int rc = mpg123_decode_frame(mh_, &num, &audio, &bytes);
    if (rc == MPG123_DONE) {
      // The frames a cut-off file really holds, whatever its header promised.
      if (last > 0) frames_ = last;
      break;
    }
    // A stream that cannot be decoded further ends the decoding with what it gave.
    if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) break;
    if (bytes > 0 && !wave.write(reinterpret_cast<const char*>(audio), qint64(bytes))) return false;
    last = static_cast<std::int32_t>(std::min<off_t>(num + 1, INT32_MAX));
    thread_.frameDone(last);
  }
  return wave.finish();
}

void Mpg123Decoder::threadFinished() {
  thread_.finish();
  running_ = false;
  paused_ = false;
  emit ThreadEnded();
}

std::int16_t Mpg123Decoder::pause() {
  if (!running_) return dec::NotDecoding;
  {
    std::lock_guard<std::mutex> g(lock_);
    paused_ = !paused_;
  }
  wake_.notify_all();
  return dec::Ok;
}

std::int16_t Mpg123Decoder::stop() {
  if (!running_) return dec::NotDecoding;
  {
    std::lock_guard<std::mutex> g(lock_);
    stopRequested_ = true;
  }
  wake_.notify_all();
  return dec::Ok;
}

void Mpg123Decoder::seek(std::int32_t frame, std::int32_t /*again*/) {
  if (!mh_ || !running_) return;
  if (frame == thread_.lastReported()) return;
  seekTarget_ = std::clamp<std::int32_t>(frame, 0, frames_);
}

std::unique_ptr<Decoder> makeDecoder() {
  if (factory()) return factory()();
  return std::make_unique<Mpg123Decoder>();
}

void setDecoderFactory(DecoderFactory f) { factory() = std::move(f); }

}  // namespace platform::mp3dec
