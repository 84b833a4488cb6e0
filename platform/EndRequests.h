#pragma once
// Requests from outside to end the program in order: SIGTERM, SIGINT and SIGHUP (a
// logout, a shutdown, a service manager, Ctrl+C in a terminal) and the desktop session's
// end. Each is handed to the user-interface thread, which runs the handler there.
#include <functional>

namespace platform {

// Installs the signal handlers and the session hook; call once, after the application
// object exists.
void onEndRequest(std::function<void()> handler);

}  // namespace platform
