#ifndef ZT_PACKER_FORMAT_PACKMETHOD_H
#define ZT_PACKER_FORMAT_PACKMETHOD_H

#include <cstdint>

namespace ZT {

// One unsigned byte in the pack's info record and in every index entry.
enum PackMethod : std::uint8_t {
    Stored = 1,
    Rle8 = 2,
    Rle16 = 3,
    Lzss = 4,
};

} // namespace ZT

#endif
