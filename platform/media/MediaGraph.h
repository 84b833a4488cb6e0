#pragma once
// The media graph: one file rendered into a playable pipeline, driven by the player with
// run, pause and stop, and asked for its length and position in seconds of media time.
// A factory stands for the sound output: it makes graphs and holds the device-wide
// wave-out volume, which every live graph follows at once.
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class MediaGraph;

// The wave-out volume of the output device: one word, right << 16 | left, each channel
// an unsigned level 0..65535. Shared by the factory and its graphs, so either may end
// first.
class WaveOutDevice {
 public:
  std::uint32_t volume() const { return volume_; }
  void setVolume(std::uint32_t word);
  // The two channels of the word as levels 0..1.
  static double leftOf(std::uint32_t word) { return (word & 0xFFFFu) / 65535.0; }
  static double rightOf(std::uint32_t word) { return (word >> 16) / 65535.0; }

  void attach(MediaGraph* g);
  void detach(MediaGraph* g);

 private:
  std::uint32_t volume_ = 0xFFFFFFFFu;
  std::vector<MediaGraph*> graphs_;
};

class MediaGraph {
 public:
  explicit MediaGraph(std::shared_ptr<WaveOutDevice> device);
  virtual ~MediaGraph();
  MediaGraph(const MediaGraph&) = delete;
  MediaGraph& operator=(const MediaGraph&) = delete;

  // Builds the graph for a file and waits until it is ready to play (paused at the
  // start) or has failed; false when the file cannot be rendered.
  virtual bool renderFile(const QString& path) = 0;
  virtual void run() = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;
  // Length in seconds as the media layer knows it now; 0 when unknown. A stream that
  // does not state its length is first estimated and the estimate may change while it
  // plays; at the end of the stream the length is the position reached.
  virtual double duration() = 0;
  // Position in seconds of media time; after the end of the stream it reads exactly
  // the duration.
  virtual double position() = 0;
  // The stream has played to its end.
  virtual bool ended() = 0;
  // Seeks; the playback rate stays as it is.
  virtual void setPosition(double seconds) = 0;
  virtual double rate() const = 0;
  // Speed factor, 1 normal.
  virtual void setRate(double rate) = 0;

  // Called with the device's channel levels (0..1) at creation and on every change.
  virtual void applyVolume(double left, double right) = 0;

 protected:
  // The device's current levels, for a backend that builds its output late.
  double deviceLeft() const { return WaveOutDevice::leftOf(device_->volume()); }
  double deviceRight() const { return WaveOutDevice::rightOf(device_->volume()); }

 private:
  std::shared_ptr<WaveOutDevice> device_;
};

class MediaGraphFactory {
 public:
  MediaGraphFactory() : device_(std::make_shared<WaveOutDevice>()) {}
  virtual ~MediaGraphFactory() = default;
  // A new, empty graph; nullptr when the media layer offers none.
  virtual std::unique_ptr<MediaGraph> create() = 0;

  std::uint32_t waveOutGetVolume() const { return device_->volume(); }
  void waveOutSetVolume(std::uint32_t word) { device_->setVolume(word); }

 protected:
  const std::shared_ptr<WaveOutDevice>& device() const { return device_; }

 private:
  std::shared_ptr<WaveOutDevice> device_;
};

// The GStreamer backend (playbin). The audio sink is autoaudiosink unless the
// environment names another in DOVOZAD_AUDIO_SINK, as a launch description such as
// "fakesink sync=false"; DOVOZAD_VIDEO_SINK does the same for pictures.
std::unique_ptr<MediaGraphFactory> makeGstMediaFactory();

}  // namespace platform
