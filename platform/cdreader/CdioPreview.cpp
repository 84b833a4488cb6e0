// The preview of the CD reader: a track played through GStreamer's CD source into the
// sound output.
#include "platform/cdreader/CdioReader.h"
#include "platform/media/GstSupport.h"

#include <QFile>
#include <gst/gst.h>

namespace platform::cdreader {

namespace {

// The sound output of the preview: the one the environment names for the media layer
// (tests use a fake sink), else the system's.
GstElement* previewSink() {
  if (GstElement* e = gstSinkFromEnvironment(kAudioSinkVariable)) return e;
  return gst_element_factory_make("autoaudiosink", nullptr);
}

}  // namespace

void CdioReader::Play(std::int16_t n, std::int32_t, std::int32_t) {
  StopPlaying();
  const Track* t = track(n);
  if (!t || !t->audio || !gstReady()) return;
  GstElement* pipeline = gst_pipeline_new("preview");
  GstElement* src = gst_element_factory_make("cdiocddasrc", nullptr);
  GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
  GstElement* resample = gst_element_factory_make("audioresample", nullptr);
  GstElement* sink = previewSink();
  if (!pipeline || !src || !convert || !resample || !sink) {
    for (GstElement* e : {pipeline, src, convert, resample, sink})
      if (e) gst_object_unref(e);
    return;
  }
  g_object_set(src, "device", QFile::encodeName(selected()->device).constData(), "track", guint(t->number), nullptr);
  gst_bin_add_many(GST_BIN(pipeline), src, convert, resample, sink, nullptr);
  if (!gst_element_link_many(src, convert, resample, sink, nullptr) ||
      gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return;
  }
  preview_ = pipeline;
}

void CdioReader::StopPlaying() {
  if (!preview_) return;
  gst_element_set_state(preview_, GST_STATE_NULL);
  gst_object_unref(preview_);
  preview_ = nullptr;
}

}  // namespace platform::cdreader
