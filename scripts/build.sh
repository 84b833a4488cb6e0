#!/usr/bin/env bash
# Configures and builds the suite. BUILD_DIR names the build folder (default: build);
# further arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja "$@"
cmake --build "$build_dir" -j"$(nproc)"
