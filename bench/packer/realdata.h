#ifndef ZT_BENCH_PACKER_REALDATA_H
#define ZT_BENCH_PACKER_REALDATA_H

// Real inputs for the codec benchmark: the repository's own text and the
// example's screens as uncompressed pixels. Both are read from the source
// tree when the benchmark runs.

#include <cstddef>
#include <string>
#include <vector>

namespace ZT {

using BenchBytes = std::vector<unsigned char>;

// Every .cpp and .h under root (build and hidden directories left out) and
// its README.md, concatenated in path order, then repeated up to size
// bytes. Empty when root holds none of them.
BenchBytes sourceText(const std::string &root, std::size_t size);

// The golden screens of examples/hmi under root, decoded and converted to
// raw pixels of bytesPerPixel 4 (ARGB8888) or 2 (RGB565), row after row
// without padding, screen after screen. Empty when none can be read.
BenchBytes screenPixels(const std::string &root, int bytesPerPixel);

} // namespace ZT

#endif
