#!/usr/bin/env bash
# Folds what a run of fuzz/run.sh found into the stored corpora, merged and
# minimised: every input that adds coverage, none that adds nothing.
#
#   bash fuzz/merge.sh [BUILD_DIR]      (default build/fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build/fuzz}")
for t in $(ls fuzz/corpus); do
  grown="$build/fuzz-out/$t/corpus"
  [ -d "$grown" ] || continue
  merged=$(mktemp -d)
  "$build/fuzz/fuzz_$t" -merge=1 -timeout=20 "$merged" "$(realpath fuzz/corpus/"$t")" "$grown" >/dev/null 2>&1
  rm -rf fuzz/corpus/"$t"
  mkdir -p fuzz/corpus/"$t"
  cp "$merged"/* fuzz/corpus/"$t"/
  rm -rf "$merged"
  echo "$t: $(ls fuzz/corpus/"$t" | wc -l) inputs, $(du -sk fuzz/corpus/"$t" | cut -f1) KiB"
done
