#!/usr/bin/env bash
# wasm-deps.sh: builds what the WebAssembly build needs, with Debian's
# emscripten (cmake/emscripten-wasm.cmake: threads and exceptions), from the
# source packages Debian ships: SDL2 (libsdl2), FreeType (freetype),
# HarfBuzz (harfbuzz), SDL2_image with its built-in decoders
# (libsdl2-image), SDL2_ttf over FreeType and HarfBuzz (libsdl2-ttf), as
# the native SDL2_ttf is, and pugixml (pugixml). Prints the prefix they are
# installed in, as its last line.
#
# None of emscripten's ports is used: they download at build time. The
# sources come through apt-get source, with a source list derived from this
# machine's own apt sources (the entries of its release, as deb-src), kept
# in a private apt state: the system's lists are not touched. The result is
# cached outside the clone ($ZT_WASM_CACHE, by default ~/.cache/zt-wasm),
# keyed by the source versions, the emscripten version and by this script
# and the toolchain file, so a later run on the same machine only checks
# the versions.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD
cache=${ZT_WASM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zt-wasm}
jobs=$(nproc 2>/dev/null || echo 2)
toolchain=$here/cmake/emscripten-wasm.cmake
sources=(libsdl2 freetype harfbuzz libsdl2-image libsdl2-ttf pugixml)

say() { echo "wasm-deps: $*" >&2; }
fail() { say "$*"; exit 1; }

# One build at a time per cache: runs side by side (two clones' tests)
# would build into the same folders and remove each other's results.
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9

# emscripten, and what apt-get source and the builds use: installed by
# scripts/deps.sh.
host_packages=(emscripten dpkg-dev cmake make fonts-dejavu-core)
missing=()
for p in "${host_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] || fail "missing packages: ${missing[*]} (bash scripts/deps.sh installs them)"
# Debian's emcc runs its JavaScript helpers (acorn) from Debian's node
# modules, which a node of another origin first on PATH does not look in.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Emscripten builds nothing into its own cache, so it fetches no port,
# whatever its configuration says (Debian's says so too).
export EM_FROZEN_CACHE=1

# A private apt: the machine's entries for its own release, as deb-src.
. "$here/scripts/sourcepackages.sh"
source_apt || use_last_build

# The key: each source's version, the compiler's, and these scripts with the
# toolchain file.
versions=$(source_versions)$'\n'
versions+="emscripten=$(dpkg-query -W -f='${Version}' emscripten)"$'\n'
begin_build

# Every library static: the program is one module.
build_options=(-DBUILD_SHARED_LIBS=OFF)

build pugixml "$(srcdir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
# Threads on: the screen and the event queue are used from the loading
# thread and the flash thread. The canvas is drawn in 2D, without GL;
# no sound, joysticks or haptics.
build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON \
  -DSDL_PTHREADS=ON -DSDL_OPENGLES=OFF -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
  -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF
# As Debian builds FreeType: no HarfBuzz below it (HarfBuzz is above it,
# for SDL2_ttf's shaping), no compressed or PNG glyphs.
build freetype "$(srcdir freetype)" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF \
  -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_TESTS=OFF
# PNG and JPEG through the built-in stb decoders, no libpng. "Vendored", or
# its config would look for libpng and libjpeg all the same; nothing is
# vendored for the formats left on.
build sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_TESTS=OFF
build sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF

# The font the page draws its texts with, the native build's default.
mkdir -p "$prefix/share/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$prefix/share/fonts/"

finish_build
