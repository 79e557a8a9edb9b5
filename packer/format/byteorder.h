/*
 * Stores and loads 32-bit values least significant byte first, one byte at a time, so neither the
 * host's byte order nor the pointer's alignment matters: 0x12345678 becomes 78 56 34 12.
 */
#ifndef ZT_PACKER_FORMAT_BYTEORDER_H
#define ZT_PACKER_FORMAT_BYTEORDER_H

#include <cstdint>

namespace ZT {

inline void putU32le(unsigned char *out, std::uint32_t v)
{
    out[0] = static_cast<unsigned char>(v);
    out[1] = static_cast<unsigned char>(v >> 8);
    out[2] = static_cast<unsigned char>(v >> 16);
    out[3] = static_cast<unsigned char>(v >> 24);
}

inline std::uint32_t getU32le(const unsigned char *in)
{
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more shifted by
    // 24 would reach the sign bit.
    return static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
           (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
}

} // namespace ZT

#endif
