#include "packer/format/packmethods.h"

#include "packer/format/codecs.h"
#include "packer/format/decodedsize.h"
#include "packer/format/packmethod.h"

#include <cstring>
#include <vector>

namespace ZT {

namespace {

// Rle16 codes the entry's whole 2-byte units; an odd last byte is not
// part of the stream.
bool rle16EncodeBytes(const unsigned char *src, std::uint32_t srcLen, unsigned char **out, std::uint32_t *outLen)
{
    std::vector<std::uint16_t> units(srcLen / 2);
    if (!units.empty())
        std::memcpy(units.data(), src, units.size() * 2);
    return rle16Encode(units.data(), static_cast<std::uint32_t>(units.size()), out, outLen);
}

// Written unit by unit into the caller's suitably aligned block; an odd
// last byte is not part of the stream and stays as it was.
bool rle16DecodeBytes(const unsigned char *coded, std::uint32_t codedLen, unsigned char *dst, std::uint32_t dstLen)
{
    return rle16Decode(coded, codedLen, reinterpret_cast<std::uint16_t *>(dst), dstLen / 2);
}

#define ZT_PACK_METHOD_CODEC(name, code, unit, encode, decode, decodedSize, maxDecodedSize)                            \
    {name, unit, encode, decode, decodedSize, maxDecodedSize},
const CPackMethodCodec kCodecs[] = {ZT_PACK_METHODS(ZT_PACK_METHOD_CODEC)};
#undef ZT_PACK_METHOD_CODEC

} // namespace

const CPackMethodCodec *packMethodCodec(std::uint8_t method)
{
    for (const CPackMethodCodec &codec : kCodecs) {
        if (codec.method == method)
            return &codec;
    }
    return nullptr;
}

bool encodeEntry(std::uint8_t method, const unsigned char *bytes, std::uint32_t length, unsigned char **coded,
                 std::uint32_t *codedLen)
{
    const CPackMethodCodec *codec = packMethodCodec(method);
    if (codec == nullptr)
        return false;
    return codec->encode == nullptr || codec->encode(bytes, length, coded, codedLen);
}

bool decodeEntry(std::uint8_t method, const unsigned char *coded, std::uint32_t codedLen, unsigned char *dst,
                 std::uint32_t dstLen)
{
    const CPackMethodCodec *codec = packMethodCodec(method);
    return codec != nullptr && codec->decode != nullptr && codec->decode(coded, codedLen, dst, dstLen);
}

std::uint64_t codedPartOf(std::uint8_t method, std::uint32_t originalSize)
{
    const CPackMethodCodec *codec = packMethodCodec(method);
    const std::uint32_t unit = codec != nullptr ? codec->unit : 1;
    return originalSize - originalSize % unit;
}

} // namespace ZT
