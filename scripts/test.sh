#!/usr/bin/env bash
# Builds and runs every test twice: a plain Debug build, then an
# AddressSanitizer + UndefinedBehaviorSanitizer build; then the threaded
# suites once more under ThreadSanitizer, a fuzz smoke, and the Windows leg
# (scripts/test-windows.sh: the cross build and every test under wine). The Debug build is also installed
# into a temporary prefix, and an application is built against it
# (scripts/check-install.sh) and with the framework's tree added to its own
# (scripts/check-subproject.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DZT_BUILD_BENCH=OFF "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "=== Debug build ==="
run build/test
echo "=== Installed package: headers, pkg-config, examples/consumer, the .deb ==="
bash scripts/check-install.sh build/test
echo "=== The framework as a subproject of examples/consumer ==="
bash scripts/check-subproject.sh build/subproject
echo "=== AddressSanitizer + UndefinedBehaviorSanitizer build ==="
run build/sanitize -DZT_SANITIZE=ON

# The suites whose code runs on two threads: the runtime's thread and
# connection tests, and the loader with its flash thread.
echo "=== ThreadSanitizer build (threaded suites) ==="
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DZT_BUILD_BENCH=OFF -DZT_SANITIZE_THREAD=ON
cmake --build build/tsan -j "$jobs" --target basalt_tests formloom_tests
ctest --test-dir build/tsan --output-on-failure -j "$jobs" \
  -R '^(Threads|CThreadTest|SlidePlayerTest|ObjectThreads|CompactTest|CompactExampleTest|FlashPlayTest|LoaderTest)\.'

# Every input reader's fuzz target on its stored corpus, then briefly on new inputs.
echo "=== Fuzz smoke ==="
bash fuzz/smoke.sh build/fuzz

# The cross build for 64-bit Windows and the whole suite under wine; it
# installs what it needs and fails, never skips, when something is missing.
echo "=== Windows leg ==="
bash scripts/test-windows.sh
