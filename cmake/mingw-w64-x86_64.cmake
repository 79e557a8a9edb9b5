# Toolchain for Debian's mingw-w64 cross compilers to 64-bit Windows, in the
# -posix thread variant (the -win32 one has no std::thread). Programs built
# here run through wine, also the ones the build runs itself (xocwin,
# xocaccess, VemPackerWin): custom commands name those targets, so CMake puts
# the emulator in front.
#
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DCMAKE_PREFIX_PATH=<Windows dependencies>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZT_MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${ZT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZT_MINGW_TRIPLET}-windres)

# Libraries, headers and packages of the target only (the compilers' own
# and the prefixes given in CMAKE_PREFIX_PATH); programs of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ZT_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# wine without address-space randomisation, where setarch can turn it off.
# Debian's wine comes without wine's preloader, which would hold the
# addresses wine needs before anything else is mapped: with randomisation,
# about one start in a few thousand finds the page of the shared user data
# taken and ends at once with status 1 ("failed to map the shared user
# data", unseen under WINEDEBUG=-all).
find_program(ZT_WINE NAMES wine wine64)
find_program(ZT_SETARCH setarch)
if(ZT_WINE AND ZT_SETARCH)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZT_SETARCH} ${CMAKE_HOST_SYSTEM_PROCESSOR} -R ${ZT_WINE})
elseif(ZT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZT_WINE})
endif()
