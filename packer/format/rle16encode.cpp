/*
 * Encodes 2-byte units as run-length packets, counting the input in units rather than bytes.
 */
#include "packer/format/codecs.h"
#include "packer/format/rleencode.h"

namespace ZT {

// Whole units are compared, so the bytes 1, 2, 1, 2 are a run of two and become 0x82, 1, 2.
bool rle16EncodeWith(const CodecAllocator &alloc, const std::uint16_t *src, std::uint32_t srcUnits,
                     unsigned char **out, std::uint32_t *outLen)
{
    // Read as bytes: the caller's units need not be aligned.
    return rleEncodeUnits<std::uint16_t>(alloc, reinterpret_cast<const unsigned char *>(src), srcUnits,
                                         out, outLen);
}

bool rle16Encode(const std::uint16_t *src, std::uint32_t srcUnits, unsigned char **out, std::uint32_t *outLen)
{
    return rle16EncodeWith(cCodecAllocator(), src, srcUnits, out, outLen);
}

} // namespace ZT
