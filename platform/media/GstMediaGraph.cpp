// The media graph over GStreamer's playbin. Everything runs on the caller's thread: the
// pipeline's own threads play, and the bus is read whenever the player asks something,
// so no event of the media layer arrives on another thread.
#include "platform/media/GstSupport.h"
#include "platform/media/MediaGraph.h"

#include <QFile>
#include <algorithm>

namespace platform {

namespace {

constexpr GstClockTime kRenderWait = 15 * GST_SECOND;
constexpr GstClockTime kSeekWait = 3 * GST_SECOND;

class GstMediaGraph : public MediaGraph {
 public:
  using MediaGraph::MediaGraph;
  ~GstMediaGraph() override { release(); }

  bool renderFile(const QString& path) override {
    release();
    playbin_ = gst_element_factory_make("playbin", nullptr);
    if (!playbin_) return false;
    gst_object_ref_sink(playbin_);

    GError* err = nullptr;
    gchar* uri = gst_filename_to_uri(QFile::encodeName(path).constData(), &err);
    if (!uri) {
      if (err) g_error_free(err);
      release();
      return false;
    }
    g_object_set(playbin_, "uri", uri, nullptr);
    g_free(uri);

    if (GstElement* sink = gstSinkFromEnvironment(kAudioSinkVariable)) g_object_set(playbin_, "audio-sink", sink, nullptr);
    if (GstElement* sink = gstSinkFromEnvironment(kVideoSinkVariable)) g_object_set(playbin_, "video-sink", sink, nullptr);

    // The balance of the wave-out word is a panorama that only turns one channel down;
    // the output chain converts its stereo for the sink.
    GstElement* filter =
        gst_parse_bin_from_description("audioconvert ! audiopanorama name=balance method=simple", TRUE, nullptr);
    if (filter) {
      panorama_ = gst_bin_get_by_name(GST_BIN(filter), "balance");
      g_object_set(playbin_, "audio-filter", filter, nullptr);
    }
    applyVolume(deviceLeft(), deviceRight());

    bus_ = gst_element_get_bus(playbin_);
    const GstStateChangeReturn r = gst_element_set_state(playbin_, GST_STATE_PAUSED);
    if (r == GST_STATE_CHANGE_FAILURE || (r == GST_STATE_CHANGE_ASYNC && !waitAsyncDone(kRenderWait)) || error_) {
      release();
      return false;
    }
    duration_ = queryDuration();
    clockSink_ = outputSink();
    atStart_ = true;
    return true;
  }

  void run() override {
    atStart_ = false;
    if (playbin_) gst_element_set_state(playbin_, GST_STATE_PLAYING);
  }
  void pause() override {
    if (playbin_) gst_element_set_state(playbin_, GST_STATE_PAUSED);
  }
  void stop() override {
    if (playbin_) gst_element_set_state(playbin_, GST_STATE_READY);
  }

  // An MPEG stream without a frame count is measured while it plays: the parser tells
  // each better estimate, and the end of the stream gives the true length.
  double duration() override {
    if (!playbin_) return 0;
    readBus();
    if (!eos_ && (duration_ <= 0 || durationChanged_)) {
      durationChanged_ = false;
      if (const double d = queryDuration(); d > 0) duration_ = d;
    }
    return duration_;
  }

  bool ended() override {
    if (!playbin_) return false;
    readBus();
    return eos_;
  }

  double position() override {
    if (!playbin_) return 0;
    readBus();
    if (eos_ && duration_ > 0) return duration_;
    // One query, asked again on every tick: making a new one each time costs more than
    // the answer.
    if (!positionQuery_) positionQuery_ = gst_query_new_position(GST_FORMAT_TIME);
    gint64 pos = 0;
    if (gst_element_query(clockSink_ ? clockSink_ : playbin_, positionQuery_)) {
      gst_query_parse_position(positionQuery_, nullptr, &pos);
      if (pos >= 0) last_ = static_cast<double>(pos) / GST_SECOND;
    }
    return last_;
  }

  void setPosition(double seconds) override {
    if (!playbin_) return;
    seconds = std::max(0.0, seconds);
    // A graph just rendered stands at the start already; a flushing seek would decode
    // its first frames again.
    if (atStart_ && seconds == 0) return;
    seek(seconds);
  }

  double rate() const override { return rate_; }

  void setRate(double rate) override {
    if (rate <= 0 || rate == rate_) return;
    rate_ = rate;
    if (!playbin_) return;
    // A rate change is a seek to where the stream is now.
    seek(position());
  }

  void applyVolume(double left, double right) override {
    if (!playbin_) return;
    const double level = std::max(left, right);
    double pan = 0;
    if (left > right) pan = -(1.0 - right / left);
    else if (right > left) pan = 1.0 - left / right;
    g_object_set(playbin_, "volume", level, nullptr);
    if (panorama_) g_object_set(panorama_, "panorama", static_cast<gfloat>(pan), nullptr);
  }

 private:
  void seek(double seconds) {
    readBus();
    eos_ = false;
    atStart_ = false;
    last_ = seconds;
    const auto target = static_cast<gint64>(seconds * GST_SECOND);
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (gst_element_seek(playbin_, rate_, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, target, GST_SEEK_TYPE_NONE,
                         GST_CLOCK_TIME_NONE))
      waitAsyncDone(kSeekWait);  // so the next position read sees the new place
  }

  double queryDuration() {
    gint64 d = 0;
    if (!playbin_) return 0;
    if (gst_element_query_duration(playbin_, GST_FORMAT_TIME, &d) && d > 0) return static_cast<double>(d) / GST_SECOND;
    // An MPEG stream without a frame-count header knows its length only once it has
    // played for a while; until then the file's size at its bit rate tells it.
    gint64 bytes = 0;
    if (!gst_element_query_duration(playbin_, GST_FORMAT_BYTES, &bytes) || bytes <= 0) return 0;
    gint stream = 0;
    g_object_get(playbin_, "current-audio", &stream, nullptr);
    GstTagList* tags = nullptr;
    g_signal_emit_by_name(playbin_, "get-audio-tags", std::max(stream, 0), &tags);
    if (!tags) return 0;
    guint bitrate = 0;
    if (!gst_tag_list_get_uint(tags, GST_TAG_BITRATE, &bitrate) || bitrate == 0)
      gst_tag_list_get_uint(tags, GST_TAG_NOMINAL_BITRATE, &bitrate);
    gst_tag_list_unref(tags);
    return bitrate > 0 ? static_cast<double>(bytes) * 8 / bitrate : 0;
  }

  // The sink that plays the sound (or, without sound, the picture): asked directly, the
  // position costs no walk through the nested bins on every one of the player's ticks.
  GstElement* outputSink() {
    GstElement* audio = nullptr;
    GstElement* other = nullptr;
    GstIterator* it = gst_bin_iterate_recurse(GST_BIN(playbin_));
    GValue item = G_VALUE_INIT;
    for (bool more = true; more;) {
      switch (gst_iterator_next(it, &item)) {
        case GST_ITERATOR_OK: {
          auto* e = GST_ELEMENT(g_value_get_object(&item));
          if (!GST_IS_BIN(e) && GST_OBJECT_FLAG_IS_SET(e, GST_ELEMENT_FLAG_SINK)) {
            GstElement*& slot = playsAudio(e) ? audio : other;
            if (!slot) slot = GST_ELEMENT(gst_object_ref(e));
          }
          g_value_reset(&item);
          break;
        }
        case GST_ITERATOR_RESYNC:
          gst_iterator_resync(it);
          break;
        default:
          more = false;
      }
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    if (audio && other) gst_object_unref(other);
    return audio ? audio : other;
  }

  static bool playsAudio(GstElement* sink) {
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    if (!pad) return false;
    GstCaps* caps = gst_pad_get_current_caps(pad);
    gst_object_unref(pad);
    if (!caps) return false;
    const bool audio = gst_caps_get_size(caps) > 0 &&
                       g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "audio/");
    gst_caps_unref(caps);
    return audio;
  }

  // Waits for the pipeline to settle after a state change or a flushing seek.
  bool waitAsyncDone(GstClockTime timeout) {
    const auto mask = static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR | GST_MESSAGE_EOS);
    const gint64 end = g_get_monotonic_time() + static_cast<gint64>(timeout / GST_USECOND);
    for (;;) {
      const gint64 left = end - g_get_monotonic_time();
      if (left <= 0) return false;
      GstMessage* m = gst_bus_timed_pop_filtered(bus_, static_cast<GstClockTime>(left) * GST_USECOND, mask);
      if (!m) return false;
      const GstMessageType type = GST_MESSAGE_TYPE(m);
      note(m);
      if (type == GST_MESSAGE_ASYNC_DONE) return true;
      if (type == GST_MESSAGE_ERROR) return false;
      // An end of stream before the seek settled: the stream is at its end.
      if (type == GST_MESSAGE_EOS) return true;
    }
  }

  void readBus() {
    if (!bus_) return;
    const auto mask =
        static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR | GST_MESSAGE_DURATION_CHANGED);
    while (GstMessage* m = gst_bus_pop_filtered(bus_, mask)) note(m);
  }

  void note(GstMessage* m) {
    switch (GST_MESSAGE_TYPE(m)) {
      case GST_MESSAGE_EOS:
        if (!eos_) reachedEnd();
        break;
      case GST_MESSAGE_ERROR: error_ = true; break;
      case GST_MESSAGE_DURATION_CHANGED: durationChanged_ = true; break;
      default: break;
    }
    gst_message_unref(m);
  }

  // The position where the stream ended is its length.
  void reachedEnd() {
    eos_ = true;
    gint64 pos = 0;
    if (gst_element_query_position(clockSink_ ? clockSink_ : playbin_, GST_FORMAT_TIME, &pos) && pos > 0)
      duration_ = static_cast<double>(pos) / GST_SECOND;
  }

  void release() {
    if (positionQuery_) gst_query_unref(positionQuery_);
    positionQuery_ = nullptr;
    if (playbin_) gst_element_set_state(playbin_, GST_STATE_NULL);
    if (panorama_) gst_object_unref(panorama_);
    if (clockSink_) gst_object_unref(clockSink_);
    clockSink_ = nullptr;
    if (bus_) gst_object_unref(bus_);
    if (playbin_) gst_object_unref(playbin_);
    panorama_ = nullptr;
    bus_ = nullptr;
    playbin_ = nullptr;
    eos_ = error_ = atStart_ = durationChanged_ = false;
    duration_ = last_ = 0;
  }

  GstElement* playbin_ = nullptr;
  GstElement* panorama_ = nullptr;
  GstElement* clockSink_ = nullptr;
  GstBus* bus_ = nullptr;
  GstQuery* positionQuery_ = nullptr;
  bool eos_ = false;
  bool error_ = false;
  bool atStart_ = false;  // rendered and neither run nor moved since
  bool durationChanged_ = false;  // the stream told a new length since it was asked
  double duration_ = 0;
  double last_ = 0;
  double rate_ = 1.0;
};

class GstMediaFactory : public MediaGraphFactory {
 public:
  std::unique_ptr<MediaGraph> create() override {
    if (!gstReady()) return nullptr;
    return std::make_unique<GstMediaGraph>(device());
  }
};

}  // namespace

std::unique_ptr<MediaGraphFactory> makeGstMediaFactory() { return std::make_unique<GstMediaFactory>(); }

}  // namespace platform
