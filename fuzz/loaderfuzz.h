#ifndef ZT_FUZZ_LOADERFUZZ_H
#define ZT_FUZZ_LOADERFUZZ_H

// What the loader targets share: a working directory of their own (the
// loader finds packets and compact files below the current directory), an
// image packet res/img.pak and a flash packet res/flash.pak made once from
// the example's images, the off-screen surface and a clock that never
// waits, so a flash of long frames costs nothing.

#include "fuzz/fuzzsupport.h"

#include <string>

namespace zt_fuzz {

// Makes the working directory and its packets on the first call and
// enters it; later calls empty it of everything but res/. Give the
// fuzzer absolute paths: the target runs in that directory.
const ScratchDir &enterLoaderDir();

// How often text occurs in [text, text + size).
std::size_t occurrences(const std::string &text, const char *literal);

} // namespace zt_fuzz

#endif
