#include "platform/mci/CdAudio.h"

#include "platform/mci/CommandStrings.h"

namespace platform::mci {

namespace {

std::unique_ptr<CdAudioBackend>& installed() {
  static std::unique_ptr<CdAudioBackend> backend;
  return backend;
}

}  // namespace

CdAudioBackend& cdAudioBackend() {
  if (!installed()) installed() = makeCdioBackend();
  return *installed();
}

void setCdAudioBackend(std::unique_ptr<CdAudioBackend> backend) {
  // The open devices may belong to the old backend, so they go first.
  commandStrings().closeAll();
  installed() = std::move(backend);
}

int trackIndexAt(const std::vector<DiscTrack>& tracks, int sector) {
  if (tracks.empty()) return -1;
  for (int i = int(tracks.size()) - 1; i > 0; --i)
    if (sector >= tracks[std::size_t(i)].start) return i;
  return 0;
}

}  // namespace platform::mci
