/*
 * Decodes run-length packets of single bytes, succeeding only if they fill dst exactly.
 */
#include "packer/format/codecs.h"
#include "packer/format/rledecode.h"

namespace ZT {

bool rle8Decode(const unsigned char *coded, std::uint32_t codedLen, unsigned char *dst, std::uint32_t dstLen)
{
    return rleDecodeUnits<1>(coded, codedLen, dst, dstLen);
}

} // namespace ZT
