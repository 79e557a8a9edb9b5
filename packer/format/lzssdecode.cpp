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

// How far back in the output a reference to ring position `position` reads
// when its first byte goes to output offset outPos: from 1 to 4096.
inline std::size_t distanceBack(unsigned position, std::size_t outPos)
{
    const unsigned r = static_cast<unsigned>((kLzssStart + outPos) & kLzssRingMask);
    return ((r - position - 1) & kLzssRingMask) + 1;
}

// Every reference is copied as wide as the longest, whatever its length.
constexpr std::size_t kCopyWidth = kLzssMaxMatch;
// Room that whole groups need: a group's bytes at their longest, and eight
// references at their longest. A copy that is wider than its reference
// still ends where the longest reference from its start would.
constexpr std::size_t kGroupCodedRoom = kLzssMaxGroup;
constexpr std::size_t kGroupOutputRoom = 8 * kLzssMaxMatch;

// Copies kCopyWidth bytes, all read before any is written. A source less
// than that far back then reads, past the reference's length, bytes that are
// not final yet; they land beyond the reference, where later items write.
inline void copyReference(unsigned char *to, const unsigned char *from)
{
    static_assert(kCopyWidth == 8 + 8 + 2, "three moves cover the widest reference");
    std::uint64_t first, second;
    std::uint16_t last;
    std::memcpy(&first, from, 8);
    std::memcpy(&second, from + 8, 8);
    std::memcpy(&last, from + 16, 2);
    std::memcpy(to, &first, 8);
    std::memcpy(to + 8, &second, 8);
    std::memcpy(to + 16, &last, 2);
}

// The k-th item of a whole group (flag bit k set for a literal), once the
// output holds a full ring: every reference then names bytes of the output.
template <int k>
inline void decodeGroupItem(unsigned flags, const unsigned char *coded, std::size_t &in, unsigned char *dst,
                            std::size_t &outPos)
{
    unsigned char *to = dst + outPos;
    if (flags & (1u << k)) {
        *to = coded[in++];
        ++outPos;
        return;
    }
    const unsigned b0 = coded[in];
    const unsigned b1 = coded[in + 1];
    in += 2;
    const unsigned position = b0 | ((b1 & 0xF0u) << 4);
    const std::size_t length = (b1 & 0x0Fu) + (kLzssThreshold + 1);
    const unsigned r = static_cast<unsigned>(outPos + kLzssStart) & kLzssRingMask;
    // The named position lies `ahead` past r going round the ring, that is
    // a ring's length less than that back in the output.
    const std::size_t ahead = (position - r) & kLzssRingMask;
    const unsigned char *from = to - kLzssRingSize + ahead;
    if (ahead + length <= kLzssRingSize) {
        copyReference(to, from);
    } else {
        // A reference into the bytes it is writing itself (a run).
        for (std::size_t j = 0; j < length; ++j)
            to[j] = from[j];
    }
    outPos += length;
}

// Most of a long stream: whole groups, decoded while the output already
// holds a full ring and both buffers have room for a group at its longest,
// which takes every bounds check out of the items. Starts and stops at a
// group's flag byte.
void decodeWholeGroups(const unsigned char *coded, std::size_t codedLen, std::size_t &in, unsigned char *dst,
                       std::size_t dstLen, std::size_t &outPos)
{
    while (codedLen - in >= kGroupCodedRoom && dstLen - outPos >= kGroupOutputRoom) {
        const unsigned flags = coded[in++];
        decodeGroupItem<0>(flags, coded, in, dst, outPos);
        decodeGroupItem<1>(flags, coded, in, dst, outPos);
        decodeGroupItem<2>(flags, coded, in, dst, outPos);
        decodeGroupItem<3>(flags, coded, in, dst, outPos);
        decodeGroupItem<4>(flags, coded, in, dst, outPos);
        decodeGroupItem<5>(flags, coded, in, dst, outPos);
        decodeGroupItem<6>(flags, coded, in, dst, outPos);
        decodeGroupItem<7>(flags, coded, in, dst, outPos);
    }
}

} // namespace

// The destination itself serves as the ring: ring position P holds the byte
// last written there, which lies a fixed distance back in the output. Until
// the output holds a whole ring, a reference may name positions it has not
// written yet, whose bytes come from the ring's initial content. This loop
// decodes item by item with every check; whole groups go faster once the
// ring is full, and the loop takes the stream's end again.
bool lzssDecode(const unsigned char *coded, std::uint32_t codedLen, unsigned char *dst, std::uint32_t dstLen)
{
    std::size_t in = 0;
    std::size_t outPos = 0;
    unsigned flags = 0;
    while (in < codedLen) {
        // Bit 9 clear: the group's eight items are done, a flag byte is next.
        if ((flags & 0x200u) == 0 && outPos >= kLzssRingSize) {
            decodeWholeGroups(coded, codedLen, in, dst, dstLen, outPos);
            if (in == codedLen)
                break;
        }
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            flags = coded[in++] | 0xFF00u;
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

        const std::size_t back = distanceBack(position, outPos);
        unsigned char *to = dst + outPos;
        for (std::size_t k = 0; k < length; ++k) {
            const std::size_t at = outPos + k;
            to[k] = at >= back ? dst[at - back] : initialRingByte((position + k) & kLzssRingMask);
        }
        outPos += length;
    }
    return outPos == dstLen;
}

} // namespace ZT
