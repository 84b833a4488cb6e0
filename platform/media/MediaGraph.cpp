/*
 * Graphs enter the device's list of raw pointers on construction and leave it on destruction, so
 * setVolume reaches only existing graphs.
 */
#include "platform/media/MediaGraph.h"

#include <algorithm>

namespace platform {

void WaveOutDevice::setVolume(std::uint32_t word) {
  volume_ = word;
  for (MediaGraph* g : graphs_) g->applyVolume(leftOf(word), rightOf(word));
}

void WaveOutDevice::attach(MediaGraph* g) { graphs_.push_back(g); }

// Erasing the tail left by remove really shortens the list.
void WaveOutDevice::detach(MediaGraph* g) { graphs_.erase(std::remove(graphs_.begin(), graphs_.end(), g), graphs_.end()); }

MediaGraph::MediaGraph(std::shared_ptr<WaveOutDevice> device) : device_(std::move(device)) {
  device_->attach(this);
}

MediaGraph::~MediaGraph() { device_->detach(this); }

}  // namespace platform
