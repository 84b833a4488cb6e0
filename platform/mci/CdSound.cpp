/*
 * Builds the GStreamer pipeline that plays CD audio, from a drive or from a disc image. A drive is
 * read by GStreamer's own CD source; an image is read by needData, which an appsrc calls whenever
 * it wants more samples. Either source then goes to makeCdSoundPipeline, which puts conversion,
 * resampling and the sink behind it. The builders return nullptr when an element is missing, and a
 * null source can be passed straight on.
 */
#include "platform/mci/CdSound.h"

#include "platform/media/GstSupport.h"

#include <QFile>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <algorithm>
#include <vector>

namespace platform::mci {

namespace {

constexpr int kSectorBytes = 2352;
constexpr int kSectorsPerSecond = 75;
// Sectors a buffer: small enough that the output's queue holds little more than a
// tenth of a second, large enough to keep the calls few.
constexpr int kSectorsPerBuffer = 4;

// What the streaming thread works from; only that thread touches it once playing.
struct Feed {
  // A copy of the caller's image, kept until freeFeed runs.
  cdimage::DiscImage image;
  // Sectors: first is the zero point of the timestamps, next moves on with each buffer, and end
  // lies one past the last.
  long long first, next, end;
};

GstClockTime timeOf(long long sectors) { return gst_util_uint64_scale(guint64(sectors), GST_SECOND, kSectorsPerSecond); }

// Pushes one buffer per call and ignores the size hint. On failure it posts an error on the
// pipeline's bus and pushes nothing.
void needData(GstAppSrc* src, guint, gpointer data) {
  auto* feed = static_cast<Feed*>(data);
  if (feed->next >= feed->end) {
    gst_app_src_end_of_stream(src);
    return;
  }
  // The last buffer may be shorter: 10 sectors go out as 4, 4 and 2.
  const int count = int(std::min<long long>(kSectorsPerBuffer, feed->end - feed->next));
  GstBuffer* buffer = gst_buffer_new_allocate(nullptr, gsize(count) * kSectorBytes, nullptr);
  GstMapInfo map;
  if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_WRITE)) {
    if (buffer) gst_buffer_unref(buffer);
    GST_ELEMENT_ERROR(src, RESOURCE, FAILED, ("no memory for the sound of the disc image"), (nullptr));
    return;
  }
  QString error;
  const bool read = feed->image.readAudio(feed->next, count, reinterpret_cast<char*>(map.data), &error);
  gst_buffer_unmap(buffer, &map);
  if (!read) {
    gst_buffer_unref(buffer);
    GST_ELEMENT_ERROR(src, RESOURCE, READ, ("%s", error.toUtf8().constData()), (nullptr));
    return;
  }
  // Time counts from the first sector played, not from the start of the disc: with first 1000 and
  // next 1008 the stamp is 8 / 75 s.
  const long long done = feed->next - feed->first;
  GST_BUFFER_PTS(buffer) = timeOf(done);
  // The difference of two rounded times, so each buffer ends exactly where the next begins:
  // sectors 8 to 12 last 53333334 ns, those before 53333333.
  GST_BUFFER_DURATION(buffer) = timeOf(done + count) - timeOf(done);
  feed->next += count;
  // The push takes over the buffer, which must not be touched afterwards.
  gst_app_src_push_buffer(src, buffer);
  if (feed->next >= feed->end) gst_app_src_end_of_stream(src);
}

void freeFeed(gpointer data) { delete static_cast<Feed*>(data); }

}  // namespace

GstElement* makeCdSource(const QString& device, int audioTrack) {
  GstElement* src = gst_element_factory_make("cdiocddasrc", nullptr);
  // Track numbers start at 1, so 0 or less becomes 1. The cast matters: a variadic call needs the
  // property's exact type.
  if (src) g_object_set(src, "device", QFile::encodeName(device).constData(), "track", guint(std::max(1, audioTrack)), nullptr);
  return src;
}

GstElement* makeImageSource(const cdimage::DiscImage& image, long long from, long long end) {
  GstElement* element = gst_element_factory_make("appsrc", nullptr);
  if (!element) return nullptr;
  GstCaps* caps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "rate", G_TYPE_INT, 44100,
                                      "channels", G_TYPE_INT, 2, "layout", G_TYPE_STRING, "interleaved", nullptr);
  // Time format is what makes appsrc take the buffer stamps as times; the plain stream type means
  // it is not asked to seek.
  g_object_set(element, "caps", caps, "format", GST_FORMAT_TIME, "stream-type", GST_APP_STREAM_TYPE_STREAM, nullptr);
  gst_caps_unref(caps);
  GstAppSrcCallbacks callbacks{};
  callbacks.need_data = needData;
  // appsrc owns the Feed from here and frees it through freeFeed. An end before from becomes an
  // empty range, which needData answers with end of stream.
  gst_app_src_set_callbacks(GST_APP_SRC(element), &callbacks, new Feed{image, from, from, std::max(from, end)}, freeFeed);
  return element;
}

// Takes over source in every case, so the caller must not release it after a nullptr.
GstElement* makeCdSoundPipeline(GstElement* source) {
  if (!source) return nullptr;
  GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
  GstElement* resample = gst_element_factory_make("audioresample", nullptr);
  GstElement* sink = gstSinkFromEnvironment(kAudioSinkVariable);
  if (!sink) sink = gst_element_factory_make("autoaudiosink", nullptr);
  if (!convert || !resample || !sink) {
    for (GstElement* e : {source, convert, resample, sink})
      if (e) gst_object_unref(gst_object_ref_sink(e));
    return nullptr;
  }
  GstElement* pipeline = gst_pipeline_new(nullptr);
  // The bin now owns the four elements, so releasing the pipeline is enough if linking fails.
  gst_bin_add_many(GST_BIN(pipeline), source, convert, resample, sink, nullptr);
  if (!gst_element_link_many(source, convert, resample, sink, nullptr)) {
    gst_object_unref(gst_object_ref_sink(pipeline));
    return nullptr;
  }
  return pipeline;
}

}  // namespace platform::mci
