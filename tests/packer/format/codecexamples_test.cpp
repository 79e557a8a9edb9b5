// The coded streams that the encoders must produce, written out by hand.

#include <gtest/gtest.h>

#include "tests/packer/format/codecharness.h"

using namespace codectest;

namespace {

// One row serves both directions: the encoder must turn input into coded, and the decoder must
// turn coded back into input. A stream that only a decoder has to accept therefore belongs in the
// tests further down.
struct Example {
    const char *label;
    Codec codec;
    Bytes input;
    Bytes coded;
};

// A run of one byte after its first literal: every reference names the
// position just before the write position r (the newest equal key), with
// r starting at 4079 and advancing 18 per item; the rest is one shorter
// reference (or literals, for two bytes or less). Items are packed eight to a group, bit k of the flag for item k.
Bytes longRunOf41(std::size_t count)
{
    std::vector<Bytes> items = {hex("41")};
    std::vector<bool> literal = {true};
    // count must be at least 1, because the first literal already stands for one byte and 0 would
    // wrap around.
    std::size_t left = count - 1;
    unsigned r = 4079;
    // A reference stores its length less 3 in four bits, so it covers 3 to 18 bytes. For count
    // 128, the 127 bytes left make seven references of 18 and one literal.
    while (left > 2) {
        const unsigned length = static_cast<unsigned>(left < 18 ? left : 18);
        // Adding 4095 steps back one place on the ring without going below zero: 4079 gives 4078,
        // and 0 gives 4095.
        const unsigned position = (r + 4095) % 4096;
        // The low eight bits of the position come first, then its high four bits share a byte with
        // the length. Position 4078 (hex FEE) with length 18 gives EE FF.
        items.push_back({static_cast<unsigned char>(position & 0xFF),
                         static_cast<unsigned char>(((position >> 4) & 0xF0) | (length - 3))});
        literal.push_back(false);
        r = (r + length) % 4096;
        left -= length;
    }
    // A match of two or less at the end is coded as literals.
    for (; left > 0; --left) {
        items.push_back(hex("41"));
        literal.push_back(true);
    }
    Bytes stream;
    // The last group may be short, and its unused flag bits stay 0. The nine items for count 128
    // make one full group and a second one with flag 01 and a single literal.
    for (std::size_t first = 0; first < items.size(); first += 8) {
        unsigned char flag = 0;
        Bytes group;
        for (std::size_t k = 0; k < 8 && first + k < items.size(); ++k) {
            if (literal[first + k])
                flag = static_cast<unsigned char>(flag | (1u << k));
            group = group + items[first + k];
        }
        stream = stream + Bytes{flag} + group;
    }
    return stream;
}

std::vector<Example> examples()
{
    // Three literals land on ring positions 4078 to 4080. In the row with four copies, EE F6 then
    // means nine bytes from 4078, so the reference runs on into bytes it has just written itself.
    const Bytes abc = hex("41 42 43");
    // In the rle rows a count byte of 01 to 7F is followed by that many literal units, and one
    // with the top bit set by a single unit to repeat. The count stops at 127, so 128 times 41 is
    // FF 41 and then 01 41 for the byte left over. For rle16 the unit is two bytes: 83 01 00
    // stands for 01 00 three times.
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
        // Further streams worked out by hand from the packet rules.
        {"rle8 127 literals 00..7E", Codec::Rle8, sequence(0x00, 0x7E), hex("7F") + sequence(0x00, 0x7E)},
        {"rle8 128 literals 00..7F", Codec::Rle8, sequence(0x00, 0x7F),
         hex("7F") + sequence(0x00, 0x7E) + hex("01 7F")},
        {"rle8 00..7E 7E: the pair split by the 127th literal", Codec::Rle8, sequence(0x00, 0x7E) + hex("7E"),
         hex("7F") + sequence(0x00, 0x7E) + hex("01 7E")},
        {"rle8 00..7C 7D 7D: the pair stays a repeat", Codec::Rle8, sequence(0x00, 0x7C) + hex("7D 7D"),
         hex("7D") + sequence(0x00, 0x7C) + hex("82 7D")},
        {"rle8 129 x 41", Codec::Rle8, repeat(129, 0x41), hex("FF 41 82 41")},
        {"rle8 128 x 41, 42", Codec::Rle8, repeat(128, 0x41) + hex("42"), hex("FF 41 02 41 42")},
        {"rle8 254 x 41", Codec::Rle8, repeat(254, 0x41), hex("FF 41 FF 41")},
        {"rle8 255 x 41", Codec::Rle8, repeat(255, 0x41), hex("FF 41 FF 41 01 41")},
        {"rle16 units 0100 0200 differ in their second byte", Codec::Rle16, hex("00 01 00 02"), hex("02 00 01 00 02")},
        {"rle16 128 units 4241", Codec::Rle16, [] {
             // 128 units are one more than a repeat packet can count, so the last unit gets a
             // literal packet of its own.
             Bytes units;
             for (int i = 0; i < 128; ++i)
                 units = units + hex("41 42");
             return units;
         }(), hex("FF 41 42 01 41 42")},
        {"lzss 17 x 41", Codec::Lzss, repeat(17, 0x41), hex("01 41 EE FD")},
        {"lzss 18 x 41", Codec::Lzss, repeat(18, 0x41), hex("01 41 EE FE")},
        {"lzss 19 x 41", Codec::Lzss, repeat(19, 0x41), hex("01 41 EE FF")},
        {"lzss 41 42 43 41 42 43", Codec::Lzss, abc + abc, hex("07 41 42 43 EE F0")},
        {"lzss 41 42 41 42: a match of two stays literal", Codec::Lzss, hex("41 42 41 42"), hex("0F 41 42 41 42")},
        {"lzss 128 x 41 by the run rule", Codec::Lzss, repeat(128, 0x41), longRunOf41(128)},
        {"lzss 5000 x 41 around the ring", Codec::Lzss, repeat(5000, 0x41), longRunOf41(5000)},
    };
}

TEST(CodecExamples, EncodersWriteTheseStreams)
{
    for (const Example &example : examples()) {
        SCOPED_TRACE(example.label);
        const Encoded encoded = encodeWith(example.codec, example.input);
        EXPECT_TRUE(encoded.ok);
        // Checked for the rows with input as well, so encodeWith() has to report true there too.
        EXPECT_TRUE(encoded.nullWhenEmpty);
        // The comparison is byte for byte: a different stream that decodes to the same input still
        // fails.
        EXPECT_EQ(encoded.coded, example.coded);
    }
}

TEST(CodecExamples, DecodersRestoreTheInput)
{
    for (const Example &example : examples()) {
        SCOPED_TRACE(example.label);
        // The streams carry no length, so the decoder is told the size to expect.
        const Decoded decoded = decodeWith(example.codec, example.coded, example.input.size());
        EXPECT_TRUE(decoded.ok);
        EXPECT_TRUE(decoded.guardIntact);
        EXPECT_EQ(decoded.output, example.input);
    }
}

// Packets the encoders never write but a decoder must accept.
TEST(CodecExamples, EmptyPacketsExpandToNothing)
{
    // An empty repeat still uses up its unit: in 00 80 41 01 42 80 43 00 the bytes 41 and 43 are
    // read and dropped, and only the literal 42 comes out. For rle16 the dropped unit is two bytes
    // long. In the lzss row the last 00 is a flag byte with no items behind it.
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
    // These rows need a copy that goes byte by byte. In 03 41 42 EE F3 the literals sit at 4078
    // and 4079, and the reference asks for six bytes from 4078: from the third on, it reads what
    // it has just written, giving 41 42 three more times. Likewise EB F3 starts at 4075, takes
    // three initial blanks and then repeats its own output.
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
