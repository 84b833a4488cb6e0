#!/usr/bin/env bash
# The suite as installed: `cmake --install` into a staging prefix, then
#   program  the installed ravidi starts from <prefix>/bin (offscreen, then on an X server,
#            driven by keyboard), reads the files beside it, loads the bar from its own
#            folder and writes only into the per-user folders;
#   library  programs built against the staged Dovivur through find_package and through
#            pkg-config load the bar, fill it and receive its clicks.
#
#   install_test.sh program|library <build folder> <source folder> <sanitize ON|OFF>
set -euo pipefail
what=$1 build=$2 source=$3 sanitize=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/dovozad-install.XXXXXX")
pid= xvfb=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }
program=$prefix/lib/dovozad

listing() { (cd "$prefix" && find . -printf '%y %m %p %l\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

case $what in
program)
  [ "$(readlink "$prefix/bin/ravidi")" = ../lib/dovozad/ravidi ] || fail "bin/ravidi is not a relative link"
  for f in ravidi dovozad.installed libDovivur.so TIPOFDAY.TXT Links.TXT dovozad.html default.skin compact.skin \
    default-face.png default-parts.png compact-face.png compact-parts.png; do
    [ -e "$program/$f" ] || fail "$f is not in the program's folder"
  done
  for f in share/applications/dovozad.desktop share/icons/hicolor/scalable/apps/dovozad.svg \
    share/man/man1/ravidi.1.gz share/doc/dovozad/copyright include/dovivur/Dovivur.h; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
  done
  desktop-file-validate "$prefix/share/applications/dovozad.desktop" || fail "the desktop entry"
  # The theme's fallback size is there, and every picture has the size of its folder.
  [ -f "$prefix/share/icons/hicolor/48x48/apps/dovozad.png" ] || fail "no 48x48 icon"
  for png in "$prefix"/share/icons/hicolor/*/apps/dovozad.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    file -b "$png" | grep -q "^PNG image data, ${size/x/ x }," || fail "$png is $(file -b "$png")"
  done
  exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/dovozad.desktop")
  [ "$exec_line" = ravidi ] || fail "the desktop entry starts $exec_line"
  gzip -dc "$prefix/share/man/man1/ravidi.1.gz" | grep -q '^\.TH RAVIDI 1' || fail "the manual page"

  # A user whose own folders are all under the work folder; the prefix stays writable, as a
  # staging prefix is. The desktop's opener only notes what it is asked to open.
  home=$work/home data=$work/data config=$work/config
  mkdir -p "$home" "$data/dovozad" "$config" "$work/bin"
  printf '[Settings]\r\nUserName=Ann\r\nCompany=Acme\r\n' >"$data/dovozad/dovozad.INI"
  printf '#!/bin/sh\necho "$@" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
  chmod +x "$work/bin/xdg-open"
  before=$(listing)
  # Where the system lets no process trace another, only the prefix's listing tells what
  # the program wrote, and the files it read go unchecked.
  tracer=(strace -f -qq -o "$work/trace"
    -e trace=openat,open,creat,rename,renameat,renameat2,mkdir,mkdirat,unlink,unlinkat,link,linkat,symlink,symlinkat)
  if ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "install test: this system lets no process trace another; the files read are not checked"
    tracer=()
  fi
  # The program started from <prefix>/bin as a user would, traced; leak checks stop the world
  # by ptrace, which strace holds already.
  start_installed() { # platform
    : >"$work/trace"
    (cd "$work" && exec env -u DOVOZAD_HOME HOME="$home" XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$config" \
      PATH="$work/bin:$PATH" QT_QPA_PLATFORM="$1" DOVOZAD_AUDIO_SINK="fakesink sync=true" \
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:strict_string_checks=0" \
      "${tracer[@]}" "$prefix/bin/ravidi") >"$work/out" 2>&1 &
    pid=$!
  }
  opened() { [ ${#tracer[@]} -eq 0 ] || grep -q "\"$1\", O_RDONLY[^\"]* = [0-9]" "$work/trace"; }
  await() { # what, check...
    local what=$1
    shift
    for _ in $(seq 1 150); do
      "$@" && return 0
      [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    cat "$work/out"
    fail "$what"
  }
  end_installed() { # The use time is written on SIGTERM, to the program, not its tracer.
    if [ ${#tracer[@]} -eq 0 ]; then kill -TERM "$pid"; else kill -TERM "$(pgrep -P "$pid")"; fi
    local status=0
    wait "$pid" || status=$?
    pid=
    [ $status -eq 0 ] || { cat "$work/out"; fail "ravidi ended with $status"; }
    # Nothing opened for writing, made, renamed or removed under the prefix.
    if grep -E "\"$prefix[^\"]*\", [^)]*O_(WRONLY|RDWR|CREAT)|(mkdir[a-z]*|creat|rename[a-z0-9]*|unlink[a-z]*|link[a-z]*|symlink[a-z]*)\(.*\"$prefix" \
      "$work/trace"; then
      fail "the program wrote under the prefix"
    fi
  }

  # Offscreen: the tip of the day comes once the splash has run.
  start_installed offscreen
  await "the tips beside the program were not read" opened "$program/TIPOFDAY.TXT"
  opened "$program/libDovivur.so" || fail "the bar was not loaded from the program's folder"
  # Untraced, only time tells that the splash is over.
  if [ ${#tracer[@]} -eq 0 ]; then sleep 5; else sleep 1; fi
  end_installed
  grep -q "^#00:00:0[0-9]#" "$data/dovozad/usage.dat" || fail "no use time in the per-user data folder"

  # On an X server, by keyboard: the help file, then the player with its default skin.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  await "no X server" test -s "$work/display"
  export DISPLAY=:$(cat "$work/display")
  start_installed xcb
  await "the tips beside the program were not read" opened "$program/TIPOFDAY.TXT"
  main=$(timeout 60 xdotool search --sync --onlyvisible --name '^Dovozad Standard 2\.4\.0$' | head -1)
  [ -n "$main" ] || fail "no main window"
  xdotool windowfocus --sync "$main" key ctrl+h
  await "the help file was not opened" grep -qsx "file://$program/dovozad.html" "$work/opened"
  xdotool windowfocus --sync "$main" key ctrl+p
  timeout 60 xdotool search --sync --onlyvisible --name '^Redaze 2\.4\.0$' >/dev/null || fail "no player window"
  await "the player's skin was not read" opened "$program/default-parts.png"
  opened "$program/default.skin" && opened "$program/default-face.png" || fail "the default skin was not read whole"
  end_installed
  [ "$before" = "$(listing)" ] || { diff <(echo "$before") <(listing) || true; fail "the prefix changed"; }
  ;;

library)
  flags=()
  # A sanitizer build's library needs its runtime in the host as well.
  [ "$sanitize" = ON ] && flags=(-fsanitize=address,undefined -fno-omit-frame-pointer)
  export QT_QPA_PLATFORM=offscreen
  expected="2 pages, 3 items
item 2 of page 2
page 1 after page 0"
  # Through the CMake package.
  cmake -S "$source/tests/install/host" -B "$work/host-cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_FLAGS="${flags[*]}" >"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; fail "find_package(Dovivur)"; }
  cmake --build "$work/host-cmake" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "building with CMake"; }
  got=$("$work/host-cmake/host" 2>"$work/err") || { cat "$work/err"; fail "the CMake host"; }
  [ "$got" = "$expected" ] || fail "the CMake host printed: $got"
  # Through pkg-config, with nothing of the source tree on the compiler's paths.
  export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
  [ "$(pkg-config --modversion dovivur)" = "$(sed -n 's/^Version: //p' "$prefix/lib/pkgconfig/dovivur.pc")" ] ||
    fail "pkg-config"
  read -r -a pc_flags <<<"$(pkg-config --cflags --libs dovivur)"
  c++ -std=c++20 -fPIC "${flags[@]}" "$source/tests/install/host/host.cpp" -o "$work/host-pc" "${pc_flags[@]}" \
    -Wl,-rpath,"$(pkg-config --variable=libdir dovivur)" 2>"$work/err" || { cat "$work/err"; fail "building with pkg-config"; }
  got=$("$work/host-pc" 2>"$work/err") || { cat "$work/err"; fail "the pkg-config host"; }
  [ "$got" = "$expected" ] || fail "the pkg-config host printed: $got"
  ;;
*) fail "unknown check $what" ;;
esac
echo "ok: $what"
