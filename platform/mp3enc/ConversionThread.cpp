#include "platform/mp3enc/ConversionThread.h"

#include <set>

namespace platform::mp3enc {

namespace {
// The threads with a job under way; touched on the user-interface thread only. Never
// destroyed: a converter that outlives the statics still takes itself out.
std::set<ConversionThread*>& running() {
  static auto* all = new std::set<ConversionThread*>;
  return *all;
}
}  // namespace

ConversionThread::ConversionThread(QObject* context, std::function<void(std::int32_t)> onFrame,
                                   std::function<void()> onEnded)
    : reporter_(context, std::move(onFrame), std::move(onEnded)) {}

ConversionThread::~ConversionThread() { finish(); }

bool ConversionThread::createOutput(const QString& target) {
  auto out = std::make_unique<AtomicFile>(target);
  if (!out->open(QIODevice::WriteOnly)) return false;
  out_ = std::move(out);
  failed_ = false;
  return true;
}

void ConversionThread::start(std::function<bool()> job, std::function<void()> requestStop) {
  reporter_.restart();
  cancelled_ = false;
  requestStop_ = std::move(requestStop);
  running().insert(this);
  worker_ = std::thread([this, job = std::move(job)] {
    bool ok = job();
    // The output replaces the target only when every byte of it is on the disk.
    if (ok && !cancelled_) ok = out_->commit();
    else out_->cancelWriting();
    failed_ = !ok;
    reporter_.threadEnded();
  });
}

void ConversionThread::finish() {
  if (worker_.joinable()) worker_.join();
  out_.reset();
  running().erase(this);
}

void ConversionThread::cancel() {
  cancelled_ = true;
  if (requestStop_) requestStop_();
  finish();
}

void cancelRunningConversions() {
  const std::set<ConversionThread*> now = running();
  for (ConversionThread* t : now) t->cancel();
}

}  // namespace platform::mp3enc
