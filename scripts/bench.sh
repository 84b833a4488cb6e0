#!/usr/bin/env bash
# Sets up, builds the suite and its benchmarks without sanitizers (Release), runs every
# benchmark several times and prints one table of min / median figures.
# BUILD_DIR names the build folder (default: build-release); BENCH_ITERATIONS the runs of
# each benchmark (default: 5). The playback benchmark plays in real time (about 70 s a run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export BUILD_DIR=${BUILD_DIR:-build-release}
bash scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DDOVOZAD_SANITIZE=OFF -DDOVOZAD_TESTS=OFF -DDOVOZAD_BENCHMARKS=ON
iterations=${BENCH_ITERATIONS:-5}
bin=$BUILD_DIR/bin
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
for b in player_playback codec_ratio playlist_io startup; do
  echo "== $b ($iterations runs)"
  # Each benchmark prints its runs as it goes and its results as ROW lines.
  "$bin/$b" --iterations "$iterations" 2> >(grep -v -e "does not support" -e XDG_RUNTIME_DIR >&2) | tee -a "$rows" |
    grep -v '^ROW|'
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| task | the suite (median) | reference | ratio (min / median) | target | |"
echo "|---|---|---|---|---|---|"
grep '^ROW|' "$rows" | sed -e 's/^ROW//' -e 's/|/ | /g' -e 's/^ //' -e 's/$/ |/' -e 's/  */ /g'
if grep '^ROW|' "$rows" | grep -q '|MISSED$'; then
  echo "some targets were missed"
  exit 1
fi
