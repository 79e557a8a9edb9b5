#!/usr/bin/env bash
# The fuzz smoke of the test script: builds the fuzz configuration (clang,
# libFuzzer, ASan + UBSan) and runs every target, all at once, on its stored
# corpus and then for a few seconds of new inputs (kept outside the
# corpus). Fails when any target finds a crash, a leak or a broken property.
#
#   bash fuzz/smoke.sh [BUILD_DIR]      (default build/fuzz)
# FUZZ_SMOKE_SECONDS sets the seconds of new inputs per target (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build/fuzz}")
seconds=${FUZZ_SMOKE_SECONDS:-20}
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DZT_BUILD_FUZZ=ON -DZT_BUILD_BENCH=OFF -DZT_BUILD_TESTS=OFF \
  -DCMAKE_PROJECT_INCLUDE="$PWD/fuzz/instrument.cmake" >/dev/null
targets=$(ls fuzz/corpus)
cmake --build "$build" -j "$jobs" --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
out="$build/fuzz-smoke"
rm -rf "$out"
echo "fuzzing $(echo $targets | wc -w) targets at once: each its stored corpus, then ${seconds} s of new inputs"
for t in $targets; do
  (
    dir="$out/$t"
    mkdir -p "$dir/new" "$dir/artifacts"
    corpus=$(realpath "fuzz/corpus/$t")
    binary="$build/fuzz/fuzz_$t"
    # Absolute paths: the loader targets run in a directory of their own.
    "$binary" -runs=0 -timeout=20 -artifact_prefix="$dir/artifacts/" "$corpus" >"$dir/replay.log" 2>&1 &&
      "$binary" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -artifact_prefix="$dir/artifacts/" \
        "$dir/new" "$corpus" >"$dir/fuzz.log" 2>&1
    echo $? >"$dir/status"
  ) &
done
wait

failed=0
for t in $targets; do
  status=$(cat "$out/$t/status")
  inputs=$(ls "fuzz/corpus/$t" | wc -l)
  if [ "$status" -eq 0 ]; then
    printf 'fuzz %-16s ok (%d stored inputs, %ss of new ones)\n' "$t" "$inputs" "$seconds"
  else
    printf 'fuzz %-16s FAILED (status %s): see %s\n' "$t" "$status" "$out/$t"
    tail -n 30 "$out/$t"/*.log
    failed=1
  fi
done
exit $failed
