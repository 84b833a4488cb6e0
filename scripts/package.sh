#!/usr/bin/env bash
# Sets up, builds a Release build for the prefix /usr (in build-package) with Debian's build
# flags, makes the Debian packages of the suite with CPack (dovozad, libdovivur1,
# libdovivur-dev) and checks them with lintian. BUILD_DIR names the build folder; the
# packages are written there and their names printed last.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build-package}
# Hardening and optimisation as Debian's own packages are built; given on the command line, so
# a build folder made before takes them too. CMake takes no CPPFLAGS: they go with the compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# The change log's date is the last commit's, so a package made again is the same.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git rev-parse --git-dir >/dev/null 2>&1; then
  export SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
flags() { dpkg-buildflags --get "$1"; }
BUILD_DIR=$build bash scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DDOVOZAD_SANITIZE=OFF -DDOVOZAD_TESTS=OFF -DDOVOZAD_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS="$(flags CFLAGS) $(flags CPPFLAGS)" -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(flags LDFLAGS)" "$@"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/*.deb)
lintian --fail-on error "${debs[@]}"
printf '%s\n' "${debs[@]}"
