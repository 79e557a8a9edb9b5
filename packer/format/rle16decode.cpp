/*
 * Decodes run-length packets of 2-byte units, with the unit count widened before doubling so it
 * cannot wrap.
 */
#include "packer/format/codecs.h"
#include "packer/format/rledecode.h"

namespace ZT {

bool rle16Decode(const unsigned char *coded, std::uint32_t codedLen, std::uint16_t *dst, std::uint32_t dstUnits)
{
    return rleDecodeUnits<2>(coded, codedLen, reinterpret_cast<unsigned char *>(dst),
                             static_cast<std::uint64_t>(dstUnits) * 2);
}

} // namespace ZT
