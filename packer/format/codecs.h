#ifndef ZT_PACKER_FORMAT_CODECS_H
#define ZT_PACKER_FORMAT_CODECS_H

#include <cstdint>

namespace ZT {

// Encoders: the output is allocated with the C allocator and owned by the
// caller (release with free). An empty source succeeds with a null output
// and length 0. On failure the output pointer and length are untouched.
//
// Decoders: write into dst, which holds dstLen bytes (dstUnits 2-byte
// units for Rle16). They never read past codedLen bytes nor write past
// the destination, and return true only when the stream is well formed
// and decodes to exactly the destination's size.

bool rle8Encode(const unsigned char *src, std::uint32_t srcLen, unsigned char **out, std::uint32_t *outLen);
bool rle8Decode(const unsigned char *coded, std::uint32_t codedLen, unsigned char *dst, std::uint32_t dstLen);

bool rle16Encode(const std::uint16_t *src, std::uint32_t srcUnits, unsigned char **out, std::uint32_t *outLen);
bool rle16Decode(const unsigned char *coded, std::uint32_t codedLen, std::uint16_t *dst, std::uint32_t dstUnits);

bool lzssEncode(const unsigned char *src, std::uint32_t srcLen, unsigned char **out, std::uint32_t *outLen);
bool lzssDecode(const unsigned char *coded, std::uint32_t codedLen, unsigned char *dst, std::uint32_t dstLen);

// Stateless codec objects; each forwards to its pair of functions.
class CRle8Codec {
public:
    bool encode(const unsigned char *src, std::uint32_t srcLen, unsigned char **out, std::uint32_t *outLen) const
    { return rle8Encode(src, srcLen, out, outLen); }
    bool decode(const unsigned char *coded, std::uint32_t codedLen, unsigned char *dst, std::uint32_t dstLen) const
    { return rle8Decode(coded, codedLen, dst, dstLen); }
};

class CRle16Codec {
public:
    bool encode(const std::uint16_t *src, std::uint32_t srcUnits, unsigned char **out, std::uint32_t *outLen) const
    { return rle16Encode(src, srcUnits, out, outLen); }
    bool decode(const unsigned char *coded, std::uint32_t codedLen, std::uint16_t *dst, std::uint32_t dstUnits) const
    { return rle16Decode(coded, codedLen, dst, dstUnits); }
};

class CLzssCodec {
public:
    bool encode(const unsigned char *src, std::uint32_t srcLen, unsigned char **out, std::uint32_t *outLen) const
    { return lzssEncode(src, srcLen, out, outLen); }
    bool decode(const unsigned char *coded, std::uint32_t codedLen, unsigned char *dst, std::uint32_t dstLen) const
    { return lzssDecode(coded, codedLen, dst, dstLen); }
};

} // namespace ZT

#endif
