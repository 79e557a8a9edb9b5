// What a coded stream can decode to, known before decoding: the bound per
// method and the exact size from the packets.

#include <gtest/gtest.h>

#include "packer/format/decodedsize.h"
#include "packer/format/packmethod.h"
#include "tests/packer/format/codecharness.h"

using namespace codectest;

namespace {

std::uint8_t methodOf(Codec codec)
{
    switch (codec) {
    case Codec::Rle8: return ZT::Rle8;
    case Codec::Rle16: return ZT::Rle16;
    case Codec::Lzss: return ZT::Lzss;
    }
    return 0;
}

TEST(DecodedSize, BoundPerMethod)
{
    const struct {
        std::uint8_t method;
        std::uint32_t codedLen;
        std::uint64_t most;
    } rows[] = {
        {ZT::Stored, 10, 10},
        {ZT::Rle8, 0, 0},    {ZT::Rle8, 1, 0},    {ZT::Rle8, 2, 127},  {ZT::Rle8, 3, 127},  {ZT::Rle8, 4, 254},
        {ZT::Rle16, 2, 0},   {ZT::Rle16, 3, 254}, {ZT::Rle16, 5, 254}, {ZT::Rle16, 6, 508},
        // flag byte alone; a literal; a reference; a reference and a literal
        {ZT::Lzss, 1, 0},    {ZT::Lzss, 2, 1},    {ZT::Lzss, 3, 18},   {ZT::Lzss, 4, 19},
        // a whole group of eight references, then what the next group adds
        {ZT::Lzss, 17, 144}, {ZT::Lzss, 18, 144}, {ZT::Lzss, 20, 162}, {ZT::Lzss, 33, 144 + 7 * 18 + 1},
        {ZT::Rle8, 0xFFFFFFFFu, 0x7FFFFFFFull * 127},
        {0, 100, 0}, {5, 100, 0},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ZT::maxDecodedSize(row.method, row.codedLen), row.most)
            << "method " << int(row.method) << ", " << row.codedLen << " bytes";
}

// Streams that reach the bound, and ordinary ones, with the size written
// out by hand; each decodes into exactly that many bytes.
TEST(DecodedSize, ExactSizeFromThePackets)
{
    const struct {
        const char *label;
        Codec codec;
        Bytes coded;
        std::uint64_t size;
    } rows[] = {
        {"rle8 longest repeat", Codec::Rle8, hex("FF 41"), 127},
        {"rle8 literal and repeat", Codec::Rle8, hex("82 41 01 42"), 3},
        {"rle8 empty packets", Codec::Rle8, hex("00 80 41"), 0},
        {"rle8 nothing", Codec::Rle8, {}, 0},
        {"rle16 longest repeat", Codec::Rle16, hex("FF 01 02"), 254},
        {"rle16 repeat and literal", Codec::Rle16, hex("83 01 00 01 02 00"), 8},
        {"lzss a group of eight longest references", Codec::Lzss,
         hex("00 EE FF EE FF EE FF EE FF EE FF EE FF EE FF EE FF"), 144},
        {"lzss literals and a reference", Codec::Lzss, hex("07 41 42 43 EE F6"), 12},
        {"lzss group of no items at the end", Codec::Lzss, hex("FF 41 41 41 41 41 41 41 41 00"), 8},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        std::uint64_t size = 99;
        ASSERT_TRUE(ZT::decodedSize(methodOf(row.codec), row.coded.data(), static_cast<std::uint32_t>(row.coded.size()),
                                    &size));
        EXPECT_EQ(size, row.size);
        EXPECT_LE(size, ZT::maxDecodedSize(methodOf(row.codec), static_cast<std::uint32_t>(row.coded.size())));
        const Decoded decoded = decodeWith(row.codec, row.coded, static_cast<std::size_t>(row.size));
        EXPECT_TRUE(decoded.ok);
    }
}

TEST(DecodedSize, PacketsRunningPastTheStreamAreRefused)
{
    const struct {
        const char *label;
        std::uint8_t method;
        Bytes coded;
    } rows[] = {
        {"rle8 repeat without its byte", ZT::Rle8, hex("83")},
        {"rle8 literal one byte short", ZT::Rle8, hex("03 41 42")},
        {"rle16 repeat with half a unit", ZT::Rle16, hex("83 01")},
        {"rle16 literal one byte short", ZT::Rle16, hex("02 01 02 03")},
        {"lzss reference cut in two", ZT::Lzss, hex("01 41 EE")},
        {"stored is no codec", ZT::Stored, hex("41")},
        {"unknown method", 9, hex("41")},
    };
    for (const auto &row : rows) {
        std::uint64_t size = 77;
        EXPECT_FALSE(ZT::decodedSize(row.method, row.coded.data(), static_cast<std::uint32_t>(row.coded.size()), &size))
            << row.label;
    }
}

// Any bytes as a stream: the walk and the decoder agree on which streams
// hold together and on their size, and the size keeps within the bound.
TEST(DecodedSize, AgreesWithTheDecoderOnArbitraryBytes)
{
    for (Codec codec : {Codec::Rle8, Codec::Rle16, Codec::Lzss}) {
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            const Bytes coded = randomBytes(1 + seed % 40, seed);
            std::uint64_t size = 0;
            const bool whole =
                ZT::decodedSize(methodOf(codec), coded.data(), static_cast<std::uint32_t>(coded.size()), &size);
            SCOPED_TRACE(std::string(codecName(codec)) + " seed " + std::to_string(seed));
            if (whole) {
                EXPECT_LE(size, ZT::maxDecodedSize(methodOf(codec), static_cast<std::uint32_t>(coded.size())));
                EXPECT_TRUE(decodeWith(codec, coded, static_cast<std::size_t>(size)).ok);
            } else {
                EXPECT_FALSE(decodeWith(codec, coded, 4096).ok);
            }
        }
    }
}

} // namespace
