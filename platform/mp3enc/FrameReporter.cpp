#include "platform/mp3enc/FrameReporter.h"

#include <QMetaObject>

namespace platform::mp3enc {

FrameReporter::FrameReporter(QObject* context, std::function<void(std::int32_t)> onFrame,
                             std::function<void()> onEnded)
    : context_(context), onFrame_(std::move(onFrame)), onEnded_(std::move(onEnded)) {}

void FrameReporter::frameDone(std::int32_t frame) {
  latest_.store(frame);
  if (!pending_.exchange(true)) QMetaObject::invokeMethod(context_, [this] { deliver(); }, Qt::QueuedConnection);
}

void FrameReporter::threadEnded() {
  QMetaObject::invokeMethod(
      context_,
      [this] {
        // A frame the worker finished after the last delivery still comes first.
        if (pending_.load()) deliver();
        onEnded_();
      },
      Qt::QueuedConnection);
}

void FrameReporter::deliver() {
  pending_.store(false);
  const std::int32_t frame = latest_.load();
  if (frame == lastReported_) return;
  lastReported_ = frame;
  onFrame_(frame);
}

}  // namespace platform::mp3enc
