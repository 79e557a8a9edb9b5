#!/usr/bin/env bash
# check-subproject.sh <build directory>
#
# Builds examples/consumer with the framework's tree added to it
# (add_subdirectory) and runs its tests: the program, and its description
# checked by the tree's hmicheck. The framework, as a subproject, leaves the
# application's build type alone and builds neither its tests nor its
# benchmarks nor its examples (GoogleTest and Google Benchmark are not
# needed), and installs nothing.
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
  if printf '%s\n' "$targets" | grep -qE "^\.\.\. $target( |\$)"; then
    fail "the framework added $target to the application"
  fi
done
cmake --build "$dir" -j "$jobs"
tests=$(ctest --test-dir "$dir" -N | sed -n 's/^ *Test *#[0-9]*: //p' | tr '\n' ' ')
[ "$tests" = "consumer consumer.hmicheck " ] || fail "the tests are not the application's own two: $tests"
ctest --test-dir "$dir" --output-on-failure
