#!/usr/bin/env bash
# test-windows.sh: the Windows leg. Cross-builds everything for 64-bit
# Windows with Debian's mingw-w64 compilers (cmake/mingw-w64-x86_64.cmake),
# over dependencies built from Debian's source packages
# (scripts/windows-deps.sh), and runs it under wine:
#   - the whole build and the whole test suite (ctest, through the emulator),
#     with a drive D: of the leg's own for VemPackerWin's fixed output;
#   - xocwin gives the same files as on Linux (LF and CR LF headers), and a
#     0x1A byte ends a header, as text mode reads it there;
#   - VemPackerWin gives the same packs as on Linux (also for mixed-case
#     names);
#   - the HMI example loads in full and is drawn off screen, its screens
#     the same pixels as the golden pictures of the Linux build;
#   - the Windows install, with examples/consumer cross-built against it.
# Every check runs; the script ends with the list of those that failed and
# status 1 when there is one. It installs what it needs, and fails, never
# skips, when something is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/steps.sh
cache=${ZT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zt-windows}
jobs=$(nproc 2>/dev/null || echo 2)
win=build/windows
host=build/windows-host
out=build/windows-checks

bash scripts/deps.sh test
steps_start build/logs/windows
mkdir -p build
step "dependencies (scripts/windows-deps.sh)" bash -c 'bash scripts/windows-deps.sh > build/windows-deps.prefix' ||
  { echo "test-windows: the dependencies could not be built" >&2; exit 1; }
deps=$(tail -n 1 build/windows-deps.prefix)
[ -d "$deps" ] || { echo "test-windows: no dependency prefix" >&2; exit 1; }

# Wine maps file names through the locale's character set: without a UTF-8
# one, names that are not ASCII do not reach the programs whole.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
# One prefix per wine version: a prefix made by another version is
# converted at start, slowly and not always well.
export WINEPREFIX=${ZT_WINEPREFIX:-$cache/wineprefix-$(wine --version 2>/dev/null | head -n 1 | tr -cs 'A-Za-z0-9.' - | sed 's/-$//')}
export WINEDEBUG=-all
# The prefixes of wine versions no longer installed are of no more use.
if [ -z "${ZT_WINEPREFIX:-}" ]; then
  for prefix in "$cache"/wineprefix*; do
    [ -d "$prefix" ] && [ "$prefix" != "$WINEPREFIX" ] && rm -rf "$prefix"
  done
fi
# Every wine program runs without address-space randomisation, as the build's
# emulator does (cmake/mingw-w64-x86_64.cmake): with it, now and then wine
# finds an address it needs taken and the program ends at once.
wine_program=$(type -P wine) || { echo "test-windows: no wine" >&2; exit 1; }
wine() { setarch "$(uname -m)" -R "$wine_program" "$@"; }
# A wine process of the leg's own lives as long as the leg, started here
# with its output going nowhere: the first process of a wine server starts
# the server, wine's services and its desktop process, which inherit its
# output; started by a test, they would hold that test's output open, and
# ctest would wait on it until the last of them ends (a test that passed in
# a second would time out). And when a server's last process ends, it shuts
# its services down and two seconds later ends every process it still has:
# a test starting in between would be ended at once.
wineserver -k >/dev/null 2>&1 || true
keeper=$(mktemp -d)
mkfifo "$keeper/input"
# cmd waits on its input, which nothing writes to, until the leg closes it.
wine cmd <"$keeper/input" >/dev/null 2>&1 &
# shellcheck disable=SC2034 # closed by leave_wine
exec {keeper_fd}>"$keeper/input"
rm -rf "$keeper"
ddrive=
ddrive_link=$WINEPREFIX/dosdevices/d:
ddrive_before=
# What the leg starts and maps, it takes away: its wine process and the
# server, drive D: and its folder; a mapping the prefix had before comes back.
leave_wine() {
  exec {keeper_fd}>&-
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$ddrive" ]; then
    rm -f "$ddrive_link"
    [ -n "$ddrive_before" ] && ln -s "$ddrive_before" "$ddrive_link"
    rm -rf "$ddrive"
  fi
}
trap leave_wine EXIT
step "wine starts (prefix $WINEPREFIX)" wine cmd /c exit ||
  { echo "test-windows: wine does not start" >&2; exit 1; }
# Drive D:, where VemPackerWin -s writes d:\sample.jpg: a folder of the
# leg's own. Wine finds its drives as links in dosdevices, read when a path
# is opened, so the running server needs nothing. A link left by a leg that
# was killed is replaced; another one is put back at the end.
if [ -e "$ddrive_link" ] || [ -L "$ddrive_link" ]; then
  [ -L "$ddrive_link" ] || { echo "test-windows: $ddrive_link is not a drive link" >&2; exit 1; }
  ddrive_before=$(readlink "$ddrive_link")
  case "$ddrive_before" in */zt-windows-d.*) ddrive_before= ;; esac
fi
ddrive=$(mktemp -d "${TMPDIR:-/tmp}/zt-windows-d.XXXXXX")
ln -sfn "$ddrive" "$ddrive_link" || { echo "test-windows: drive D: cannot be mapped" >&2; exit 1; }

failed=()
check() { # check <what> <command>...: runs it as a step, notes a failure
  local what=$1
  step "$@" || failed+=("$what")
}

echo "--- the Windows cross build (dependencies: $deps)"
step "configure $win" cmake -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_PREFIX_PATH="$deps" \
  -DCMAKE_BUILD_TYPE=Debug -DZT_BUILD_BENCH=OFF || failed+=("configure the Windows build")
# -k: what builds is still tested below.
check "the whole Windows build" cmake --build "$win" -j "$jobs" -- -k

echo "--- the test suite under wine"
ctest_step "every test under wine" --test-dir "$win" -j "$jobs" --output-on-failure || failed+=("every test under wine")

echo "--- the same output as on Linux"
host_tools() {
  cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_TESTS=OFF -DZT_BUILD_BENCH=OFF \
    -DZT_BUILD_EXAMPLES=OFF -DZT_INSTALL=OFF &&
    cmake --build "$host" -j "$jobs" --target xocwin VemPackerWin
}
check "the Linux xocwin and VemPackerWin to compare with" host_tools
rm -rf "$out" && mkdir -p "$out/linux" "$out/windows"
winbin=$PWD/$win/bin
hostxoc=$PWD/$host/xoc/xocwin
hostpack=$PWD/$host/packer/pack/VemPackerWin

# Headers as they are, and with CR LF line ends.
mkdir -p "$out/headers"
for header in examples/xoc/*.h; do
  cp "$header" "$out/headers/"
  sed 's/$/\r/' "$header" > "$out/headers/crlf_$(basename "$header")"
done
same_xoc() {
  local header=$1 base
  base=$(basename "$header" .h)
  "$hostxoc" "$header" "$out/linux" >/dev/null &&
    wine "$winbin/xocwin.exe" "$header" "$out/windows" >/dev/null &&
    cmp "$out/linux/${base}_xoc.cpp" "$out/windows/${base}_xoc.cpp"
}
for header in "$out"/headers/*.h; do
  check "xocwin: same $(basename "$header" .h)_xoc.cpp" same_xoc "$header"
done

# A 0x1A byte ends the header in text mode on Windows: the class after it
# is not seen there, as it is on Linux.
eof_header() {
  local h=$out/headers/eof.h
  { cat examples/xoc/dial.h; printf '\032\n'; sed 's/CDial/CAfter/g; s/CMeter/CAfterMeter/g' examples/xoc/dial.h; } > "$h"
  rm -f "$out"/linux/eof_xoc.cpp "$out"/windows/eof_xoc.cpp
  "$hostxoc" "$h" "$out/linux" >/dev/null && wine "$winbin/xocwin.exe" "$h" "$out/windows" >/dev/null &&
    grep -q 's_meta_str_CAfter\b' "$out/linux/eof_xoc.cpp" &&
    grep -q 's_meta_str_CDial\b' "$out/windows/eof_xoc.cpp" &&
    ! grep -q 's_meta_str_CAfter' "$out/windows/eof_xoc.cpp"
}
check "xocwin: a 0x1A byte ends a header on Windows only" eof_header

same_pack() {
  local dir=$1 name=$2
  "$hostpack" -p "$dir" "$out/linux/$name.pak" >/dev/null &&
    wine "$winbin/VemPackerWin.exe" -p "$dir" "$out/windows/$name.pak" >/dev/null &&
    cmp "$out/linux/$name.pak" "$out/windows/$name.pak"
}
check "VemPackerWin: same pack of examples/res" same_pack examples/res res
# No two names that differ in case only: Windows could not hold them.
mkdir -p "$out/mixed/a" "$out/mixed/C" "$out/mixed/b"
for f in a.txt B.txt _x.txt Z.txt a/Q.txt a/q2.txt C/x.txt b/y.txt; do
  echo "$f" > "$out/mixed/$f"
done
check "VemPackerWin: same pack of a tree with mixed-case names" same_pack "$out/mixed" mixed

echo "--- the HMI example, off screen"
hmi_example() {
  (cd "$win/examples/hmi" && wine "$winbin/hmiview.exe" 'hmi\main.xml' --offscreen --screenshot screen.png) &&
    [ -s "$win/examples/hmi/screen.png" ]
}
check "hmiview loads the HMI example in full" hmi_example
# Its screens pixel for pixel as the Linux build draws them: the golden
# pictures both are held against (ctest's example.hmi.screens does the
# same; here the table is in the leg's log).
hmi_screens() {
  local top=$PWD
  (cd "$win/examples/hmi" && wine "$winbin/hmiview.exe" 'hmi\main.xml' --compare "$top/examples/hmi/golden" \
     --diffs "$top/$out/hmi-screens")
}
check "hmiview draws the HMI example's screens as on Linux (tolerance 0)" hmi_screens

echo "--- the Windows install and examples/consumer"
prefix=$PWD/$out/prefix
consumer_windows() {
  local dir=$out/consumer
  cmake --install "$win" --prefix "$prefix" >/dev/null &&
    cmake -S examples/consumer -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_PREFIX_PATH="$prefix;$deps" >/dev/null &&
    cmake --build "$dir" -j "$jobs" &&
    cp "$prefix"/bin/*.dll "$dir/" &&
    ctest --test-dir "$dir" --output-on-failure
}
check "examples/consumer against the Windows install" consumer_windows
if [ ${#failed[@]} -gt 0 ]; then
  echo "=== Windows leg: ${#failed[@]} checks failed:"
  printf '  %s\n' "${failed[@]}"
  exit 1
fi
echo "=== Windows leg: every check passed ==="
