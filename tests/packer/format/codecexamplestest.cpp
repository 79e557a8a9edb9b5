// The coded streams that the encoders must produce, written out by hand.

#include <gtest/gtest.h>

#include "codecharness.h"

using namespace codectest;

namespace {

// Checks three codecs byte for byte against a fixed table of plain inputs and their coded streams.
// The same table is walked once through encodeWith and once through decodeWith, so a row pins both
// directions. Two further tables go to the decoders only and hold valid streams that the first
// table lacks. The tests share no mutable state and can run in any order.
struct Example {
    const char *label;
    Codec codec;
    Bytes input;
    Bytes coded;
};

std::vector<Example> examples()
{
    const Bytes abc = hex("41 42 43");
    // An RLE count byte keeps the length in its low seven bits and marks a repeat with the top
    // bit, so 128 equal bytes need FF 41 (127 of them) plus 01 41. An LZSS flag byte is read from
    // its lowest bit, 1 meaning a literal. In 07 41 42 43 EE F6 the fourth item is a reference to
    // position FEE (4078) of length 6 + 3 = 9.
    return {
        {"rle8 empty", Codec::Rle8, {}, {}},
        {"rle8 41", Codec::Rle8, hex("41"), hex("01 41")},
        {"rle8 41 42", Codec::Rle8, hex("41 42"), hex("02 41 42")},
        {"rle8 41 42 42", Codec::Rle8, hex("41 42 42"), hex("01 41 82 42")},
        {"rle8 41 41 42", Codec::Rle8, hex("41 41 42"), hex("82 41 01 42")},
        {"rle8 41 42 43 44 44 44 45", Codec::Rle8, hex("41 42 43 44 44 44 45"), hex("03 41 42 43 83 44 01 45")},
        {"rle8 128 x 41", Codec::Rle8, repeat(128, 0x41), hex("FF 41 01 41")},
        {"rle8 00..81", Codec::Rle8, sequence(0x00, 0x81), hex("7F") + sequence(0x00, 0x7E) + hex("03 7F 80 81")},
        {"rle16 empty", Codec::Rle16, {}, {}},
        {"rle16 0001 x3, 0002", Codec::Rle16, hex("01 00 01 00 01 00 02 00"), hex("83 01 00 01 02 00")},
        {"lzss empty", Codec::Lzss, {}, {}},
        {"lzss 41", Codec::Lzss, hex("41"), hex("01 41")},
        {"lzss 41 42", Codec::Lzss, hex("41 42"), hex("03 41 42")},
        {"lzss 41 42 43", Codec::Lzss, abc, hex("07 41 42 43")},
        {"lzss (41 42 43) x4", Codec::Lzss, abc + abc + abc + abc, hex("07 41 42 43 EE F6")},
        {"lzss 20 x 20", Codec::Lzss, repeat(20, 0x20), hex("06 DC FF 20 20")},
        {"lzss 128 x 41", Codec::Lzss, repeat(128, 0x41),
         hex("01 41 EE FF 00 0F 12 0F 24 0F 36 0F 48 0F 5A 0F 01 41")},
    };
}

TEST(CodecExamples, EncodersWriteTheseStreams)
{
    for (const Example &example : examples()) {
        SCOPED_TRACE(example.label);
        const Encoded encoded = encodeWith(example.codec, example.input);
        EXPECT_TRUE(encoded.ok);
        EXPECT_TRUE(encoded.nullWhenEmpty);
        EXPECT_EQ(encoded.coded, example.coded);
    }
}

TEST(CodecExamples, DecodersRestoreTheInput)
{
    for (const Example &example : examples()) {
        SCOPED_TRACE(example.label);
        const Decoded decoded = decodeWith(example.codec, example.coded, example.input.size());
        EXPECT_TRUE(decoded.ok);
        EXPECT_TRUE(decoded.guardIntact);
        EXPECT_EQ(decoded.output, example.input);
    }
}

// Packets the encoders never write but a decoder must accept.
TEST(CodecExamples, EmptyPacketsExpandToNothing)
{
    // A repeat of count 0 still consumes its value, one byte for rle8 and two for rle16: in 80 41
    // 42 81 01 02 the unit 41 42 is skipped and 01 02 comes out.
    const struct {
        const char *label;
        Codec codec;
        Bytes coded;
        Bytes output;
    } rows[] = {
        {"rle8 empty literal", Codec::Rle8, hex("00"), {}},
        {"rle8 empty repeat", Codec::Rle8, hex("80 41"), {}},
        {"rle8 empty packets around data", Codec::Rle8, hex("00 80 41 01 42 80 43 00"), hex("42")},
        {"rle16 empty repeat", Codec::Rle16, hex("80 41 42 81 01 02"), hex("01 02")},
        {"lzss group of no items", Codec::Lzss, hex("FF 41 41 41 41 41 41 41 41 00"), repeat(8, 0x41)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        const Decoded decoded = decodeWith(row.codec, row.coded, row.output.size());
        EXPECT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.output, row.output);
    }
}

// The ring starts as blanks, and a reference may read bytes it is writing.
TEST(CodecExamples, LzssReferencesIntoTheInitialRingAndThemselves)
{
    // EB F3 is position FEB (4075) and length 3 + 3 = 6. Output starts at 4078, so the last three
    // bytes read are the first three just written; a copy of the source taken beforehand would
    // miss them.
    const struct {
        const char *label;
        Bytes coded;
        Bytes output;
    } rows[] = {
        {"3 blanks from position 0", hex("00 00 00"), repeat(3, 0x20)},
        {"18 blanks from 4060", hex("00 DC FF"), repeat(18, 0x20)},
        {"blanks at 4075..4077, then its own bytes", hex("00 EB F3"), repeat(6, 0x20)},
        {"41, then 18 from 4078", hex("01 41 EE FF"), repeat(19, 0x41)},
        {"41 42, then 6 from 4078", hex("03 41 42 EE F3"), hex("41 42 41 42 41 42 41 42")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        const Decoded decoded = decodeWith(Codec::Lzss, row.coded, row.output.size());
        EXPECT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.output, row.output);
    }
}

} // namespace
