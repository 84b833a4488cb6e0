#pragma once
// One GStreamer pipeline as the MCI backends use it: state changes that wait until the
// pipeline has settled, time queries and seeks in milliseconds, and its end-of-stream and
// error messages handed to the user-interface thread (never run on a streaming thread).
#include <QObject>
#include <QtGlobal>
#include <gst/gst.h>

#include <functional>
#include <memory>

namespace platform::mci {

class GstPipe {
 public:
  // Takes over the reference of the pipeline (a floating one is sunk).
  explicit GstPipe(GstElement* pipeline);
  ~GstPipe();
  GstPipe(const GstPipe&) = delete;
  GstPipe& operator=(const GstPipe&) = delete;

  GstElement* element() const { return pipeline_; }

  // Sets the state and waits until it is reached; false when it failed or did not settle.
  bool setState(GstState state);
  // -1 when the pipeline cannot tell.
  qint64 positionMs() const;
  qint64 durationMs() const;
  // A flushing, accurate seek that waits until the pipeline has settled again.
  bool seekMs(qint64 ms);
  bool seekNs(gint64 ns);

  // Run on the user-interface thread; the pipe may be destroyed inside them.
  struct Handlers {
    std::function<void()> endOfStream;
    std::function<void()> error;
  };
  Handlers& on() { return *handlers_; }

  // How long a state change or a seek may take before it counts as failed.
  static constexpr GstClockTime kSettleWait = 15 * GST_SECOND;

 private:
  static GstBusSyncReply busMessage(GstBus* bus, GstMessage* message, gpointer self);

  GstElement* pipeline_ = nullptr;
  GstBus* bus_ = nullptr;
  // Messages posted to the user-interface thread hold it weakly: those still queued when
  // the pipe goes find it gone and are dropped.
  std::shared_ptr<Handlers> handlers_;
};

}  // namespace platform::mci
