#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, fuzzes every reader
# of outside files for a short while, then runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export BUILD_DIR=${BUILD_DIR:-build-test}
bash scripts/build.sh -DDOVOZAD_SANITIZE=ON -DDOVOZAD_BENCHMARKS=ON
export QT_QPA_PLATFORM=offscreen
# Full stacks on allocation, so leak suppressions can name the place precisely.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A short run of every fuzz target (clang, in its own build folder), all at once.
bash scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
