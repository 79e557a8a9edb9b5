#!/usr/bin/env bash
# check-install.sh <build directory>
#
# Installs a configured and built tree into a temporary prefix, moves the
# prefix (the package must not care where it is), and checks it as users
# meet it: no build or source path in the package config or pkg-config
# files, no run path but $ORIGIN, every installed header compiling alone
# with pkg-config's flags, a program linked with pkg-config alone, and
# examples/consumer built with find_package(ZtFramework) and its tests run
# (the program, and its description checked by the installed hmicheck);
# examples/tutorial too, with its tests (off screen), and built once more
# by the README's pkg-config recipe (examples/tutorial/pkgconfig.sh).
# Then the .deb that cpack makes of the same tree, unpacked, builds the
# consumer too; and installed alone (apt-get install ./ztframework_*.deb)
# into a fresh minimal Debian root (scripts/fresh-root.sh), it brings all
# that an application needs: the consumer and the tutorial build there and
# draw their texts.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:?usage: check-install.sh <build directory>}" && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
tmp=$(mktemp -d)
# The fresh root is removed only when nothing is mounted below it.
cleanup() {
  if [ -e "$tmp/fresh" ]; then bash scripts/fresh-root.sh remove "$tmp/fresh" || return; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/staged" >/dev/null
mv "$tmp/staged" "$tmp/prefix"
prefix=$tmp/prefix

echo "--- no build paths in the installed package"
if grep -rlF -e "$PWD" -e "$build" -e "$tmp/staged" "$prefix/lib/cmake" "$prefix/lib/pkgconfig"; then
  fail "the files above name the build, the source or the install-time prefix"
fi
for file in "$prefix"/bin/* "$prefix"/lib/*.so.*.*; do
  paths=$(readelf -d "$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
  if [ -n "$paths" ] && [ "$(printf '%s' "$paths" | tr ':' '\n' | grep -vc '^\$ORIGIN')" != 0 ]; then
    fail "$file has the run path $paths"
  fi
done

echo "--- installed headers compile alone (pkg-config zt-formloom)"
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
flags="$(pkg-config --cflags zt-formloom) $(pkg-config --cflags sdl2 SDL2_image SDL2_ttf)"
export flags
count=$( (cd "$prefix/include/zt" && find . -name '*.h' | sed 's|^\./||' | sort) |
  tee "$tmp/headers" | wc -l)
[ "$count" -gt 0 ] || fail "no headers installed"
xargs -P "$jobs" -I{} sh -c 'printf "#include \"%s\"\n#include \"%s\"\n" "$1" "$1" |
  c++ -std=c++17 -fsyntax-only -Wall -Wextra $flags -x c++ - || { echo "check-install: $1 does not compile alone" >&2; exit 255; }' sh {} \
  < "$tmp/headers"
echo "$count headers"

echo "--- a program linked through pkg-config"
cat > "$tmp/pc.cpp" <<'CPP'
#include "src/navi/formloom/hmi.h"
int main()
{
    ZT::CHMI hmi("no\\such\\main.xml");
    return hmi.load() ? 1 : 0; // a missing configuration does not load
}
CPP
# shellcheck disable=SC2046
c++ -std=c++17 "$tmp/pc.cpp" -o "$tmp/pc" $(pkg-config --cflags --libs zt-formloom)
LD_LIBRARY_PATH=$(pkg-config --variable=libdir zt-basalt) "$tmp/pc" || fail "the pkg-config program failed"
[ -x "$(pkg-config --variable=xocwin zt-basalt)" ] || fail "zt-basalt.pc names no xocwin"

consumer() {
  local dir=$1 root=$2
  cmake -S examples/consumer -B "$dir" -DCMAKE_PREFIX_PATH="$root" >/dev/null
  grep -qxF "ZtFramework_DIR:PATH=$root/lib/cmake/ZtFramework" "$dir/CMakeCache.txt" ||
    fail "the consumer found another ZtFramework than the one in $root"
  cmake --build "$dir" -j "$jobs"
  # Its description is checked by the installed hmicheck, as a test.
  # Listed first: grep -q ending the pipe early would fail ctest's write.
  local listed
  listed=$(ctest --test-dir "$dir" -N)
  grep -qE '^ *Test *#[0-9]+: consumer\.hmicheck$' <<< "$listed" ||
    fail "the consumer has no test consumer.hmicheck"
  grep -qE '^ *Test *#[0-9]+: consumer\.screens$' <<< "$listed" ||
    fail "the consumer has no test consumer.screens"
  ctest --test-dir "$dir" --output-on-failure
}

# The tutorial's application: its program off screen, its description
# checked with its lamp plug-in, its screens against golden/.
tutorial() {
  local dir=$1 root=$2
  cmake -S examples/tutorial -B "$dir" -DCMAKE_PREFIX_PATH="$root" >/dev/null
  grep -qxF "ZtFramework_DIR:PATH=$root/lib/cmake/ZtFramework" "$dir/CMakeCache.txt" ||
    fail "the tutorial found another ZtFramework than the one in $root"
  cmake --build "$dir" -j "$jobs" >/dev/null
  local listed test
  listed=$(ctest --test-dir "$dir" -N)
  for test in tutorial tutorial.hmicheck tutorial.screens; do
    grep -qE "^ *Test *#[0-9]+: ${test//./\\.}\$" <<< "$listed" || fail "the tutorial has no test $test"
  done
  ctest --test-dir "$dir" --output-on-failure
}

echo "--- the version file: 0.1 is found, 0.2 and 1.0 are not"
version_found() {
  mkdir -p "$tmp/version"
  printf 'cmake_minimum_required(VERSION 3.16)\nproject(v CXX)\nfind_package(ZtFramework %s REQUIRED)\n' "$1" \
    > "$tmp/version/CMakeLists.txt"
  rm -rf "$tmp/version/build"
  cmake -S "$tmp/version" -B "$tmp/version/build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null 2>&1
}
version_found 0.1 || fail "find_package(ZtFramework 0.1) did not find the package"
for v in 0.2 1.0; do
  if version_found $v; then fail "find_package(ZtFramework $v) accepted version 0.1"; fi
done

echo "--- examples/consumer against the installed package"
consumer "$tmp/consumer" "$prefix"

echo "--- examples/tutorial against the installed package"
tutorial "$tmp/tutorial" "$prefix"

echo "--- the README's pkg-config recipe (examples/tutorial/pkgconfig.sh), in a copy of examples/tutorial"
cp -r examples/tutorial "$tmp/tutorial-pc"
(cd "$tmp/tutorial-pc" && bash pkgconfig.sh > "$tmp/tutorial-pc.log" 2>&1) ||
  { tail -n 30 "$tmp/tutorial-pc.log"; fail "the pkg-config recipe does not build and run the tutorial"; }
tail -n 4 "$tmp/tutorial-pc.log"

echo "--- the .deb, unpacked, holds the same package"
(cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/deb" >/dev/null)
deb=$(ls "$tmp"/deb/*.deb)
dpkg-deb -f "$deb" Package Version Depends
dpkg-deb -x "$deb" "$tmp/root"
consumer "$tmp/consumer-deb" "$tmp/root/usr"
tutorial "$tmp/tutorial-deb" "$tmp/root/usr"

echo "--- the .deb installed alone into a fresh root: the consumer and the tutorial build, and draw their texts"
if [ "$(id -u)" -ne 0 ]; then
  echo "check-install: NOT CHECKED: the fresh root needs root (sudo bash scripts/check-install.sh $1)"
  exit 0
fi
bash scripts/fresh-root.sh restore "$tmp/fresh"
mkdir -p "$tmp/fresh/check"
cp "$deb" "$tmp/fresh/check/"
cp -r examples/consumer "$tmp/fresh/check/consumer"
cp -r examples/tutorial "$tmp/fresh/check/tutorial"
bash scripts/fresh-root.sh run "$tmp/fresh" bash -euo pipefail -c '
  cd /check
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq > apt.log 2>&1 && apt-get install -y -q ./ztframework_*.deb > apt.log 2>&1 ||
    { tail -n 40 apt.log; echo "check-install: the .deb does not install alone" >&2; exit 1; }
  echo "$(grep -c "^Setting up " apt.log) packages set up with the .deb"
  for app in consumer tutorial; do
    cmake -S $app -B build-$app > configure.log 2>&1 || { cat configure.log; exit 1; }
    cmake --build build-$app -j '"$jobs"' > build.log 2>&1 || { tail -n 60 build.log; exit 1; }
    ctest --test-dir build-$app --output-on-failure
  done
' || fail "the consumer or the tutorial does not build or run against the .deb installed alone in a fresh root"
bash scripts/fresh-root.sh remove "$tmp/fresh"
echo "--- install checks done"
