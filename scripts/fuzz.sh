#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) in their own folder and runs each for a while, all at once.
#
#   bash scripts/fuzz.sh            # 20 seconds each, as the test command does
#   bash scripts/fuzz.sh 600        # ten minutes each
#   bash scripts/fuzz.sh 600 skin_load m3u
#
# New inputs go to $FUZZ_WORK/<target>/corpus (the committed seeds stay as they are);
# a finding is saved there as crash-*, leak-*, timeout-* or oom-*, and the script fails.
# Keep a finding's reproducer under fuzz/regression/<target>/ once it is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
build=${FUZZ_BUILD_DIR:-build-fuzz}
work=${FUZZ_WORK:-$build/fuzz-work}
jobs=${FUZZ_JOBS:-$(nproc)}

if [ "${FUZZ_SKIP_BUILD:-0}" != 1 ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DDOVOZAD_FUZZ=ON -DDOVOZAD_TESTS=OFF -DDOVOZAD_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
  cmake --build "$build" -j"$jobs"
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do n=$(basename "$f" .cpp); targets+=("${n#fuzz_}"); done
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${FUZZ_ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=1}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus"
  inputs=("$work/$t/corpus" "fuzz/corpus/$t")
  [ -d "fuzz/regression/$t" ] && inputs+=("fuzz/regression/$t")
  # One process per target; -timeout and -rss_limit_mb turn a hang or a runaway
  # allocation into a finding.
  "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$work/$t/" "${inputs[@]}" >"$work/$t/log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then status=ok; else status=FINDING; failed=1; fi
  stats=$(grep -E '^stat::(number_of_executed_units|new_units_added)' "$work/$t/log" | awk '{printf "%s ", $2}')
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$work/$t/log" | tail -1)
  printf '%-12s %-8s execs/new: %s %s\n' "$t" "$status" "$stats" "$cov"
  [ "$status" = ok ] || tail -40 "$work/$t/log"
done
exit $failed
