// The media players over GStreamer's playbin. Everything a window asks runs on its own
// thread; the pipeline's messages and a video's pictures reach the window through the
// user-interface thread's event queue.
#include "platform/mci/GstPipe.h"
#include "platform/FileNames.h"
#include "platform/mci/MediaPlayer.h"
#include "platform/media/GstSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <gst/app/gstappsink.h>

#include <mutex>

namespace platform::mci {

namespace {

// playbin's "flags": which kinds of stream it plays.
constexpr guint kPlayVideo = 0x1, kPlayAudio = 0x2, kSoftVolume = 0x10;

// A file starts with the signature its device reads.
bool hasSignature(const QString& path, MediaKind kind) {
  QFile f;
  if (!openExistingFile(f, path, QIODevice::ReadOnly)) return false;
  // Twelve bytes reach to the end of a RIFF form name: bytes 0-3 are the tag, 4-7 a size that is
  // not checked, 8-11 the form. A shorter file yields a shorter head and simply fails to match.
  const QByteArray head = f.read(12);
  if (kind == MediaKind::Wave) return head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
  if (kind == MediaKind::Midi) return head.startsWith("MThd") || (head.startsWith("RIFF") && head.mid(8, 4) == "RMID");
  // Video and Stream have no signature test; being able to open the file is enough here.
  return true;
}

// The newest picture of a video, handed from the streaming thread to the window; only
// one hand-over waits in the queue at a time.
struct FrameSlot {
  std::mutex lock;
  QImage latest;
  // True from the moment a hand-over is queued until the user-interface thread takes the picture.
  // If three pictures arrive in that time, the first queues the call, the other two only replace
  // latest, and the window gets the third. Both fields are touched only under the lock.
  bool posted = false;
  MediaPlayer* owner = nullptr;
};

// Runs on a streaming thread. The sample is pulled even when the slot is gone, so it leaves the
// sink, and the result stays OK so that a missing or odd picture does not stop the pipeline.
GstFlowReturn newSample(GstAppSink* sink, gpointer data) {
  const std::shared_ptr<FrameSlot> slot = static_cast<std::weak_ptr<FrameSlot>*>(data)->lock();
  GstSample* sample = gst_app_sink_pull_sample(sink);
  if (!sample) return GST_FLOW_OK;
  if (!slot) {
    gst_sample_unref(sample);
    return GST_FLOW_OK;
  }
  GstCaps* caps = gst_sample_get_caps(sample);
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  const GstStructure* s = caps ? gst_caps_get_structure(caps, 0) : nullptr;
  int width = 0, height = 0;
  GstMapInfo map;
  if (s && buffer && gst_structure_get_int(s, "width", &width) && gst_structure_get_int(s, "height", &height) &&
      width > 0 && height > 0 && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    const qsizetype stride = qsizetype(width) * 4;
    if (map.size >= gsize(stride * height)) {
      // The QImage made from map.data only borrows the buffer's memory, so the deep copy must be
      // taken before the unmap below.
      QImage picture = QImage(map.data, width, height, stride, QImage::Format_RGB32).copy();
      bool post = false;
      {
        std::lock_guard<std::mutex> g(slot->lock);
        slot->latest = std::move(picture);
        post = !slot->posted;
        slot->posted = true;
      }
      std::weak_ptr<FrameSlot> weak = slot;
      if (post && QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak] {
              const std::shared_ptr<FrameSlot> sl = weak.lock();
              if (!sl) return;
              QImage frame;
              {
                std::lock_guard<std::mutex> g(sl->lock);
                frame = std::move(sl->latest);
                sl->posted = false;
              }
              // The slot is reset when the player closes, so a slot that still locks has a live
              // owner. The handler is copied and called outside the lock, so a streaming thread is
              // not held up while the window draws.
              const std::function<void(const QImage&)> show = sl->owner->onFrame;
              if (show && !frame.isNull()) show(frame);
            },
            Qt::QueuedConnection);
    }
    gst_buffer_unmap(buffer, &map);
  }
  gst_sample_unref(sample);
  return GST_FLOW_OK;
}

void setUpSynth(GstElement*, GstElement* element, gpointer soundFont) {
  GstElementFactory* f = gst_element_get_factory(element);
  // The factory name is compared, since element names carry a running number such as fluiddec0.
  if (f && g_strcmp0(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(f)), "fluiddec") == 0)
    g_object_set(element, "soundfont", static_cast<const char*>(soundFont), nullptr);
}

class GstMediaPlayer : public MediaPlayer {
 public:
  explicit GstMediaPlayer(MediaKind kind) : kind_(kind), soundFont_(QFile::encodeName(GeneralMidiSoundFont())) {}
  ~GstMediaPlayer() override { close(); }

  bool open(const QString& source) override {
    close();
    // A one-letter scheme counts as a file path, so the drive letter of "C:/a.ra" is not mistaken
    // for an address.
    const bool address = kind_ == MediaKind::Stream && QUrl(source).scheme().size() > 1;
    if (!address && (!isRegularFile(source) || !hasSignature(source, kind_))) return false;
    gchar* uri = nullptr;
    if (address) {
      uri = g_strdup(source.toUtf8().constData());
    } else {
      uri = gst_filename_to_uri(encodeFileName(QFileInfo(source).absoluteFilePath()).constData(), nullptr);
      if (!uri) return false;
    }
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    if (!playbin) {
      g_free(uri);
      return false;
    }
    // From here the pipe owns playbin, so each early return below also releases the pipeline.
    auto pipe = std::make_unique<GstPipe>(playbin);
    // A video gets 0x1 | 0x2 | 0x10 = 0x13, the other kinds 0x12, so a picture embedded in a sound
    // file is not played.
    g_object_set(playbin, "uri", uri, "flags", kind_ == MediaKind::Video ? kPlayVideo | kPlayAudio | kSoftVolume
                                                                          : kPlayAudio | kSoftVolume,
                 nullptr);
    g_free(uri);
    if (GstElement* sink = gstSinkFromEnvironment(kAudioSinkVariable)) g_object_set(playbin, "audio-sink", sink, nullptr);
    // The signal keeps the bare pointer. It stays valid because soundFont_ is set once in the
    // constructor and the destructor closes the pipeline before the member goes.
    if (kind_ == MediaKind::Midi)
      g_signal_connect(playbin, "element-setup", G_CALLBACK(setUpSynth), const_cast<char*>(soundFont_.constData()));
    if (kind_ == MediaKind::Video && !attachPictures(playbin)) return false;

    pipe->on().endOfStream = [this] { reachedEnd(); };
    pipe->on().error = [this] {
      if (pipe_) pipe_->setState(GST_STATE_PAUSED);
      mode_ = PlayerMode::Stopped;
    };
    // Pausing makes the pipeline load the medium up to its first data, so a file that cannot be
    // decoded fails here and the length can usually be asked right after.
    if (!pipe->setState(GST_STATE_PAUSED)) {
      frames_.reset();
      return false;
    }
    pipe_ = std::move(pipe);
    mode_ = PlayerMode::Stopped;
    atEnd_ = false;
    length_ = std::max<qint64>(0, pipe_->durationMs());
    return true;
  }

  void close() override {
    // The pipe goes first: its destructor stops the streaming threads that fill the slot.
    pipe_.reset();
    frames_.reset();
    mode_ = PlayerMode::NotOpen;
    atEnd_ = false;
    length_ = 0;
  }

  void play() override {
    if (!pipe_) return;
    // With an unknown length (0) only atEnd_ can call for a restart. The seek leaves the mode
    // Stopped, so it has to come before the change to Playing.
    if (atEnd_ || (lengthMs() > 0 && positionMs() >= lengthMs())) seek(0);
    if (pipe_->setState(GST_STATE_PLAYING)) mode_ = PlayerMode::Playing;
  }

  void pause() override {
    if (!pipe_ || mode_ != PlayerMode::Playing) return;
    if (pipe_->setState(GST_STATE_PAUSED)) mode_ = PlayerMode::Paused;
  }

  void stop() override {
    if (!pipe_) return;
    // The pipeline is in the same state as after pause(); only mode_ tells the two apart.
    pipe_->setState(GST_STATE_PAUSED);
    mode_ = PlayerMode::Stopped;
  }

  void seek(qint64 ms) override {
    if (!pipe_) return;
    pipe_->setState(GST_STATE_PAUSED);
    const qint64 length = lengthMs();
    // With a length of 5000, a request for 7000 goes to 5000 and one for -20 goes to 0.
    pipe_->seekMs(std::clamp<qint64>(ms, 0, length > 0 ? length : ms));
    atEnd_ = false;
    mode_ = PlayerMode::Stopped;
  }

  qint64 lengthMs() override {
    if (!pipe_) return 0;
    // A length that was unknown at opening is asked for again on each call until the pipeline can
    // tell it.
    if (length_ <= 0) length_ = std::max<qint64>(0, pipe_->durationMs());
    return length_;
  }

  qint64 positionMs() override {
    if (!pipe_) return 0;
    // At the end the length itself is reported, so position and length agree exactly whatever the
    // last query gave.
    if (atEnd_) return lengthMs();
    const qint64 p = pipe_->positionMs();
    if (p >= 0) last_ = p;
    return last_;
  }

  PlayerMode mode() override { return mode_; }

 private:
  bool attachPictures(GstElement* playbin) {
    // BGRx has the byte order of Format_RGB32 on a little-endian machine, so newSample needs no
    // conversion. TRUE gives the bin an outer pad that playbin can link to.
    GstElement* bin = gst_parse_bin_from_description(
        "videoconvert ! videoscale ! appsink name=pictures caps=video/x-raw,format=BGRx max-buffers=2 drop=true", TRUE,
        nullptr);
    if (!bin) return false;
    GstElement* sink = gst_bin_get_by_name(GST_BIN(bin), "pictures");
    frames_ = std::make_shared<FrameSlot>();
    frames_->owner = this;
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = newSample;
    // The sink gets its own heap-allocated weak pointer, freed by the deleter when the callbacks
    // go; being weak, it does not keep the slot alive after close().
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, new std::weak_ptr<FrameSlot>(frames_),
                               [](gpointer p) { delete static_cast<std::weak_ptr<FrameSlot>*>(p); });
    gst_object_unref(sink);
    g_object_set(playbin, "video-sink", bin, nullptr);
    return true;
  }

  void reachedEnd() {
    if (!pipe_) return;
    pipe_->setState(GST_STATE_PAUSED);
    atEnd_ = true;
    mode_ = PlayerMode::Stopped;
    // State is settled before the call, so the handler sees a stopped player at its end and may
    // call play() to loop. No member is used after it, and the copy outlives a handler that
    // replaces onEnd.
    const std::function<void()> told = onEnd;
    if (told) told();
  }

  MediaKind kind_;
  QByteArray soundFont_;
  std::unique_ptr<GstPipe> pipe_;
  std::shared_ptr<FrameSlot> frames_;
  PlayerMode mode_ = PlayerMode::NotOpen;
  bool atEnd_ = false;
  qint64 length_ = 0;
  qint64 last_ = 0;
};

class GstMediaPlayers : public MediaPlayerFactory {
 public:
  std::unique_ptr<MediaPlayer> create(MediaKind kind) override {
    if (!gstReady()) return nullptr;
    if (kind == MediaKind::Midi && GeneralMidiSoundFont().isEmpty()) return nullptr;
    // MIDI also needs fluiddec, the one element setUpSynth gives the SoundFont to; for other kinds
    // the second entry just repeats playbin.
    for (const char* needed : {"playbin", kind == MediaKind::Midi ? "fluiddec" : "playbin"}) {
      GstElementFactory* f = gst_element_factory_find(needed);
      if (!f) return nullptr;
      gst_object_unref(f);
    }
    return std::make_unique<GstMediaPlayer>(kind);
  }
};

}  // namespace

QString GeneralMidiSoundFont() {
  // The order is the preference: the first path that is a file wins.
  for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                           "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2"})
    if (QFileInfo(QString::fromLatin1(path)).isFile()) return QString::fromLatin1(path);
  return {};
}

std::unique_ptr<MediaPlayerFactory> makeGstMediaPlayers() { return std::make_unique<GstMediaPlayers>(); }

}  // namespace platform::mci
