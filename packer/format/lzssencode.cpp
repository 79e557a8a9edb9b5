#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "packer/format/codecs.h"
#include "packer/format/codedoutput.h"
#include "packer/format/lzssformat.h"

namespace ZT {

namespace {

constexpr unsigned kNone = kLzssRingSize;     // "no node"
constexpr unsigned kRoots = kLzssRingSize + 1; // root slot of byte b is kRoots + b
constexpr unsigned kMirror = kLzssMaxMatch - 1; // positions 4096.. repeat 0..16
constexpr unsigned kLeft = 0;
constexpr unsigned kRight = 1;

#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define ZT_LZSS_WORD_COMPARE 1
#endif

#if defined(ZT_LZSS_WORD_COMPARE)
// Eight bytes as a number that orders as they do compared one by one; the
// leading zeros of two such numbers' difference count their equal bytes.
inline std::uint64_t bigEndianWord(const unsigned char *bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return __builtin_bswap64(word);
}
#endif

// The part of an 18-byte key that the search compares (bytes 1 to 17; the
// root slot has settled byte 0), prepared once per insertion.
class CKeyWords {
public:
    explicit CKeyWords(const unsigned char *key) : m_key(key)
    {
#if defined(ZT_LZSS_WORD_COMPARE)
        m_high = bigEndianWord(key + 1);
        m_low = bigEndianWord(key + 9);
#endif
    }

    // The first index from 1 to 17 at which the key and other differ, or 18;
    // right becomes 1 when the key is the greater there (or all agree).
    unsigned compare(const unsigned char *other, unsigned &right) const
    {
#if defined(ZT_LZSS_WORD_COMPARE)
        const std::uint64_t high = bigEndianWord(other + 1);
        if (high != m_high) {
            right = m_high > high;
            return 1 + static_cast<unsigned>(__builtin_clzll(high ^ m_high)) / 8;
        }
        const std::uint64_t low = bigEndianWord(other + 9);
        if (low != m_low) {
            right = m_low > low;
            return 9 + static_cast<unsigned>(__builtin_clzll(low ^ m_low)) / 8;
        }
        right = m_key[17] >= other[17];
        return m_key[17] == other[17] ? 18 : 17;
#else
        unsigned i = 1;
        while (i < kLzssMaxMatch && m_key[i] == other[i])
            ++i;
        right = i == kLzssMaxMatch || m_key[i] > other[i];
        return i;
#endif
    }

private:
    const unsigned char *m_key;
#if defined(ZT_LZSS_WORD_COMPARE)
    std::uint64_t m_high = 0; // bytes 1 to 8
    std::uint64_t m_low = 0;  // bytes 9 to 16
#endif
};

// The ring and the forest of search trees over its positions. Each call
// makes its own: the loader decodes from two threads and packs may be
// written while it runs.
class CLzssTree {
public:
    CLzssTree()
    {
        // Ring positions the input has not reached yet hold zero, as in a
        // freshly started program; the search may compare them near the end.
        std::memset(m_ring, kLzssFill, kLzssStart);
        std::memset(m_ring + kLzssStart, 0, sizeof m_ring - kLzssStart);
        for (unsigned b = 0; b < 256; ++b)
            m_child[kRoots + b][kRight] = kNone;
        for (unsigned p = 0; p < kLzssRingSize; ++p)
            m_parent[p] = kNone;
    }

    unsigned char *ring() { return m_ring; }
    unsigned matchLength() const { return m_matchLength; }
    unsigned matchPosition() const { return m_matchPosition; }
    // Near the end of the input a match can run on into ring bytes past the remaining text, and
    // the encoder must not claim those.
    void clipMatch(unsigned length)
    {
        if (m_matchLength > length)
            m_matchLength = length;
    }

    // Positions 0 to 16 are written twice so that the 18-byte key at position 4095 can be read
    // straight through to index 4112.
    void store(unsigned position, unsigned char byte)
    {
        m_ring[position] = byte;
        if (position < kMirror)
            m_ring[position + kLzssRingSize] = byte;
    }

    // The encoder spends most of its time here, one node per step. Keys are
    // compared a word at a time and the best match is kept without a jump:
    // whether a node matches longer is as hard to foretell as a coin.
    void insert(unsigned r)
    {
        const unsigned char *key = m_ring + r;
        const CKeyWords keyWords(key);
        unsigned node = kRoots + key[0];
        unsigned right = kRight;
        m_child[r][kLeft] = m_child[r][kRight] = kNone;
        unsigned bestLength = 0;
        unsigned bestPosition = m_matchPosition;
        for (;;) {
            std::uint16_t &link = right ? m_child[node][kRight] : m_child[node][kLeft];
            if (link == kNone) {
                link = static_cast<std::uint16_t>(r);
                m_parent[r] = static_cast<std::uint16_t>(node);
                m_matchLength = bestLength;
                m_matchPosition = bestPosition;
                return;
            }
            node = link;
            const unsigned i = keyWords.compare(m_ring + node, right);
            // Only a longer match replaces the one recorded.
            const bool longer = i > bestLength;
            bestPosition = longer ? node : bestPosition;
            bestLength = longer ? i : bestLength;
            if (i >= kLzssMaxMatch)
                break;
        }
        m_matchLength = bestLength;
        m_matchPosition = bestPosition;
        // A full match: r takes the older node's place, which leaves the tree.
        m_parent[r] = m_parent[node];
        m_child[r][kLeft] = m_child[node][kLeft];
        m_child[r][kRight] = m_child[node][kRight];
        m_parent[m_child[node][kLeft]] = static_cast<std::uint16_t>(r);
        m_parent[m_child[node][kRight]] = static_cast<std::uint16_t>(r);
        relink(node, r);
        m_parent[node] = kNone;
    }

    void remove(unsigned p)
    {
        if (m_parent[p] == kNone)
            return;
        unsigned q;
        if (m_child[p][kRight] == kNone) {
            q = m_child[p][kLeft];
        } else if (m_child[p][kLeft] == kNone) {
            q = m_child[p][kRight];
        } else {
            q = m_child[p][kLeft];
            if (m_child[q][kRight] != kNone) {
                do
                    q = m_child[q][kRight];
                while (m_child[q][kRight] != kNone);
                m_child[m_parent[q]][kRight] = m_child[q][kLeft];
                m_parent[m_child[q][kLeft]] = m_parent[q];
                m_child[q][kLeft] = m_child[p][kLeft];
                m_parent[m_child[p][kLeft]] = static_cast<std::uint16_t>(q);
            }
            m_child[q][kRight] = m_child[p][kRight];
            m_parent[m_child[p][kRight]] = static_cast<std::uint16_t>(q);
        }
        m_parent[q] = m_parent[p];
        relink(p, q);
        m_parent[p] = kNone;
    }

private:
    // The parent's link that names `from` names `to` instead.
    void relink(unsigned from, unsigned to)
    {
        std::uint16_t *children = m_child[m_parent[from]];
        children[children[kRight] == from ? kRight : kLeft] = static_cast<std::uint16_t>(to);
    }

    unsigned char m_ring[kLzssRingSize + kMirror];
    // Left and right child of every ring position and of the root slots (a
    // root slot uses its right child only); links hold ring positions, kNone
    // or root slots. kNone's parent entry takes the writes aimed at "no node".
    std::uint16_t m_child[kLzssRingSize + 1 + 256][2];
    std::uint16_t m_parent[kLzssRingSize + 1];
    unsigned m_matchPosition = 0;
    unsigned m_matchLength = 0;
};

} // namespace

bool lzssEncodeWith(const CodecAllocator &alloc, const unsigned char *src, std::uint32_t srcLen,
                    unsigned char **out, std::uint32_t *outLen)
{
    if (srcLen == 0) {
        *out = nullptr;
        *outLen = 0;
        return true;
    }
    std::unique_ptr<CLzssTree> tree(new (std::nothrow) CLzssTree);
    if (!tree)
        return false;
    CCodedOutput coded(alloc);
    if (!coded.start())
        return false;

    unsigned char *ring = tree->ring();
    const unsigned char *next = src;
    const unsigned char *const end = src + srcLen;
    unsigned s = 0;
    unsigned r = kLzssStart;
    unsigned len = 0;
    while (len < kLzssMaxMatch && next != end)
        ring[r + len++] = *next++;
    // Files the blanks before the start as match candidates; r goes last since only the latest
    // insert's match is kept.
    for (unsigned i = 1; i <= kLzssMaxMatch; ++i)
        tree->insert(r - i);
    tree->insert(r);

    unsigned char group[kLzssMaxGroup];
    group[0] = 0;
    std::size_t groupLen = 1;
    unsigned mask = 1;
    while (len > 0) {
        tree->clipMatch(len);
        unsigned matched = tree->matchLength();
        if (matched <= kLzssThreshold) {
            matched = 1;
            group[0] = static_cast<unsigned char>(group[0] | mask);
            group[groupLen++] = ring[r];
        } else {
            const unsigned position = tree->matchPosition();
            // Position 0xABC with length 5 becomes 0xBC, 0xA2: the low eight bits first, then the
            // upper four beside the length less 3.
            group[groupLen++] = static_cast<unsigned char>(position);
            group[groupLen++] =
                static_cast<unsigned char>(((position >> 4) & 0xF0) | (matched - (kLzssThreshold + 1)));
        }
        mask = (mask << 1) & 0xFF;
        if (mask == 0) {
            if (!coded.reserve(groupLen))
                return false;
            coded.put(group, groupLen);
            group[0] = 0;
            groupLen = 1;
            mask = 1;
        }

        unsigned i = 0;
        for (; i < matched && next != end; ++i) {
            // In the ring s runs 18 ahead of r, so it names the oldest position. Other keys that
            // reach over byte s start after r and have already left the tree, so no filed key
            // changes when the byte is stored.
            tree->remove(s);
            tree->store(s, *next++);
            s = (s + 1) & kLzssRingMask;
            r = (r + 1) & kLzssRingMask;
            tree->insert(r);
        }
        // With the input used up nothing is stored; the look-ahead shrinks instead, and an empty
        // one is not inserted.
        for (; i < matched; ++i) {
            tree->remove(s);
            s = (s + 1) & kLzssRingMask;
            r = (r + 1) & kLzssRingMask;
            if (--len)
                tree->insert(r);
        }
    }
    // Flag bits left unused stay 0; the decoder stops at the end of the coded bytes before it
    // takes them for references.
    if (groupLen > 1) {
        if (!coded.reserve(groupLen))
            return false;
        coded.put(group, groupLen);
    }
    return coded.finish(out, outLen);
}

bool lzssEncode(const unsigned char *src, std::uint32_t srcLen, unsigned char **out, std::uint32_t *outLen)
{
    return lzssEncodeWith(cCodecAllocator(), src, srcLen, out, outLen);
}

} // namespace ZT
