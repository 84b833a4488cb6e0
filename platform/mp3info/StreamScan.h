#pragma once
// Counting the frames of a stream that tells no frame count, on a worker thread: the
// result reaches the thread that made the scan as a queued event, so it may touch
// windows. One scan at a time: a new start or a cancel drops the scan before it, and
// its result, even one already on its way, is never delivered.
#include "platform/mp3info/MpegStream.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace platform::mp3info {

class StreamScan {
 public:
  StreamScan();
  ~StreamScan();  // cancels, and waits for the worker
  StreamScan(const StreamScan&) = delete;
  StreamScan& operator=(const StreamScan&) = delete;

  // Counts the frames of path's stream, read first as first. done runs once with the
  // measured stream, unless the scan is dropped first or the file cannot be read.
  void start(const QString& path, const MpegStream& first, std::function<void(const MpegStream&)> done);
  void cancel();
  // A scan was started and neither delivered nor dropped yet.
  bool pending() const { return cancelled_ && !*cancelled_; }

 private:
  QObject context_;  // lives on the starting thread; the results are posted to it
  std::shared_ptr<std::atomic<bool>> cancelled_;
  std::thread worker_;
};

}  // namespace platform::mp3info
