#include "platform/mp3info/StreamScan.h"

namespace platform::mp3info {

StreamScan::StreamScan() = default;

StreamScan::~StreamScan() { cancel(); }

void StreamScan::start(const QString& path, const MpegStream& first, std::function<void(const MpegStream&)> done) {
  cancel();
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  cancelled_ = cancelled;
  worker_ = std::thread([this, path, first, cancelled, done = std::move(done)]() mutable {
    std::optional<MpegStream> s = measureMpegStream(path, first, cancelled.get());
    if (!s || *cancelled) return;
    // The flag is looked at again on the receiving thread: a cancel there after the post
    // must still drop the result.
    QMetaObject::invokeMethod(
        &context_,
        [cancelled, done = std::move(done), s = *s] {
          if (*cancelled) return;
          *cancelled = true;  // delivered: no longer pending
          done(s);
        },
        Qt::QueuedConnection);
  });
}

void StreamScan::cancel() {
  if (cancelled_) *cancelled_ = true;
  // The walk looks at the flag before every read, so this waits for one read at most.
  if (worker_.joinable()) worker_.join();
}

}  // namespace platform::mp3info
