#ifndef ZT_PACKER_FORMAT_RLEDECODE_H
#define ZT_PACKER_FORMAT_RLEDECODE_H

// Internal: the run-length decoder over units of `width` bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ZT {

// Both buffers are checked before every packet; false for a packet that
// runs past the coded bytes or the destination, and for a stream that
// leaves part of the destination unwritten.
template <std::size_t width>
bool rleDecodeUnits(const unsigned char *coded, std::size_t codedLen, unsigned char *dst,
                    std::uint64_t dstBytes)
{
    std::size_t in = 0;
    std::uint64_t outPos = 0;
    while (in < codedLen) {
        const unsigned header = coded[in++];
        const std::size_t bytes = (header & 0x7Fu) * width;
        if (bytes > dstBytes - outPos)
            return false;
        if (header < 0x80u) {
            if (bytes > codedLen - in)
                return false;
            if (bytes)
                std::memcpy(dst + outPos, coded + in, bytes);
            in += bytes;
        } else {
            if (width > codedLen - in)
                return false;
            // A unit of equal bytes is a plain byte fill.
            bool sameBytes = true;
            for (std::size_t k = 1; k < width; ++k)
                sameBytes = sameBytes && coded[in + k] == coded[in];
            if (sameBytes) {
                if (bytes)
                    std::memset(dst + outPos, coded[in], bytes);
            } else {
                for (std::size_t k = 0; k < bytes; k += width)
                    std::memcpy(dst + outPos + k, coded + in, width);
            }
            in += width;
        }
        outPos += bytes;
    }
    return outPos == dstBytes;
}

} // namespace ZT

#endif
