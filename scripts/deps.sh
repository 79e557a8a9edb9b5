#!/usr/bin/env bash
# deps.sh [build|test]: installs the Debian packages the README's commands
# use, when they are missing: "build" what scripts/build.sh needs, "test"
# (the default) that and what every leg of scripts/test.sh needs. As root
# it installs them with apt; otherwise it names them and fails.
set -euo pipefail

mode=${1:-test}

# The release build, its tools and the HMI example drawn off screen.
build=(cmake make g++ pkgconf
       libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libpugixml-dev fonts-dejavu-core
       nlohmann-json3-dev)
# The test legs: GoogleTest and Google Benchmark; clang with its sanitizer
# and libFuzzer runtimes (the fuzz smoke); the .deb (cpack: dpkg-shlibdeps
# and file); the fresh root the installed .deb is checked in (debootstrap,
# zstd); the Windows cross compilers, wine, and apt-get source's tools;
# emscripten and chromium (the WebAssembly leg); doxygen (the API
# reference, whose build fails on an undocumented public member).
test=("${build[@]}" libgtest-dev libgmock-dev libbenchmark-dev doxygen
      clang libclang-rt-dev
      dpkg-dev file binutils
      debootstrap zstd
      g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64
      emscripten chromium)

case "$mode" in
  build) packages=("${build[@]}") ;;
  test) packages=("${test[@]}") ;;
  *) echo "usage: deps.sh [build|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

# apt's and dpkg's own output only when something fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
export DEBIAN_FRONTEND=noninteractive
t0=$(date +%s)
echo "deps: installing ${#missing[@]} packages and what they need: ${missing[*]}"
if ! apt-get update -qq > "$log" 2>&1; then
  cat "$log" >&2
  echo "deps: apt-get update failed" >&2
  exit 1
fi
if ! apt-get install -y -q --no-install-recommends "${missing[@]}" > "$log" 2>&1; then
  tail -n 60 "$log" >&2
  echo "deps: apt-get install failed" >&2
  exit 1
fi
echo "deps: $(grep -c '^Setting up ' "$log") packages set up in $(( $(date +%s) - t0 )) s"
