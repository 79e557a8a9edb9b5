#ifndef ZT_FUZZ_CODECFUZZ_H
#define ZT_FUZZ_CODECFUZZ_H

// The checks every decoder's fuzz target makes on one input:
//  - read as a coded stream (after a 2-byte destination size), it is decoded
//    into a buffer of exactly that size: the sanitizers catch any access
//    outside the stream or the buffer, whatever the result;
//  - read as plain data, it is encoded and decoded again: the decoder must
//    succeed and give it back exactly, and refuse a destination one unit
//    too small or too large.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zt_fuzz {

inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Unit is the codec's unit: unsigned char, or std::uint16_t for Rle16.
template <typename Unit>
struct Codec {
    bool (*encode)(const Unit *src, std::uint32_t count, unsigned char **out, std::uint32_t *outLen);
    bool (*decode)(const unsigned char *coded, std::uint32_t codedLen, Unit *dst, std::uint32_t count);
};

template <typename Unit>
bool decodeInto(const Codec<Unit> &codec, const unsigned char *coded, std::size_t codedLen, std::size_t count,
                std::vector<Unit> &dst)
{
    dst.assign(count, Unit(0));
    return codec.decode(coded, static_cast<std::uint32_t>(codedLen), dst.data(), static_cast<std::uint32_t>(count));
}

template <typename Unit>
void fuzzCodec(const Codec<Unit> &codec, const std::uint8_t *data, std::size_t size)
{
    std::vector<Unit> dst;
    if (size >= 2) {
        const std::size_t count = data[0] | (static_cast<std::size_t>(data[1]) << 8);
        // A heap copy of exact length, so that an overread is caught.
        std::vector<unsigned char> coded(data + 2, data + size);
        decodeInto(codec, coded.data(), coded.size(), count, dst);
    }

    const std::size_t count = size / sizeof(Unit);
    std::vector<Unit> plain(count);
    if (count)
        std::memcpy(plain.data(), data, count * sizeof(Unit));
    unsigned char *out = nullptr;
    std::uint32_t outLen = 0;
    require(codec.encode(plain.data(), static_cast<std::uint32_t>(count), &out, &outLen));
    require((outLen == 0) == (count == 0));
    std::vector<unsigned char> coded(out, out + outLen);
    std::free(out);

    require(decodeInto(codec, coded.data(), coded.size(), count, dst));
    require(dst == plain);
    require(!decodeInto(codec, coded.data(), coded.size(), count + 1, dst));
    if (count)
        require(!decodeInto(codec, coded.data(), coded.size(), count - 1, dst));
}

} // namespace zt_fuzz

#endif
