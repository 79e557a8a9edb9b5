#ifndef ZT_FASTSCAN_H
#define ZT_FASTSCAN_H

// ZT_FAST_SCAN: 1 where the byte scans of xocwin and of the loader's
// compact text may take sixteen bytes at a step (SSE2, with the GCC and
// Clang bit builtins), 0 for their plain loops. Decided here from the
// compiler, or given from outside (-DZT_FAST_SCAN=0) to build and test the
// plain loops on a machine that has SSE2. Header only and including no
// library's header, so that xoc, which stands alone, and the loader can
// both include it by path.

#ifndef ZT_FAST_SCAN
#if defined(__SSE2__) && defined(__GNUC__)
#define ZT_FAST_SCAN 1
#else
#define ZT_FAST_SCAN 0
#endif
#endif

#if ZT_FAST_SCAN
#if !defined(__SSE2__) || !defined(__GNUC__)
#error "ZT_FAST_SCAN=1 needs SSE2 and GCC or Clang"
#endif
#include <emmintrin.h>
#endif

#endif
