/*
 * Runs one job at a time in the order createOutput(), start(), finish(). finish() must come before
 * another start(), because assigning to a joinable std::thread terminates the program.
 */
#include "platform/mp3enc/ConversionThread.h"

namespace platform::mp3enc {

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

void ConversionThread::start(std::function<bool()> job) {
  reporter_.restart();
  worker_ = std::thread([this, job = std::move(job)] {
    bool ok = job();
    // The output replaces the target only when every byte of it is on the disk.
    if (ok) ok = out_->commit();
    else out_->cancelWriting();
    // Set before the end is posted, so outputFailed() is settled when onEnded runs.
    failed_ = !ok;
    reporter_.threadEnded();
  });
}

void ConversionThread::finish() {
  // The join comes first because the job uses the output until it returns.
  if (worker_.joinable()) worker_.join();
  out_.reset();
}

}  // namespace platform::mp3enc
