/*
 * Turns GStreamer's asynchronous state changes into blocking calls for the players. Control goes
 * down through setState and the seeks, which wait for the pipeline; end-of-stream and errors come
 * back through busMessage, which runs on the posting thread and only queues a call. The handlers
 * therefore run only while the Qt event loop does.
 */
#include "platform/mci/GstPipe.h"

#include <QCoreApplication>
#include <algorithm>

namespace platform::mci {

GstPipe::GstPipe(GstElement* pipeline) : pipeline_(pipeline), handlers_(std::make_shared<Handlers>()) {
  // A new element's floating reference becomes ours, which the destructor gives back.
  gst_object_ref_sink(pipeline_);
  bus_ = gst_element_get_bus(pipeline_);
  // Every message is handled here, so none piles up on the bus.
  gst_bus_set_sync_handler(bus_, &GstPipe::busMessage, this, nullptr);
}

GstPipe::~GstPipe() {
  // Stopping joins the streaming threads; after that no message can arrive.
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  // The handler holds a bare pointer to this pipe, and the bus may outlive it if others hold a
  // reference.
  gst_bus_set_sync_handler(bus_, nullptr, nullptr, nullptr);
  gst_object_unref(bus_);
  gst_object_unref(pipeline_);
}

GstBusSyncReply GstPipe::busMessage(GstBus*, GstMessage* message, gpointer self) {
  auto* pipe = static_cast<GstPipe*>(self);
  const GstMessageType type = GST_MESSAGE_TYPE(message);
  if (type == GST_MESSAGE_EOS || type == GST_MESSAGE_ERROR) {
    const bool eos = type == GST_MESSAGE_EOS;
    // Only the weak pointer is queued, not the pipe, which may be gone by then.
    std::weak_ptr<Handlers> weak = pipe->handlers_;
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(
          app,
          [weak, eos] {
            const std::shared_ptr<Handlers> h = weak.lock();
            if (!h) return;
            // A copy, so the pipe may be destroyed while it runs.
            const std::function<void()> f = eos ? h->endOfStream : h->error;
            if (f) f();
          },
          Qt::QueuedConnection);
  }
  return GST_BUS_DROP;
}

bool GstPipe::setState(GstState state) {
  const GstStateChangeReturn r = gst_element_set_state(pipeline_, state);
  if (r == GST_STATE_CHANGE_FAILURE) return false;
  // Only an ASYNC change needs waiting for; at a timeout the wait below returns ASYNC again, hence
  // false.
  if (r != GST_STATE_CHANGE_ASYNC) return true;
  return gst_element_get_state(pipeline_, nullptr, nullptr, kSettleWait) == GST_STATE_CHANGE_SUCCESS;
}

qint64 GstPipe::positionMs() const {
  gint64 pos = 0;
  if (!gst_element_query_position(pipeline_, GST_FORMAT_TIME, &pos) || pos < 0) return -1;
  // Rounds down: 1,999,999 ns is 1 ms.
  return pos / GST_MSECOND;
}

qint64 GstPipe::durationMs() const {
  gint64 d = 0;
  if (!gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &d) || d < 0) return -1;
  return d / GST_MSECOND;
}

bool GstPipe::seekMs(qint64 ms) { return seekNs(std::max<qint64>(0, ms) * GST_MSECOND); }

bool GstPipe::seekNs(gint64 ns) {
  const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
  if (!gst_element_seek_simple(pipeline_, GST_FORMAT_TIME, flags, std::max<gint64>(0, ns))) return false;
  return gst_element_get_state(pipeline_, nullptr, nullptr, kSettleWait) != GST_STATE_CHANGE_FAILURE;
}

}  // namespace platform::mci
