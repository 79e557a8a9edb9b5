#!/usr/bin/env bash
# Installs what is missing, builds the release tools, and runs them on the
# shipped examples: xocwin on each example header, VemPackerWin packing and
# unpacking examples/res, and the HMI example through the loader, off screen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_TESTS=OFF -DZT_BUILD_BENCH=OFF
cmake --build build/release -j "$jobs" --target xocwin VemPackerWin zt_example_hmi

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

# The HMI example, loaded by the loader and drawn off screen; run it in a
# window with: cd build/release/examples/hmi && ../../tools/hmiview/hmiview hmi/main.xml
echo "--- hmiview hmi/main.xml --offscreen --screenshot screen.png (in build/release/examples/hmi)"
(cd build/release/examples/hmi && ../../tools/hmiview/hmiview hmi/main.xml --offscreen --screenshot screen.png)
echo "--- the example's screen is in build/release/examples/hmi/screen.png"
