#include "packer/format/decodedsize.h"

#include "packer/format/lzssformat.h"
#include "packer/format/packmethods.h"

#include <cstddef>

namespace ZT {

namespace {

constexpr std::uint64_t kRleMaxUnits = 0x7F;

// The same packet walk as the run-length decoder, counting instead of writing.
template <std::size_t width>
bool rleDecodedSize(const unsigned char *coded, std::size_t codedLen, std::uint64_t *size)
{
    std::uint64_t total = 0;
    std::size_t in = 0;
    while (in < codedLen) {
        const unsigned header = coded[in++];
        const std::size_t bytes = (header & 0x7Fu) * width;
        const std::size_t follows = header < 0x80u ? bytes : width;
        if (follows > codedLen - in)
            return false;
        in += follows;
        total += bytes;
    }
    *size = total;
    return true;
}

} // namespace

// The same group walk as the LZSS decoder: a flag byte before every eight
// items, a literal one byte, a reference two bytes naming its length.
bool lzssDecodedSize(const unsigned char *coded, std::uint32_t codedLen, std::uint64_t *size)
{
    std::uint64_t total = 0;
    std::size_t in = 0;
    unsigned flags = 0;
    while (in < codedLen) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            flags = coded[in++] | 0xFF00u;
            if (in == codedLen)
                break;
        }
        if (flags & 1) {
            ++in;
            ++total;
            continue;
        }
        if (codedLen - in < 2)
            return false;
        total += (coded[in + 1] & 0x0Fu) + kLzssThreshold + 1;
        in += 2;
    }
    *size = total;
    return true;
}

std::uint64_t maxDecodedSize(std::uint8_t method, std::uint32_t codedLen)
{
    const CPackMethodCodec *codec = packMethodCodec(method);
    return codec != nullptr ? codec->maxDecodedSize(codedLen) : 0;
}

bool decodedSize(std::uint8_t method, const unsigned char *coded, std::uint32_t codedLen, std::uint64_t *size)
{
    if (!size || (codedLen != 0 && !coded))
        return false;
    const CPackMethodCodec *codec = packMethodCodec(method);
    return codec != nullptr && codec->decodedSize != nullptr && codec->decodedSize(coded, codedLen, size);
}

std::uint64_t storedMaxDecodedSize(std::uint32_t codedLen)
{
    return codedLen;
}

std::uint64_t rle8MaxDecodedSize(std::uint32_t codedLen)
{
    return codedLen / 2 * kRleMaxUnits;
}

std::uint64_t rle16MaxDecodedSize(std::uint32_t codedLen)
{
    return codedLen / 3 * kRleMaxUnits * 2;
}

std::uint64_t lzssMaxDecodedSize(std::uint32_t codedLen)
{
    // Eight references to a group; the bytes left over after the last
    // whole group hold its flag byte, references, and at most one literal.
    const std::uint64_t groups = codedLen / kLzssMaxGroup;
    const std::uint64_t rest = codedLen % kLzssMaxGroup;
    std::uint64_t most = groups * 8 * kLzssMaxMatch;
    if (rest > 0)
        most += (rest - 1) / 2 * kLzssMaxMatch + (rest - 1) % 2;
    return most;
}

bool rle8DecodedSize(const unsigned char *coded, std::uint32_t codedLen, std::uint64_t *size)
{
    return rleDecodedSize<1>(coded, codedLen, size);
}

bool rle16DecodedSize(const unsigned char *coded, std::uint32_t codedLen, std::uint64_t *size)
{
    return rleDecodedSize<2>(coded, codedLen, size);
}

} // namespace ZT
