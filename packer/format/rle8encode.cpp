/*
 * Encodes single bytes as run-length packets of up to 127 bytes each, so five bytes of value 7
 * become 0x85, 7.
 */
#include "packer/format/codecs.h"
#include "packer/format/rleencode.h"

namespace ZT {

bool rle8EncodeWith(const CodecAllocator &alloc, const unsigned char *src, std::uint32_t srcLen,
                    unsigned char **out, std::uint32_t *outLen)
{
    return rleEncodeUnits<std::uint8_t>(alloc, src, srcLen, out, outLen);
}

bool rle8Encode(const unsigned char *src, std::uint32_t srcLen, unsigned char **out, std::uint32_t *outLen)
{
    return rle8EncodeWith(cCodecAllocator(), src, srcLen, out, outLen);
}

} // namespace ZT
