#!/usr/bin/env bash
# Installs what is missing, builds the release tools, and runs them on the
# shipped examples: xocwin on each example header, VemPackerWin packing and
# unpacking examples/res.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_TESTS=OFF -DZT_BUILD_BENCH=OFF
cmake --build build/release -j "$jobs" --target xocwin VemPackerWin

out=build/examples
rm -rf "$out" && mkdir -p "$out"
for header in examples/xoc/*.h; do
  echo "--- xocwin $header $out"
  build/release/xoc/xocwin "$header" "$out"
  echo
done

echo "--- VemPackerWin -p examples/res $out/res.pak"
build/release/packer/pack/VemPackerWin -p examples/res "$out/res.pak"
echo "--- VemPackerWin -u $out/res.pak"
build/release/packer/pack/VemPackerWin -u "$out/res.pak"
echo "--- done: generated sources and the pack are in $out"
ls -l "$out"
