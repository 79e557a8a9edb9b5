# The fuzz configuration's instrumentation, for every library of the tree:
# libFuzzer's coverage and the sanitizers on each compiled file, so the fuzz
# targets link the ordinary libraries and follow their branches.
#
# Included after project() and before the libraries: by the top-level list
# when ZT_BUILD_FUZZ is on, or from the command line with
#   -DCMAKE_PROJECT_INCLUDE=<tree>/fuzz/instrument.cmake
include_guard(GLOBAL)

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# A shared library of the tree is linked with --no-undefined, but the
# sanitizers' and libFuzzer's entry points it calls are defined by the
# program that loads it: they are left for the program to resolve.
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-z,undefs")
