#!/usr/bin/env bash
# Screenshots of every window of the suite: starts it under a virtual X server with a
# fresh program folder and simulated drives, opens each window in turn and saves one PNG
# per window in a new folder, whose name it prints last. Not part of the tests.
# BUILD_DIR names the build (default: build); it is built first.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  bash scripts/build.sh -DDOVOZAD_BENCHMARKS=OFF
fi
cmake --build "$build" --target dovozad_screens >/dev/null
out="$(mktemp -d "${TMPDIR:-/tmp}/dovozad-screens.XXXXXX")"
# The shots are of the X server's own drawing, not of the offscreen platform.
unset QT_QPA_PLATFORM
# A sanitizer build: Qt's X11 code reads strings in ways the strict checks and the leak
# report flag, which are not this program's to mend.
export ASAN_OPTIONS=detect_leaks=0:strict_string_checks=0
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/dovozad_screens" "$out"
ls -1 "$out"
