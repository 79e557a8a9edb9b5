#!/usr/bin/env bash
# Folds what a run of fuzz/run.sh found into the stored corpora, merged and
# minimised: every input that adds coverage, none that adds nothing.
#
#   bash fuzz/merge.sh [BUILD_DIR]      (default build/fuzz)
# FUZZ_OUT and FUZZ_TARGETS as for run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build/fuzz}")
out=${FUZZ_OUT:-$build/fuzz-out}
for t in ${FUZZ_TARGETS:-$(ls fuzz/corpus)}; do
  grown="$out/$t/corpus"
  [ -d "$grown" ] || continue
  merged=$(mktemp -d)
  "$build/fuzz/fuzz_$t" -merge=1 -timeout=20 "$merged" "$(realpath fuzz/corpus/"$t")" "$grown" >/dev/null 2>&1
  rm -rf fuzz/corpus/"$t"
  mkdir -p fuzz/corpus/"$t"
  cp "$merged"/* fuzz/corpus/"$t"/
  rm -rf "$merged"
  echo "$t: $(ls fuzz/corpus/"$t" | wc -l) inputs, $(cat fuzz/corpus/"$t"/* | wc -c) bytes"
done
