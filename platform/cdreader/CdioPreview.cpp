// The preview of the CD reader: a track played into the sound output, from a drive
// through GStreamer's CD source and from a disc image through its own samples.
#include "platform/CdDevices.h"
#include "platform/cdimage/DiscImage.h"
#include "platform/cdreader/CdioReader.h"
#include "platform/mci/CdSound.h"
#include "platform/media/GstSupport.h"

#include <gst/gst.h>

#include <algorithm>

namespace platform::cdreader {

void CdioReader::Play(std::int16_t n, std::int32_t, std::int32_t) {
  StopPlaying();
  const Track* t = track(n);
  if (!t || !t->audio || !gstReady()) return;
  const QString device = selected()->device;
  GstElement* source = nullptr;
  if (isDiscImage(device)) {
    // Opened afresh: the image reader never waits on a file, and a preview that cannot
    // be played is silent (the rip says what is wrong).
    QString error;
    const std::optional<cdimage::DiscImage> image = cdimage::DiscImage::open(device, &error);
    const cdimage::ImageTrack* it = image ? image->track(t->number) : nullptr;
    if (!it || !it->audio) return;
    source = mci::makeImageSource(*image, it->start, it->start + it->sectors);
  } else {
    // The CD source counts the audio tracks only.
    const auto audioTrack =
        std::count_if(toc_.begin(), toc_.end(), [n](const Track& u) { return u.audio && u.number <= n; });
    source = mci::makeCdSource(device, int(audioTrack));
  }
  GstElement* pipeline = mci::makeCdSoundPipeline(source);
  if (!pipeline) return;
  gst_object_ref_sink(pipeline);
  if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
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
