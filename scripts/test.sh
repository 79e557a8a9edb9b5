#!/usr/bin/env bash
# Builds and runs every test, in legs: a plain Debug build, its API
# reference (the docs target: an undocumented public member fails it),
# installed into a
# temporary prefix with an application built against it and its .deb
# checked in a fresh root (scripts/check-install.sh); the framework as a
# subproject of an application (scripts/check-subproject.sh); an
# AddressSanitizer + UndefinedBehaviorSanitizer build; a build with the
# fast scanning paths off, for the compiler's and the loader's suites; a
# ThreadSanitizer build; a fuzz smoke; a Release build of every benchmark,
# each run once on its smallest inputs (ctest -L bench); the Windows leg
# (scripts/test-windows.sh: the cross build and every test under wine); and
# the WebAssembly leg (scripts/test-web.sh: the browser build and the
# playground page's checks in headless Chromium).
# Each step's output is kept in build/logs/; the terminal gets a line per
# step, progress every 10 s, what failed, and a table of the legs.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/steps.sh
bash scripts/deps.sh test

# What the legs below call. Checked before the first leg, so that a machine
# without one of them fails at once, naming it.
needs_commands=(cmake ctest cpack make c++ g++ cc clang clang++ pkg-config readelf nm
                file dpkg-deb dpkg-shlibdeps dpkg-source apt-get apt-cache
                debootstrap zstd unshare chroot findmnt
                x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-gcc-posix wine wineserver
                emcc em++ chromium python3 doxygen)
needs_files=(/usr/include/gtest/gtest.h /usr/include/gmock/gmock.h
             /usr/include/SDL2/SDL.h /usr/include/SDL2/SDL_image.h /usr/include/SDL2/SDL_ttf.h
             /usr/include/pugixml.hpp /usr/include/nlohmann/json.hpp
             /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
             '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a'
             /usr/share/keyrings/debian-archive-keyring.gpg
             /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
missing=()
for c in "${needs_commands[@]}"; do
  command -v "$c" >/dev/null 2>&1 || missing+=("the command $c")
done
for f in "${needs_files[@]}"; do
  # shellcheck disable=SC2086 # a pattern, expanded here
  compgen -G "$f" >/dev/null || missing+=("the file $f")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "test.sh: the legs need what this machine does not have:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi

jobs=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
steps_start build/logs

build_and_test() { # build_and_test <dir> [<ctest args>] -- <cmake args>...
  local dir=$1; shift
  local ctest_args=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do ctest_args+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  step "configure $dir" cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DZT_BUILD_BENCH=OFF "$@" &&
    step "build $dir" cmake --build "$dir" -j "$jobs" &&
    ctest_step "tests of $dir" --test-dir "$dir" --output-on-failure -j "$jobs" "${ctest_args[@]}"
}

debug_leg() { build_and_test build/test; }
# The API reference of the Debug tree: an undocumented public member fails
# it; the install leg after it installs the reference.
docs_leg() { step "docs target of build/test" cmake --build build/test --target docs; }
install_leg() { step "install, package and build against it" bash scripts/check-install.sh build/test; }
subproject_leg() { step "examples/consumer with the framework added" bash scripts/check-subproject.sh build/subproject; }
sanitize_leg() { build_and_test build/sanitize -- -DZT_SANITIZE=ON; }
# Every suite, so that no threaded test is left out.
tsan_leg() { build_and_test build/tsan -- -DZT_SANITIZE_THREAD=ON; }
# Every input reader's fuzz target on its stored corpus, then briefly on new inputs.
fuzz_leg() { step "fuzz smoke" bash fuzz/smoke.sh build/fuzz; }
# The plain loops behind the SSE2 fast paths (ZT_FAST_SCAN=0, see
# platform/fastscan.h), which no other leg compiles: only the suites whose
# code holds them, xocwin's and the loader's with the tools that read
# compact text (and the example those tools check).
plain_scan_leg() {
  local dir=build/plain-scan suite status=0
  step "configure $dir" cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DZT_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS=-DZT_FAST_SCAN=0 &&
    step "build $dir" cmake --build "$dir" -j "$jobs" --target xoccompiler_tests formloom_tests hmicheck_tests hmiconvert_tests zt_example_hmi ||
    return
  for suite in xoc src/navi/formloom tools/hmicheck tools/hmiconvert; do
    ctest_step "tests of $dir/tests/$suite" --test-dir "$dir/tests/$suite" --output-on-failure -j "$jobs" || status=1
  done
  return "$status"
}
# Every benchmark built in Release and run once, quickly, on its smallest
# inputs (the tests labelled bench), so that none rots; the figures of such
# a run mean nothing. Only the benchmarks' targets and what they need are
# built: make in the bench directory.
bench_leg() {
  local dir=build/bench
  step "configure $dir" cmake -S . -B "$dir" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_BENCH=ON &&
    step "build $dir/bench" make -C "$dir/bench" -j "$jobs" &&
    ctest_step "benchmarks of $dir" --test-dir "$dir" -L bench --no-tests=error --output-on-failure -j "$jobs" &&
    # What the optimiser may leave out of a library (a vtable it no longer
    # needs) is held against the export lists in Release too.
    ctest_step "export lists of the Release libraries" --test-dir "$dir" --no-tests=error --output-on-failure \
      -R '^zt_(basalt|vitrine|formloom)\.exports$'
}
# The cross build for 64-bit Windows and the whole suite under wine; it
# fails, never skips, when something is missing.
windows_leg() { bash scripts/test-windows.sh; }
# The browser build and the playground page's checks in headless Chromium.
web_leg() { bash scripts/test-web.sh; }

if leg "Debug build and tests" debug_leg; then
  leg "API reference (Doxygen, warnings fail)" docs_leg || true
  leg "Installed package, .deb in a fresh root" install_leg || true
else
  leg_not_run "API reference (Doxygen, warnings fail)" "the Debug build failed"
  leg_not_run "Installed package, .deb in a fresh root" "the Debug build failed"
fi
leg "The framework as a subproject" subproject_leg || true
leg "AddressSanitizer + UndefinedBehaviorSanitizer" sanitize_leg || true
leg "Plain loops (ZT_FAST_SCAN=0)" plain_scan_leg || true
leg "ThreadSanitizer" tsan_leg || true
leg "Fuzz smoke" fuzz_leg || true
leg "Benchmarks, each once (Release)" bench_leg || true
leg "Windows: cross build, tests under wine" windows_leg || true
leg "WebAssembly: the page in headless Chromium" web_leg || true
steps_summary
