#include "platform/mp3enc/FrameReporter.h"

#include <QMetaObject>

namespace platform::mp3enc {

FrameReporter::FrameReporter(QObject* context, std::function<void(std::int32_t)> onFrame,
                             std::function<void()> onEnded, std::chrono::milliseconds interval)
    : context_(context), onFrame_(std::move(onFrame)), onEnded_(std::move(onEnded)), interval_(interval) {}

void FrameReporter::restart() {
  lastReported_ = -1;
  latest_.store(-1);
  // The first frame of a job is shown at once.
  posted_ = false;
  held_ = false;
}

void FrameReporter::frameDone(std::int32_t frame) {
  latest_.store(frame);
  if (posted_ && std::chrono::steady_clock::now() - lastPost_ < interval_) {
    held_ = true;
    return;
  }
  post();
}

void FrameReporter::flush() {
  if (held_) post();
}

void FrameReporter::post() {
  held_ = false;
  posted_ = true;
  lastPost_ = std::chrono::steady_clock::now();
  // One report waiting is enough: it carries whatever frame is latest when it runs.
  if (!pending_.exchange(true)) QMetaObject::invokeMethod(context_, [this] { deliver(); }, Qt::QueuedConnection);
}

void FrameReporter::threadEnded() {
  QMetaObject::invokeMethod(
      context_,
      [this] {
        // The last frame comes first, whether or not the interval let it through.
        deliver();
        onEnded_();
      },
      Qt::QueuedConnection);
}

void FrameReporter::deliver() {
  pending_.store(false);
  const std::int32_t frame = latest_.load();
  if (frame < 0 || frame == lastReported_) return;
  lastReported_ = frame;
  onFrame_(frame);
}

}  // namespace platform::mp3enc
