/*
 * Compresses a byte buffer into an LZSS stream of groups, a flag byte followed by up to eight
 * literals or two-byte references. The input slides through a 4096-byte ring whose positions are
 * filed in 256 binary search trees, one for each first byte. Inserting a position also finds the
 * longest match for the text there, so the encode loop uses the match of the latest insert, emits
 * one item and slides the ring by that item's length. A position must leave its tree before its
 * byte is overwritten.
 */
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
            m_right[kRoots + b] = kNone;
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

    // Walks down from the root of the key's first byte, keeping the longest match met, and hangs r
    // on the first empty link. On equal lengths the node nearer the root stays, because only a
    // longer match replaces it.
    void insert(unsigned r)
    {
        const unsigned char *key = m_ring + r;
        unsigned node = kRoots + key[0];
        bool right = true;
        m_left[r] = m_right[r] = kNone;
        m_matchLength = 0;
        for (;;) {
            std::uint16_t *link = right ? &m_right[node] : &m_left[node];
            if (*link == kNone) {
                *link = static_cast<std::uint16_t>(r);
                m_parent[r] = static_cast<std::uint16_t>(node);
                return;
            }
            node = *link;
            const unsigned char *other = m_ring + node;
            // Most keys part at their second byte; test it before the wide compare.
            unsigned i = 1;
            if (key[1] == other[1]) {
                i = firstDifference(key, other);
                if (i > m_matchLength) {
                    m_matchPosition = node;
                    m_matchLength = i;
                    if (i >= kLzssMaxMatch)
                        break;
                }
            } else if (m_matchLength == 0) {
                m_matchPosition = node;
                m_matchLength = 1;
            }
            right = key[i] > other[i];
        }
        // A full match: r takes the older node's place, which leaves the tree.
        m_parent[r] = m_parent[node];
        m_left[r] = m_left[node];
        m_right[r] = m_right[node];
        // For a missing child this writes to m_parent[kNone], a spare slot that nothing reads,
        // which saves a test.
        m_parent[m_left[node]] = static_cast<std::uint16_t>(r);
        m_parent[m_right[node]] = static_cast<std::uint16_t>(r);
        relink(node, r);
        m_parent[node] = kNone;
    }

    void remove(unsigned p)
    {
        if (m_parent[p] == kNone)
            return;
        unsigned q;
        if (m_right[p] == kNone) {
            q = m_left[p];
        } else if (m_left[p] == kNone) {
            q = m_right[p];
        } else {
            // With two children, the largest key of the left subtree takes p's place, which keeps
            // the order on both sides.
            q = m_left[p];
            if (m_right[q] != kNone) {
                do
                    q = m_right[q];
                while (m_right[q] != kNone);
                m_right[m_parent[q]] = m_left[q];
                m_parent[m_left[q]] = m_parent[q];
                m_left[q] = m_left[p];
                m_parent[m_left[p]] = static_cast<std::uint16_t>(q);
            }
            m_right[q] = m_right[p];
            m_parent[m_right[p]] = static_cast<std::uint16_t>(q);
        }
        m_parent[q] = m_parent[p];
        relink(p, q);
        m_parent[p] = kNone;
    }

private:
    // The parent's link that names `from` names `to` instead.
    void relink(unsigned from, unsigned to)
    {
        // A root slot holds its child on the right, so the first test catches it and m_left is
        // never indexed beyond its end.
        const unsigned parent = m_parent[from];
        if (m_right[parent] == from)
            m_right[parent] = static_cast<std::uint16_t>(to);
        else
            m_left[parent] = static_cast<std::uint16_t>(to);
    }

    // First index from 1 to 17 at which the two 18-byte keys differ, or 18.
    static unsigned firstDifference(const unsigned char *a, const unsigned char *b)
    {
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        // Two 8-byte loads cover indexes 1 to 16. In little-endian order the lowest set bit of the
        // xor lies in the first differing byte: a difference at index 12 shows in the load at 9
        // within bits 24 to 31, giving 9 + 3.
        for (unsigned at = 1; at < 17; at += 8) {
            std::uint64_t x, y;
            std::memcpy(&x, a + at, 8);
            std::memcpy(&y, b + at, 8);
            if (x != y)
                return at + static_cast<unsigned>(__builtin_ctzll(x ^ y)) / 8;
        }
        return a[17] != b[17] ? 17 : 18;
#else
        unsigned i = 1;
        while (i < kLzssMaxMatch && a[i] == b[i])
            ++i;
        return i;
#endif
    }

    unsigned char m_ring[kLzssRingSize + kMirror];
    // Child and parent links hold ring positions, kNone or root slots.
    std::uint16_t m_left[kLzssRingSize + 1];
    // Root slots exist in this array alone, as indexes 4097 to 4352, so a tree hangs from its
    // root's right link.
    std::uint16_t m_right[kLzssRingSize + 1 + 256];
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
