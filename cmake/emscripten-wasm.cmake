# Toolchain for WebAssembly with Debian's emscripten, for the browser build
# (web/) and the dependencies scripts/wasm-deps.sh builds from source.
#
#   cmake -S . -B build/wasm -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten-wasm.cmake \
#         -DCMAKE_PREFIX_PATH=<WebAssembly dependencies> -DZT_HOST_TOOLS=<host build>
#
# Everything is built with threads (the compact loader's flash plays on a
# thread of its own) and with exceptions (the loader's readers and the
# standard library's containers throw on allocation failure). Nothing may
# come from emscripten's ports, which download at build time: SDL2 and the
# rest come from the prefix, so no -sUSE_* option is set anywhere.

set(ZT_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "Where emscripten is installed")
# Programs the build would run as its own go through no emulator: the
# build-time tools are the host's (ZT_HOST_TOOLS), and nothing else runs.
set(CMAKE_CROSSCOMPILING_EMULATOR "" CACHE FILEPATH "No emulator: build-time tools are the host's" FORCE)
include("${ZT_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

set(CMAKE_C_FLAGS_INIT "-pthread -fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-pthread -fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-pthread -fexceptions")

# Libraries and packages from the prefixes given, before emscripten's own
# root: that one holds a stand-in SDL2 package that asks for the port.
list(PREPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
