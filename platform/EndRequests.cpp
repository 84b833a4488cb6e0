/*
 * Carries a signal out of its handler into Qt's event loop through a socket pair. The signal
 * handler writes one byte to g_wakeFd; the notifier on the other end then drains the socket and
 * calls the shared handler. The session's end calls that same handler directly.
 */
#include "platform/EndRequests.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <memory>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

namespace platform {

namespace {

int g_wakeFd = -1;

// Only an async-signal-safe write: the handler itself runs on the user-interface thread.
void onSignal(int sig) {
  // The write may change errno, which the interrupted code may be about to test.
  const int saved = errno;
  const unsigned char b = static_cast<unsigned char>(sig);
  if (g_wakeFd >= 0) (void)::write(g_wakeFd, &b, 1);
  errno = saved;
}

}  // namespace

void onEndRequest(std::function<void()> handler) {
  auto shared = std::make_shared<std::function<void()>>(std::move(handler));
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) == 0) {
    g_wakeFd = fds[1];
    auto* notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [shared, fd = fds[0]] {
      unsigned char b[16];
      // Reads until the non-blocking socket is empty, so signals that arrive close together can
      // share one call.
      while (::read(fd, b, sizeof b) > 0) {
      }
      (*shared)();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
  }
#ifndef QT_NO_SESSIONMANAGER
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, [shared](QSessionManager&) { (*shared)(); });
#endif
}

}  // namespace platform
