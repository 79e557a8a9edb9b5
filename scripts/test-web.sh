#!/usr/bin/env bash
# test-web.sh: the WebAssembly leg. Builds Basalt, Vitrine, the loader and
# hmicheck's checker for the browser with Debian's emscripten
# (cmake/emscripten-wasm.cmake), over dependencies built from Debian's
# source packages (scripts/wasm-deps.sh), with the build-time tools of a
# native build (build/wasm-host, which also draws the native screens the
# page is held against), and runs the playground page's checks in headless
# Chromium and the development server's (web/tests, as ctest tests of the
# browser build). It installs what it needs, and fails, never skips, when
# something is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/steps.sh
jobs=$(nproc 2>/dev/null || echo 2)
host=build/wasm-host
wasm=build/wasm
# Debian's emcc runs its JavaScript helpers from Debian's node modules,
# which a node of another origin first on PATH does not look in.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Emscripten builds nothing into its own cache, so it fetches no port,
# whatever its configuration says (Debian's says so too).
export EM_FROZEN_CACHE=1

bash scripts/deps.sh test
steps_start build/logs/wasm
mkdir -p build
step "dependencies (scripts/wasm-deps.sh)" bash -c 'bash scripts/wasm-deps.sh > build/wasm-deps.prefix' ||
  { echo "test-web: the dependencies could not be built" >&2; exit 1; }
deps=$(tail -n 1 build/wasm-deps.prefix)
[ -d "$deps" ] || { echo "test-web: no dependency prefix" >&2; exit 1; }

host_tools() {
  cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_TESTS=OFF -DZT_BUILD_BENCH=OFF \
    -DZT_BUILD_EXAMPLES=OFF -DZT_INSTALL=OFF &&
    cmake --build "$host" -j "$jobs" --target xocwin xocaccess VemPackerWin hmiview
}
step "the native xocwin, xocaccess, VemPackerWin and hmiview ($host)" host_tools || exit 1
step "configure $wasm" cmake -S . -B "$wasm" -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten-wasm.cmake \
  -DCMAKE_PREFIX_PATH="$deps" -DZT_HOST_TOOLS="$PWD/$host" -DCMAKE_BUILD_TYPE=Release \
  -DZT_BUILD_TESTS=ON -DZT_BUILD_BENCH=OFF -DZT_BUILD_EXAMPLES=OFF || exit 1
step "build the page ($wasm/web/site)" cmake --build "$wasm" -j "$jobs" --target zt_playground || exit 1
ctest_step "the page in headless Chromium, and the server" --test-dir "$wasm" -j "$jobs" --output-on-failure
