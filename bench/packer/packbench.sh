#!/usr/bin/env bash
# Times VemPackerWin packing and unpacking a tree of a few thousand files
# (a few hundred MB) against tar doing the same in the same run, prints the
# ratios, and times opening a pack of 100 000 entries and looking entries up.
#
# Usage: bench/packer/packbench.sh [build dir]
#   Without a build dir, a Release build is made in build/packbench.
# Environment: PACKBENCH_FILES (default 3000), PACKBENCH_MB (default 300),
#   PACKBENCH_RUNS (best of, default 3).
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-}
if [[ -z "$build" ]]; then
  build="$repo/build/packbench"
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" --target VemPackerWin packreader_bench -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
fi
build=$(cd "$build" && pwd)
packer="$build/packer/pack/VemPackerWin"
lookup="$build/bench/packer/packreader_bench"
[[ -x "$packer" ]] || { echo "no VemPackerWin in $build" >&2; exit 1; }

files=${PACKBENCH_FILES:-3000}
megabytes=${PACKBENCH_MB:-300}
runs=${PACKBENCH_RUNS:-3}

work=$(mktemp -d "${TMPDIR:-/tmp}/packbench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

echo "making $files files, about $megabytes MB, in $work"
python3 - "$files" "$megabytes" <<'PY'
import os, random, sys
files, megabytes = int(sys.argv[1]), int(sys.argv[2])
random.seed(1)
seed = os.urandom(1 << 22)
average = megabytes * (1 << 20) // files
for i in range(files):
    d = os.path.join("tree", "dir%02d" % (i % 40), "sub%d" % (i % 3))
    os.makedirs(d, exist_ok=True)
    size = random.randint(0, 2 * average)
    start = random.randint(0, len(seed) - 1)
    chunk = (seed[start:] + seed[:start]) * (size // len(seed) + 1)
    with open(os.path.join(d, "file%05d.bin" % i), "wb") as f:
        f.write(chunk[:size])
PY
cat tree/*/*/* >/dev/null # warm the page cache for both sides

now() { date +%s.%N; }
best() { # best of $runs: best "setup command" "timed command"
  local setup=$1 timed=$2 t best=
  for ((i = 0; i < runs; i++)); do
    eval "$setup"
    local start; start=$(now)
    eval "$timed" >/dev/null
    t=$(echo "$(now) - $start" | bc -l)
    if [[ -z "$best" ]] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
  done
  printf '%.3f' "$best"
}

pack_ours=$(best "rm -f tree.pak" "$packer -p tree tree.pak")
pack_tar=$(best "rm -f tree.tar" "tar -cf tree.tar tree")
mkdir -p unpack_ours unpack_tar
unpack_ours=$(best "rm -rf unpack_ours/* ; cp tree.pak unpack_ours/" "(cd unpack_ours && $packer -u tree.pak)")
unpack_tar=$(best "rm -rf unpack_tar/*" "tar -xf tree.tar -C unpack_tar")

diff -r tree unpack_ours/tree >/dev/null || { echo "unpacked tree differs from the original" >&2; exit 1; }
bytes=$(du -sb tree | cut -f1)
echo "tree: $files files, $((bytes / 1048576)) MB; pack $(stat -c %s tree.pak) bytes, tar $(stat -c %s tree.tar) bytes"
pack_ratio=$(echo "$pack_ours / $pack_tar" | bc -l)
unpack_ratio=$(echo "$unpack_ours / $unpack_tar" | bc -l)
printf 'pack:   VemPackerWin %ss  tar %ss  ratio %.2f\n' "$pack_ours" "$pack_tar" "$pack_ratio"
printf 'unpack: VemPackerWin %ss  tar %ss  ratio %.2f\n' "$unpack_ours" "$unpack_tar" "$unpack_ratio"

if [[ -x "$lookup" ]]; then
  "$lookup" "$work" 100000 1000000
else
  echo "no packreader_bench in $build (configure with ZT_BUILD_BENCH=ON)"
fi

if (( $(echo "$pack_ratio > 1.5" | bc -l) )); then
  echo "writer slower than 1.5x tar" >&2
  exit 1
fi
