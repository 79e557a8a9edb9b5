#ifndef ZT_TESTS_PACKER_FORMAT_CODECHARNESS_H
#define ZT_TESTS_PACKER_FORMAT_CODECHARNESS_H

// One face for the three codecs, so that the tests can loop over them.

#include <cstring>
#include <string>

#include "tests/packer/format/codectestdata.h"
#include "packer/format/codecs.h"

namespace codectest {

enum class Codec { Rle8, Rle16, Lzss };

inline const char *codecName(Codec codec)
{
    switch (codec) {
    case Codec::Rle8: return "Rle8";
    case Codec::Rle16: return "Rle16";
    case Codec::Lzss: return "Lzss";
    }
    return "?";
}

struct Encoded {
    bool ok = false;
    bool nullWhenEmpty = false; // an empty result came with a null pointer
    Bytes coded;
};

// Rle16 is handed the input's whole 2-byte units.
inline Encoded encodeWith(Codec codec, const Bytes &input)
{
    unsigned char *out = nullptr;
    std::uint32_t outLen = 0;
    Encoded result;
    const auto size = static_cast<std::uint32_t>(input.size());
    switch (codec) {
    case Codec::Rle8:
        result.ok = ZT::rle8Encode(input.data(), size, &out, &outLen);
        break;
    case Codec::Rle16: {
        // Copied to a buffer of units, as a caller holding 2-byte data would.
        std::vector<std::uint16_t> units(input.size() / 2);
        if (!units.empty())
            std::memcpy(units.data(), input.data(), units.size() * 2);
        result.ok = ZT::rle16Encode(units.data(), static_cast<std::uint32_t>(units.size()), &out, &outLen);
        break;
    }
    case Codec::Lzss:
        result.ok = ZT::lzssEncode(input.data(), size, &out, &outLen);
        break;
    }
    result.nullWhenEmpty = outLen != 0 || out == nullptr;
    result.coded = adopt(out, outLen);
    return result;
}

struct Decoded {
    bool ok = false;
    bool guardIntact = true; // nothing was written past the destination
    Bytes output;
};

constexpr std::size_t kGuardBytes = 64;
constexpr unsigned char kGuard = 0xA5;

// Decodes into a destination of exactly dstBytes bytes followed by guard
// bytes (dstBytes / 2 units for Rle16). The coded bytes are copied to a
// block of their exact length so that the sanitizer sees any overread.
inline Decoded decodeWith(Codec codec, const Bytes &coded, std::size_t dstBytes)
{
    std::vector<unsigned char> codedCopy(coded);
    const unsigned char *in = codedCopy.empty() ? nullptr : codedCopy.data();
    const auto inLen = static_cast<std::uint32_t>(codedCopy.size());
    // uint16 storage keeps the Rle16 destination aligned.
    std::vector<std::uint16_t> storage((dstBytes + kGuardBytes) / 2 + 1);
    unsigned char *dst = reinterpret_cast<unsigned char *>(storage.data());
    std::memset(dst, kGuard, dstBytes + kGuardBytes);

    Decoded result;
    const auto dstLen = static_cast<std::uint32_t>(dstBytes);
    switch (codec) {
    case Codec::Rle8: result.ok = ZT::rle8Decode(in, inLen, dst, dstLen); break;
    case Codec::Rle16: result.ok = ZT::rle16Decode(in, inLen, storage.data(), dstLen / 2); break;
    case Codec::Lzss: result.ok = ZT::lzssDecode(in, inLen, dst, dstLen); break;
    }
    const std::size_t covered = codec == Codec::Rle16 ? dstBytes / 2 * 2 : dstBytes;
    for (std::size_t i = covered; i < dstBytes + kGuardBytes; ++i)
        result.guardIntact = result.guardIntact && dst[i] == kGuard;
    result.output.assign(dst, dst + covered);
    return result;
}

} // namespace codectest

#endif
