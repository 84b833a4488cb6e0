#!/usr/bin/env bash
# Sets up, builds and starts the suite. Without a display it starts inside a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DDOVOZAD_TESTS=OFF -DDOVOZAD_BENCHMARKS=OFF
exe="${BUILD_DIR:-build}/bin/ravidi"
# The windows place and shape themselves, which Wayland allows no client: use XWayland.
if [ -n "${WAYLAND_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=xcb
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" "$@"
fi
exec "$exe" "$@"
