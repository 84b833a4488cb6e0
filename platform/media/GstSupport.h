#pragma once
// What every GStreamer backend of the suite shares: the one initialisation of the
// library, and the output sinks the environment may name in place of the real ones
// (tests name "fakesink", so nothing needs a sound card or a display).
#include <gst/gst.h>

namespace platform {

// Initialises GStreamer once for the whole program; false when it cannot be used.
bool gstReady();

// An element or small chain from the launch description held in the environment
// variable (for example DOVOZAD_AUDIO_SINK="fakesink sync=false"); nullptr when the
// variable is unset or does not parse. The caller owns the floating reference.
GstElement* gstSinkFromEnvironment(const char* variable);

// The variables that name the audio and the video output.
inline constexpr const char* kAudioSinkVariable = "DOVOZAD_AUDIO_SINK";
inline constexpr const char* kVideoSinkVariable = "DOVOZAD_VIDEO_SINK";

}  // namespace platform
