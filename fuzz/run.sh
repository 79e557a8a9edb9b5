#!/usr/bin/env bash
# Runs every fuzz target for the given number of seconds, at most JOBS at
# once (default 8), each on a copy of its stored corpus, and prints a table:
# target, runs, coverage (libFuzzer's edge count), crashes.
#
#   bash fuzz/run.sh [SECONDS] [BUILD_DIR]      (defaults: 60, build/fuzz)
#
# FUZZ_WORKERS=N runs N fuzzing processes per target (libFuzzer -fork=N),
# so a long run spends N CPU-seconds per second. Findings and the grown
# corpora are kept under <BUILD_DIR>/fuzz-out/<target>/; bash fuzz/merge.sh
# folds a grown corpus back into fuzz/corpus/ minimised.
# FUZZ_TARGETS="a b" limits the run to those targets; FUZZ_OUT=DIR keeps the
# findings in DIR instead.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=$(realpath -m "${2:-build/fuzz}")
jobs=${JOBS:-8}
workers=${FUZZ_WORKERS:-1}
out=${FUZZ_OUT:-$build/fuzz-out}
targets=${FUZZ_TARGETS:-$(ls fuzz/corpus)}

run_one() {
  local t=$1 dir="$out/$1"
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  cp fuzz/corpus/"$t"/* "$dir/corpus/" 2>/dev/null
  local fork=()
  [ "$workers" -gt 1 ] && fork=(-fork="$workers" -ignore_crashes=1)
  # Absolute paths throughout: the loader targets run in a directory of
  # their own.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/fuzz_$t" "${fork[@]}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "$dir/corpus" >"$dir/log" 2>&1
  echo $? >"$dir/status"
}

for t in $targets; do
  [ -x "$build/fuzz/fuzz_$t" ] || { echo "no target $build/fuzz/fuzz_$t (build the fuzz configuration first)" >&2; exit 2; }
done
running=0
for t in $targets; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
printf '%-20s %12s %10s %8s\n' target runs coverage crashes
for t in $targets; do
  dir="$out/$t"
  # -fork prints "stat::number_of_executed_units" per job; a plain run its own.
  runs=$(grep -ho 'stat::number_of_executed_units: *[0-9]*' "$dir/log" | awk '{s+=$2} END {print s+0}')
  [ "$runs" -eq 0 ] && runs=$(grep -o '#[0-9]*' "$dir/log" | tail -1 | tr -d '#')
  cov=$(grep -o 'cov: [0-9]*' "$dir/log" | awk '{print $2}' | sort -n | tail -1)
  crashes=$(ls "$dir/artifacts" 2>/dev/null | grep -c -E '^(crash|leak|timeout|oom)-')
  status=$(cat "$dir/status")
  [ "$workers" -gt 1 ] || [ "$status" -eq 0 ] || [ "$crashes" -gt 0 ] || crashes="exit $status"
  printf '%-20s %12s %10s %8s\n' "$t" "${runs:-0}" "${cov:-0}" "$crashes"
  [ "$crashes" != 0 ] && failed=1
done
exit $failed
