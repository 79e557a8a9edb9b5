#include <cstdint>
#include <cstring>

#include "packer/format/codecs.h"
#include "packer/format/lzssformat.h"

namespace ZT {

namespace {

// What ring position p holds before anything is written to it: blanks
// below the first write position, zero above (never read by our encoder's
// streams).
inline unsigned char initialRingByte(unsigned p) { return p < kLzssStart ? kLzssFill : 0; }

} // namespace

// The destination itself serves as the ring: ring position P holds the byte
// last written there, which lies a fixed distance back in the output.
bool lzssDecode(const unsigned char *coded, std::uint32_t codedLen, unsigned char *dst, std::uint32_t dstLen)
{
    std::size_t in = 0;
    std::size_t outPos = 0;
    unsigned flags = 0;
    while (in < codedLen) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            const unsigned flagByte = coded[in++];
            // Eight literals that are all there and all fit: one copy.
            if (flagByte == 0xFF && codedLen - in >= 8 && dstLen - outPos >= 8) {
                std::memcpy(dst + outPos, coded + in, 8);
                in += 8;
                outPos += 8;
                flags = 0;
                continue;
            }
            flags = flagByte | 0xFF00u;
            // A group may end the stream before its first item.
            if (in == codedLen)
                break;
        }
        if (flags & 1) {
            if (outPos == dstLen)
                return false;
            dst[outPos++] = coded[in++];
            continue;
        }
        if (codedLen - in < 2)
            return false;
        const unsigned b0 = coded[in];
        const unsigned b1 = coded[in + 1];
        in += 2;
        const unsigned position = b0 | ((b1 & 0xF0u) << 4);
        const std::size_t length = (b1 & 0x0Fu) + kLzssThreshold + 1;
        if (length > dstLen - outPos)
            return false;

        const unsigned r = static_cast<unsigned>((kLzssStart + outPos) & kLzssRingMask);
        std::size_t back = (r - position) & kLzssRingMask;
        if (back == 0)
            back = kLzssRingSize;
        unsigned char *to = dst + outPos;
        if (back <= outPos) {
            const unsigned char *from = to - back;
            if (back >= kLzssMaxMatch && dstLen - outPos >= kLzssMaxMatch) {
                // Copying the longest length keeps the copy branch-free; the
                // bytes past `length` are written again by later items.
                std::memcpy(to, from, kLzssMaxMatch);
            } else {
                for (std::size_t k = 0; k < length; ++k)
                    to[k] = from[k];
            }
        } else {
            for (std::size_t k = 0; k < length; ++k) {
                const std::size_t at = outPos + k;
                to[k] = at >= back ? dst[at - back] : initialRingByte((position + k) & kLzssRingMask);
            }
        }
        outPos += length;
    }
    return outPos == dstLen;
}

} // namespace ZT
