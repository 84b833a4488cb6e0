#pragma once
// The sound of a CD as the CD player and the reader's preview play it: a source of the
// disc's samples (GStreamer's CD source on a drive, or the samples of a disc image) in
// a pipeline into the sound output.
#include "platform/cdimage/DiscImage.h"

#include <QString>

typedef struct _GstElement GstElement;

namespace platform::mci {

// GStreamer's CD source on the drive at one of its audio tracks: it counts the audio
// tracks only, so on a disc that starts with a data track its track 1 is the disc's 2.
GstElement* makeCdSource(const QString& device, int audioTrack);

// A source of the image's sectors from `from` up to `end`, 44.1 kHz 16-bit stereo, timed
// from 0 at `from`; fed on the streaming thread and ended by end-of-stream after the
// last sector. A read that fails ends it with an error message.
GstElement* makeImageSource(const cdimage::DiscImage& image, long long from, long long end);

// A new pipeline that plays the source (taken over) into the sound output: the one the
// environment names for the media layer (tests use a fake sink), else the system's.
// nullptr when it cannot be built.
GstElement* makeCdSoundPipeline(GstElement* source);

}  // namespace platform::mci
