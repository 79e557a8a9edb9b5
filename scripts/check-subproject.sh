#!/usr/bin/env bash
# check-subproject.sh <build directory>
#
# Builds examples/consumer with the framework's tree added to it
# (add_subdirectory) and runs its tests: the program, and its description
# checked by the tree's hmicheck. The framework, as a subproject, leaves the
# application's build type alone and builds neither its tests nor its
# benchmarks nor its examples (GoogleTest and Google Benchmark are not
# needed), and installs nothing.
#
# Then the same with the application's whole tree built with
# AddressSanitizer (add_compile_options and add_link_options before
# add_subdirectory): the framework's programs link and the tests pass.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:?usage: check-subproject.sh <build directory>}
jobs=$(nproc 2>/dev/null || echo 2)

fail() { echo "check-subproject: $*" >&2; exit 1; }

rm -rf "$dir"
cmake -S examples/consumer -B "$dir" -DZT_FRAMEWORK_SOURCE="$PWD" >/dev/null
grep -qx 'CMAKE_BUILD_TYPE:STRING=' "$dir/CMakeCache.txt" || fail "the framework set the application's build type"
targets=$(cmake --build "$dir" --target help)
for target in basalt_tests formloom_tests xoccompiler_bench zt_example_dial zt_example_hmi install; do
  if grep -qE "^\.\.\. $target( |\$)" <<< "$targets"; then
    fail "the framework added $target to the application"
  fi
done
cmake --build "$dir" -j "$jobs"
tests=$(ctest --test-dir "$dir" -N | sed -n 's/^ *Test *#[0-9]*: //p' | tr '\n' ' ')
[ "$tests" = "consumer consumer.hmicheck consumer.screens " ] || fail "the tests are not the application's own three: $tests"
ctest --test-dir "$dir" --output-on-failure

echo "--- the application's tree under AddressSanitizer"
app=$dir-asan-app
rm -rf "$app" "$dir-asan"
mkdir -p "$app"
cat > "$app/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(SanitizedApplication CXX)
add_compile_options(-fsanitize=address -fno-omit-frame-pointer)
add_link_options(-fsanitize=address)
enable_testing()
add_subdirectory("$PWD/examples/consumer" consumer)
CMAKE
cmake -S "$app" -B "$dir-asan" -DCMAKE_BUILD_TYPE=Debug -DZT_FRAMEWORK_SOURCE="$PWD" >/dev/null
cmake --build "$dir-asan" -j "$jobs"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} ctest --test-dir "$dir-asan" --output-on-failure
