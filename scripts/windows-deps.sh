#!/usr/bin/env bash
# windows-deps.sh: builds what the Windows build needs, for x86_64-w64-mingw32,
# from the source packages Debian ships: GoogleTest (googletest), SDL2
# (libsdl2), FreeType (freetype), HarfBuzz (harfbuzz), SDL2_image with its
# built-in decoders (libsdl2-image), SDL2_ttf over FreeType and HarfBuzz
# (libsdl2-ttf), pugixml (pugixml) and the header-only nlohmann-json
# (nlohmann-json3). Prints the prefix they are installed in, as its last line.
#
# The sources come through apt-get source, with a source list derived from
# this machine's own apt sources (the entries of its release, as deb-src),
# kept in a private apt state: the system's lists are not touched. The
# result is cached outside the clone ($ZT_WINDOWS_CACHE, by default
# ~/.cache/zt-windows), keyed by the source versions and by this script, so
# a later run on the same machine only checks the versions.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD
cache=${ZT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zt-windows}
jobs=$(nproc 2>/dev/null || echo 2)
triplet=x86_64-w64-mingw32
toolchain=$here/cmake/mingw-w64-x86_64.cmake
sources=(googletest libsdl2 freetype harfbuzz libsdl2-image libsdl2-ttf pugixml nlohmann-json3)

say() { echo "windows-deps: $*" >&2; }
fail() { say "$*"; exit 1; }

# One build at a time per cache: runs side by side (two clones' tests)
# would build into the same folders and remove each other's results.
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9

# The cross compilers, wine, and what apt-get source and the builds use:
# installed by scripts/deps.sh.
host_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64 dpkg-dev cmake make
               fonts-dejavu-core)
missing=()
for p in "${host_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] || fail "missing packages: ${missing[*]} (bash scripts/deps.sh installs them)"

# A private apt: the machine's entries for its own release, as deb-src.
. "$here/scripts/sourcepackages.sh"
source_apt || use_last_build

# The key: each source's version, and these scripts with the toolchain file.
versions=$(source_versions)$'\n'
begin_build


build googletest "$(srcdir googletest)" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
build pugixml "$(srcdir pugixml)" -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF
# Headers and the CMake package only.
build nlohmann_json "$(srcdir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF
build freetype "$(srcdir freetype)" -DBUILD_SHARED_LIBS=OFF \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# PNG and JPEG through the built-in stb decoders. "Vendored", or its config
# would look for libpng and libjpeg all the same; nothing is vendored for
# the formats left on.
build sdl2_image "$(srcdir libsdl2-image)" -DBUILD_SHARED_LIBS=ON -DSDL2IMAGE_VENDORED=ON \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_TESTS=OFF
# Text is shaped by HarfBuzz, as Debian's own SDL2_ttf does on Linux, so
# that both systems draw the same pixels. Static, with FreeType's helpers
# only: no Uniscribe, GDI or DirectWrite, nothing the machine's own text
# stack would change.
build harfbuzz "$(srcdir harfbuzz)" -DBUILD_SHARED_LIBS=OFF -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
  -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GRAPHITE2=OFF -DHB_HAVE_GOBJECT=OFF \
  -DHB_HAVE_UNISCRIBE=OFF -DHB_HAVE_GDI=OFF -DHB_HAVE_DIRECTWRITE=OFF
build sdl2_ttf "$(srcdir libsdl2-ttf)" -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
  -DSDL2TTF_SAMPLES=OFF

# A font for the text tests, and the compilers' runtime DLLs, with the
# dependencies' DLLs in bin/, to be put beside the programs.
mkdir -p "$prefix/share/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$prefix/share/fonts/"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  found=$("$triplet-g++-posix" -print-file-name="$dll")
  [ -f "$found" ] || found=$(find /usr/lib/gcc/$triplet /usr/$triplet -name "$dll" -path '*posix*' -o -name "$dll" -path "/usr/$triplet/*" 2>/dev/null | head -n 1)
  [ -f "$found" ] || fail "no $dll of the mingw-w64 posix compilers"
  cp "$found" "$prefix/bin/"
done

finish_build
