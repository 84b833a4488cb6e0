/*
 * Starts GStreamer on first need and builds replacement sinks from environment text.
 */
#include "platform/media/GstSupport.h"

#include <QByteArray>
#include <QtGlobal>
#include <mutex>

namespace platform {

bool gstReady() {
  static std::once_flag once;
  static bool ok = false;
  // Concurrent first callers wait here for the one attempt; a failure is remembered and not
  // retried.
  std::call_once(once, [] { ok = gst_init_check(nullptr, nullptr, nullptr); });
  return ok;
}

GstElement* gstSinkFromEnvironment(const char* variable) {
  const QByteArray desc = qgetenv(variable).trimmed();
  if (desc.isEmpty() || !gstReady()) return nullptr;
  GError* err = nullptr;
  GstElement* e = gst_parse_bin_from_description(desc.constData(), TRUE, &err);
  // Parsing can report an error yet still return an element.
  if (err) {
    g_error_free(err);
    if (e) gst_object_unref(e);
    return nullptr;
  }
  return e;
}

}  // namespace platform
