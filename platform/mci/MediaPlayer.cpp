/*
 * Keeps one process-wide player factory: the first request with none installed builds the
 * GStreamer one, and installing null brings that back at the next request.
 */
#include "platform/mci/MediaPlayer.h"

namespace platform::mci {

namespace {

std::unique_ptr<MediaPlayerFactory>& installed() {
  static std::unique_ptr<MediaPlayerFactory> factory;
  return factory;
}

}  // namespace

MediaPlayerFactory& mediaPlayers() {
  if (!installed()) installed() = makeGstMediaPlayers();
  return *installed();
}

void setMediaPlayerFactory(std::unique_ptr<MediaPlayerFactory> factory) { installed() = std::move(factory); }

}  // namespace platform::mci
