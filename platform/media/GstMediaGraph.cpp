// The media graph over GStreamer: a decoding bin for the file, and for each kind of
// stream it offers a chain of its own to the output. The sound chain has no queue, so
// decoding and output share one streaming thread; an all-purpose player bin would
// hand every buffer on to a second one.
//
// Everything the player calls runs on its own thread: the pipeline's threads play, and
// the bus is read whenever the player asks something, so no event of the media layer
// arrives on another thread. Only the chains are built on a streaming thread, as the
// decoder finds its streams.
#include "platform/media/GstSupport.h"
#include "platform/FileNames.h"
#include "platform/media/MediaGraph.h"

#include <QFile>
#include <algorithm>
#include <mutex>

namespace platform {

namespace {

constexpr GstClockTime kRenderWait = 15 * GST_SECOND;
constexpr GstClockTime kSeekWait = 3 * GST_SECOND;
constexpr gint64 kAskEvery = G_USEC_PER_SEC / 4;  // how long a position told from the clock stands before the sink is asked again

class GstMediaGraph : public MediaGraph {
 public:
  using MediaGraph::MediaGraph;
  ~GstMediaGraph() override { release(); }

  bool renderFile(const QString& path) override {
    release();
    GError* err = nullptr;
    gchar* uri = gst_filename_to_uri(platform::encodeFileName(path).constData(), &err);
    if (!uri) {
      if (err) g_error_free(err);
      return false;
    }
    pipeline_ = GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new(nullptr)));
    GstElement* source = gst_element_factory_make("uridecodebin", nullptr);
    if (!source) {
      g_free(uri);
      release();
      return false;
    }
    g_object_set(source, "uri", uri, nullptr);
    g_free(uri);
    gst_bin_add(GST_BIN(pipeline_), source);
    g_signal_connect(source, "pad-added", G_CALLBACK(&GstMediaGraph::onPadAdded), this);
    g_signal_connect(source, "autoplug-sort", G_CALLBACK(&GstMediaGraph::preferFasterDecoder), nullptr);
    applyVolume(deviceLeft(), deviceRight());

    bus_ = gst_element_get_bus(pipeline_);
    const GstStateChangeReturn r = gst_element_set_state(pipeline_, GST_STATE_PAUSED);
    if (r == GST_STATE_CHANGE_FAILURE || (r == GST_STATE_CHANGE_ASYNC && !waitAsyncDone(kRenderWait)) || error_ ||
        !playsSomething()) {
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
    setRunning(true);
    if (pipeline_) gst_element_set_state(pipeline_, GST_STATE_PLAYING);
  }
  void pause() override {
    setRunning(false);
    if (pipeline_) gst_element_set_state(pipeline_, GST_STATE_PAUSED);
  }
  void stop() override {
    setRunning(false);
    if (pipeline_) gst_element_set_state(pipeline_, GST_STATE_READY);
  }

  // An MPEG stream without a frame count is measured while it plays: the parser tells
  // each better estimate, and the end of the stream gives the true length.
  double duration() override {
    if (!pipeline_) return 0;
    readBus();
    if (!eos_ && (duration_ <= 0 || durationChanged_)) {
      durationChanged_ = false;
      if (const double d = queryDuration(); d > 0) duration_ = d;
    }
    return duration_;
  }

  bool ended() override {
    if (!pipeline_) return false;
    readBus();
    return eos_;
  }

  double position() override {
    if (!pipeline_) return 0;
    readBus();
    if (eos_ && duration_ > 0) return duration_;
    // Between two asks a stream seen moving moves with the clock: the player reads the
    // position on every tick, and asking the sink costs far more than this.
    const gint64 now = g_get_monotonic_time();
    if (movingSince_ != 0 && now - movingSince_ < kAskEvery) {
      last_ = std::max(last_, movingFrom_ + static_cast<double>(now - movingSince_) / G_USEC_PER_SEC * rate_);
      return last_;
    }
    // One query, asked again each time: making a new one costs more than the answer.
    if (!positionQuery_) positionQuery_ = gst_query_new_position(GST_FORMAT_TIME);
    gint64 pos = 0;
    movingSince_ = 0;
    if (gst_element_query(clockSink_ ? clockSink_ : pipeline_, positionQuery_)) {
      gst_query_parse_position(positionQuery_, nullptr, &pos);
      if (pos >= 0) {
        const double asked = static_cast<double>(pos) / GST_SECOND;
        // A stream not yet started, or stalled, is asked again on the next read.
        if (running_ && asked > asked_) {
          movingSince_ = now;
          movingFrom_ = asked;
        }
        asked_ = last_ = asked;
      }
    }
    return last_;
  }

  void setPosition(double seconds) override {
    if (!pipeline_) return;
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
    if (!pipeline_) return;
    // A rate change is a seek to where the stream is now.
    seek(position());
  }

  // The balance of the wave-out word is a panorama that only turns one channel down.
  void applyVolume(double left, double right) override {
    std::lock_guard<std::mutex> lock(chainMutex_);
    level_ = std::max(left, right);
    pan_ = 0;
    if (left > right) pan_ = -(1.0 - right / left);
    else if (right > left) pan_ = 1.0 - left / right;
    setLevels();
  }

 private:
  void seek(double seconds) {
    readBus();
    eos_ = false;
    atStart_ = false;
    movingSince_ = 0;
    asked_ = last_ = seconds;
    const auto target = static_cast<gint64>(seconds * GST_SECOND);
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (gst_element_seek(pipeline_, rate_, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, target, GST_SEEK_TYPE_NONE,
                         GST_CLOCK_TIME_NONE))
      waitAsyncDone(kSeekWait);  // so the next position read sees the new place
  }

  double queryDuration() {
    gint64 d = 0;
    if (!pipeline_) return 0;
    if (gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &d) && d > 0) return static_cast<double>(d) / GST_SECOND;
    // An MPEG stream without a frame-count header knows its length only once it has
    // played for a while; until then the file's size at its bit rate tells it.
    gint64 bytes = 0;
    if (!gst_element_query_duration(pipeline_, GST_FORMAT_BYTES, &bytes) || bytes <= 0) return 0;
    const guint bitrate = soundBitrate();
    return bitrate > 0 ? static_cast<double>(bytes) * 8 / bitrate : 0;
  }

  // A graph with neither sound nor picture has no output to wait for, so it settles at
  // once; it plays nothing all the same.
  bool playsSomething() {
    std::lock_guard<std::mutex> lock(chainMutex_);
    return soundChain_ || pictureChain_;
  }

  void setRunning(bool on) {
    running_ = on;
    movingSince_ = 0;
  }

  // The bit rate the sound stream's tags tell, 0 when they tell none.
  guint soundBitrate() {
    GstPad* pad = nullptr;
    {
      std::lock_guard<std::mutex> lock(chainMutex_);
      if (soundChain_) pad = gst_element_get_static_pad(soundChain_, "sink");
    }
    if (!pad) return 0;
    guint bitrate = 0;
    for (guint i = 0; bitrate == 0; ++i) {
      GstEvent* e = gst_pad_get_sticky_event(pad, GST_EVENT_TAG, i);
      if (!e) break;
      GstTagList* tags = nullptr;
      gst_event_parse_tag(e, &tags);
      if (!gst_tag_list_get_uint(tags, GST_TAG_BITRATE, &bitrate) || bitrate == 0)
        gst_tag_list_get_uint(tags, GST_TAG_NOMINAL_BITRATE, &bitrate);
      gst_event_unref(e);
    }
    gst_object_unref(pad);
    return bitrate;
  }

  // Parsed MPEG audio decodes with libmpg123 first, at well under the CPU of the decoder
  // the registry ranks above it; the others stay behind it for what it refuses. The
  // parser itself is never passed over. nullptr keeps the order as it is.
  static GValueArray* preferFasterDecoder(GstElement*, GstPad*, GstCaps* caps, GValueArray* factories, gpointer) {
    gboolean parsed = FALSE;
    if (!caps || gst_caps_get_size(caps) == 0 ||
        !gst_structure_get_boolean(gst_caps_get_structure(caps, 0), "parsed", &parsed) || !parsed)
      return nullptr;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    guint preferred = factories->n_values;
    for (guint i = 0; i < factories->n_values; ++i) {
      auto* f = GST_ELEMENT_FACTORY(g_value_get_object(g_value_array_get_nth(factories, i)));
      if (g_strcmp0(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(f)), "mpg123audiodec") == 0) preferred = i;
    }
    if (preferred == 0 || preferred == factories->n_values) return nullptr;
    GValueArray* sorted = g_value_array_new(factories->n_values);
    g_value_array_append(sorted, g_value_array_get_nth(factories, preferred));
    for (guint i = 0; i < factories->n_values; ++i)
      if (i != preferred) g_value_array_append(sorted, g_value_array_get_nth(factories, i));
    G_GNUC_END_IGNORE_DEPRECATIONS
    return sorted;
  }

  static void onPadAdded(GstElement*, GstPad* pad, gpointer self) { static_cast<GstMediaGraph*>(self)->linkStream(pad); }

  // On a streaming thread: the first sound and the first picture stream each get their
  // chain to the output; any further stream is played into nothing, so it holds up
  // neither the start nor the others.
  void linkStream(GstPad* pad) {
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps) caps = gst_pad_query_caps(pad, nullptr);
    const gchar* kind = caps && gst_caps_get_size(caps) > 0 ? gst_structure_get_name(gst_caps_get_structure(caps, 0)) : "";
    const bool sound = g_str_has_prefix(kind, "audio/"), picture = g_str_has_prefix(kind, "video/");
    if (caps) gst_caps_unref(caps);

    std::lock_guard<std::mutex> lock(chainMutex_);
    GstElement* chain = nullptr;
    // A first stream whose output cannot be made stays unlinked: the decoder then fails
    // the file, where playing it into nothing would pass for playing it.
    if (sound && !soundChain_) {
      chain = soundChain_ = soundChain();
    } else if (picture && !pictureChain_) {
      chain = pictureChain_ = outputChain("videoconvert ! videoscale", kVideoSinkVariable, "autovideosink");
    } else {
      chain = gst_parse_bin_from_description("fakesink sync=false async=false", TRUE, nullptr);
    }
    if (!chain) return;
    gst_bin_add(GST_BIN(pipeline_), chain);
    gst_element_sync_state_with_parent(chain);
    GstPad* in = gst_element_get_static_pad(chain, "sink");
    if (in) {
      gst_pad_link(pad, in);
      gst_object_unref(in);
    }
  }

  GstElement* soundChain() {
    GstElement* chain = outputChain(
        "audioconvert ! audiopanorama name=balance method=simple ! volume name=level ! audioconvert ! audioresample",
        kAudioSinkVariable, "autoaudiosink");
    if (!chain) return nullptr;
    panorama_ = gst_bin_get_by_name(GST_BIN(chain), "balance");
    volume_ = gst_bin_get_by_name(GST_BIN(chain), "level");
    setLevels();
    return chain;
  }

  // The conversion in front of the sink the environment names, or else the usual one.
  static GstElement* outputChain(const char* conversion, const char* sinkVariable, const char* usualSink) {
    GstElement* chain = gst_parse_bin_from_description(conversion, TRUE, nullptr);
    if (!chain) return nullptr;
    GstElement* sink = gstSinkFromEnvironment(sinkVariable);
    if (!sink) sink = gst_element_factory_make(usualSink, nullptr);
    GstPad* out = gst_element_get_static_pad(chain, "src");
    GstElement* bin = gst_bin_new(nullptr);
    bool linked = false;
    if (sink && out) {
      gst_bin_add_many(GST_BIN(bin), chain, sink, nullptr);
      linked = gst_element_link(chain, sink);
      GstPad* in = gst_element_get_static_pad(chain, "sink");
      if (in) {
        gst_element_add_pad(bin, gst_ghost_pad_new("sink", in));
        gst_object_unref(in);
      }
    } else {
      gst_object_unref(gst_object_ref_sink(chain));
      if (sink) gst_object_unref(gst_object_ref_sink(sink));
    }
    if (out) gst_object_unref(out);
    if (!linked) {
      gst_object_unref(gst_object_ref_sink(bin));
      return nullptr;
    }
    return bin;
  }

  // Under chainMutex_.
  void setLevels() {
    if (volume_) g_object_set(volume_, "volume", level_, nullptr);
    if (panorama_) g_object_set(panorama_, "panorama", static_cast<gfloat>(pan_), nullptr);
  }

  // The sink that plays the sound (or, without sound, the picture): asked directly, the
  // position costs no walk through the nested bins on every one of the player's ticks.
  GstElement* outputSink() {
    GstElement* chain = nullptr;
    {
      std::lock_guard<std::mutex> lock(chainMutex_);
      chain = soundChain_ ? soundChain_ : pictureChain_;
    }
    if (!chain) return nullptr;
    GstElement* sink = nullptr;
    GstIterator* it = gst_bin_iterate_recurse(GST_BIN(chain));
    GValue item = G_VALUE_INIT;
    for (bool more = true; more && !sink;) {
      switch (gst_iterator_next(it, &item)) {
        case GST_ITERATOR_OK: {
          auto* e = GST_ELEMENT(g_value_get_object(&item));
          if (!GST_IS_BIN(e) && GST_OBJECT_FLAG_IS_SET(e, GST_ELEMENT_FLAG_SINK)) sink = GST_ELEMENT(gst_object_ref(e));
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
    return sink;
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
    if (gst_element_query_position(clockSink_ ? clockSink_ : pipeline_, GST_FORMAT_TIME, &pos) && pos > 0)
      duration_ = static_cast<double>(pos) / GST_SECOND;
  }

  void release() {
    if (positionQuery_) gst_query_unref(positionQuery_);
    positionQuery_ = nullptr;
    // Once stopped, no streaming thread builds a chain any more.
    if (pipeline_) gst_element_set_state(pipeline_, GST_STATE_NULL);
    for (GstObject** held : {reinterpret_cast<GstObject**>(&panorama_), reinterpret_cast<GstObject**>(&volume_),
                             reinterpret_cast<GstObject**>(&clockSink_),
                             reinterpret_cast<GstObject**>(&bus_), reinterpret_cast<GstObject**>(&pipeline_)}) {
      if (*held) gst_object_unref(*held);
      *held = nullptr;
    }
    soundChain_ = pictureChain_ = nullptr;
    eos_ = error_ = atStart_ = durationChanged_ = running_ = false;
    duration_ = last_ = asked_ = movingFrom_ = 0;
    movingSince_ = 0;
  }

  GstElement* pipeline_ = nullptr;
  GstElement* clockSink_ = nullptr;
  // What the streaming threads build, and the levels they build it with.
  std::mutex chainMutex_;
  GstElement* soundChain_ = nullptr;    // held by the pipeline, once it exists
  GstElement* pictureChain_ = nullptr;  // likewise
  GstElement* panorama_ = nullptr;
  GstElement* volume_ = nullptr;
  double level_ = 1.0;
  double pan_ = 0;
  GstBus* bus_ = nullptr;
  GstQuery* positionQuery_ = nullptr;
  bool eos_ = false;
  bool error_ = false;
  bool atStart_ = false;  // rendered and neither run nor moved since
  bool durationChanged_ = false;  // the stream told a new length since it was asked
  double duration_ = 0;
  double last_ = 0;  // the position last told
  bool running_ = false;  // run, and neither paused nor stopped since
  double asked_ = 0;  // the sink's last answer
  gint64 movingSince_ = 0;  // when the sink told movingFrom_ with the stream moving; 0 when not known to move
  double movingFrom_ = 0;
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
