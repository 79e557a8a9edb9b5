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

// Every item is copied as two 16-byte chunks, the second loaded after the
// first is stored: a reference that reads at least a chunk back then sees
// its own earlier bytes final. A literal is copied the same way from the
// coded bytes, so that literals and references take one path and the
// flag bit chooses only where from and how far, without a jump.
constexpr std::size_t kChunk = 16;
constexpr std::size_t kCopyWidth = 2 * kChunk;
static_assert(kCopyWidth >= kLzssMaxMatch, "two chunks cover the longest reference");
// Room that whole groups need: the coded bytes of a group at its longest
// and the chunks read past its last item; the output of eight references
// at their longest and the chunks written past the last.
constexpr std::size_t kGroupCodedRoom = kLzssMaxGroup + kCopyWidth;
constexpr std::size_t kGroupOutputRoom = 7 * kLzssMaxMatch + kCopyWidth;

#if defined(__GNUC__)
#define ZT_LZSS_RARELY(condition) __builtin_expect(!!(condition), 0)
#define ZT_LZSS_COLD __attribute__((noinline, cold))
#else
#define ZT_LZSS_RARELY(condition) (condition)
#define ZT_LZSS_COLD
#endif

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define ZT_LZSS_LITTLE_ENDIAN 1
#endif

// A reference less than a chunk back: a run of a pattern of distance =
// back + 1 bytes (a pixel of an image, a blank), all of them final. The
// run is written from words that hold the pattern, never read back from
// bytes just written (which would wait for those stores). A literal comes
// here when its unused distance is short, and copies its one byte from the
// coded bytes. Writes at most 32 bytes; kept out of line, so that the
// items' loop keeps its values in registers.
ZT_LZSS_COLD void copyRun(unsigned char *to, const unsigned char *from, std::size_t back, std::size_t length)
{
#if defined(ZT_LZSS_LITTLE_ENDIAN)
    static_cast<void>(length);
    const std::size_t distance = back + 1;
    std::uint64_t first;
    std::memcpy(&first, from, 8);
    if (distance <= 8) {
        // The pattern repeated across a word, stored at each whole number of
        // patterns that fits in a word: four stores reach byte 23.
        static const unsigned char kWholePatterns[9] = {0, 8, 8, 6, 8, 5, 6, 7, 8};
        if (distance < 8) {
            first &= (std::uint64_t(1) << (8 * distance)) - 1;
            for (std::size_t shift = 8 * distance; shift < 64; shift *= 2)
                first |= first << shift;
        }
        const std::size_t step = kWholePatterns[distance];
        std::memcpy(to, &first, 8);
        std::memcpy(to + step, &first, 8);
        std::memcpy(to + 2 * step, &first, 8);
        std::memcpy(to + 3 * step, &first, 8);
        return;
    }
    // 9 to 15 bytes: the pattern's two words, at 0 and 8, then again a
    // pattern further on; each later store mends the bytes past the pattern
    // that an earlier one wrote.
    std::uint64_t second;
    std::memcpy(&second, from + 8, 8);
    std::memcpy(to, &first, 8);
    std::memcpy(to + 8, &second, 8);
    std::memcpy(to + distance, &first, 8);
    std::memcpy(to + distance + 8, &second, 8);
#else
    static_cast<void>(back);
    for (std::size_t j = 0; j < length; ++j)
        to[j] = from[j];
#endif
}

inline void copyChunks(unsigned char *to, const unsigned char *from)
{
    unsigned char chunk[kChunk];
    std::memcpy(chunk, from, kChunk);
    std::memcpy(to, chunk, kChunk);
    std::memcpy(chunk, from + kChunk, kChunk);
    std::memcpy(to + kChunk, chunk, kChunk);
}

// The whole-group decoder's place: the next coded item and the next output
// byte, with that byte's address counted so that its ring position comes
// with one subtraction.
struct GroupCursor {
    const unsigned char *item;
    unsigned char *to;
    std::uintptr_t ringBias; // (to + ringBias) mod 4096 is one less than to's ring position
};

// The k-th item of a whole group (flag bit k set for a literal), once the
// output holds a full ring: every reference then names bytes of the output.
// A literal's two "reference" bytes are its own byte and the next, read
// but not used. The choices are masks, not jumps: literals and references
// alternate as unforeseeably as a coin.
template <int k>
inline void decodeGroupItem(unsigned flags, GroupCursor &at)
{
    const std::uintptr_t literal = (flags >> k) & 1u;
    const std::uintptr_t isReference = literal - 1; // all ones for a reference
    const unsigned b0 = at.item[0];
    const unsigned b1 = at.item[1];
    const std::uintptr_t position = b0 | ((b1 & 0xF0u) << 4);
    // The named position is back + 1 bytes back in the output, 1 to 4096.
    const std::uintptr_t back = (reinterpret_cast<std::uintptr_t>(at.to) + at.ringBias - position) & kLzssRingMask;
    const auto item = reinterpret_cast<std::uintptr_t>(at.item);
    const std::uintptr_t reference = reinterpret_cast<std::uintptr_t>(at.to) - back - 1;
    const auto *from = reinterpret_cast<const unsigned char *>(item ^ ((item ^ reference) & isReference));
    const std::size_t length = (((b1 & 0x0Fu) + (kLzssThreshold + 1)) & isReference) + literal;
    // A literal whose unused "back" is short goes this way too, and copies
    // its one byte.
    if (ZT_LZSS_RARELY(back < kChunk - 1))
        copyRun(at.to, from, back, length);
    else
        copyChunks(at.to, from);
    at.to += length;
    at.item += 2 - literal;
}

// Most of a long stream: whole groups, decoded while the output already
// holds a full ring and both buffers have room for a group at its longest
// and the chunks past it, which takes every bounds check out of the items.
// Starts and stops at a group's flag byte.
void decodeWholeGroups(const unsigned char *coded, std::size_t codedLen, std::size_t &in, unsigned char *dst,
                       std::size_t dstLen, std::size_t &outPos)
{
    GroupCursor at{coded + in, dst + outPos, kLzssStart - 1 - reinterpret_cast<std::uintptr_t>(dst)};
    const unsigned char *const codedEnd = coded + codedLen;
    unsigned char *const dstEnd = dst + dstLen;
    while (static_cast<std::size_t>(codedEnd - at.item) >= kGroupCodedRoom &&
           static_cast<std::size_t>(dstEnd - at.to) >= kGroupOutputRoom) {
        const unsigned flags = *at.item++;
        decodeGroupItem<0>(flags, at);
        decodeGroupItem<1>(flags, at);
        decodeGroupItem<2>(flags, at);
        decodeGroupItem<3>(flags, at);
        decodeGroupItem<4>(flags, at);
        decodeGroupItem<5>(flags, at);
        decodeGroupItem<6>(flags, at);
        decodeGroupItem<7>(flags, at);
    }
    in = static_cast<std::size_t>(at.item - coded);
    outPos = static_cast<std::size_t>(at.to - dst);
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
