#ifndef ZT_PACKER_FORMAT_PACKMETHODS_H
#define ZT_PACKER_FORMAT_PACKMETHODS_H

// What an entry's method does with its bytes, one row per method of
// ZT_PACK_METHODS (packmethod.h): the writer encodes through it, the
// reader bounds, sizes and decodes through it.

#include <cstdint>

namespace ZT {

struct CPackMethodCodec {
    std::uint8_t method;
    // Bytes per coded unit: a stream holds the entry's whole units only.
    std::uint32_t unit;
    // As the codec functions of codecs.h, over whole entries in bytes;
    // NULL, as the size walk, for Stored.
    bool (*encode)(const unsigned char *src, std::uint32_t srcLen, unsigned char **out, std::uint32_t *outLen);
    bool (*decode)(const unsigned char *coded, std::uint32_t codedLen, unsigned char *dst, std::uint32_t dstLen);
    bool (*decodedSize)(const unsigned char *coded, std::uint32_t codedLen, std::uint64_t *size);
    std::uint64_t (*maxDecodedSize)(std::uint32_t codedLen);
};

// The row of a method code; NULL for a code that names no method.
const CPackMethodCodec *packMethodCodec(std::uint8_t method);

// Encodes length bytes as method does, into a buffer of the C allocator
// that the caller owns (release with free), as codecs.h's encoders do.
// True, with nothing coded, for Stored; false for a code that names no
// method.
bool encodeEntry(std::uint8_t method, const unsigned char *bytes, std::uint32_t length, unsigned char **coded,
                 std::uint32_t *codedLen);

// Decodes codedLen coded bytes into dst, an entry of dstLen bytes (with
// Rle16 its whole 2-byte units; an odd last byte is not written), as
// codecs.h's decoders do. dst is aligned as an allocator's block is.
// False for Stored and for a code that names no codec.
bool decodeEntry(std::uint8_t method, const unsigned char *coded, std::uint32_t codedLen, unsigned char *dst,
                 std::uint32_t dstLen);

// The bytes of an entry of originalSize bytes that its coded stream
// decodes to: its whole units.
std::uint64_t codedPartOf(std::uint8_t method, std::uint32_t originalSize);

} // namespace ZT

#endif
