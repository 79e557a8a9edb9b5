// Every decoder restores its encoder's input; every damaged stream is refused
// without a write past the destination.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <thread>

#include "tests/packer/format/codecharness.h"

using namespace codectest;

namespace {

// Runs generated data through each encoder and back, then feeds the decoders streams that are cut,
// malformed, random or built item by item. decodeWith puts guard bytes behind the destination, so
// a test can check the verdict and, through guardIntact, that nothing was written past the end.
// LZSS gets extra cases beyond 4096 output bytes, where plainLzssDecode gives the expected result
// for arbitrary streams. The generators are seeded, so a failing case can be repeated. The last
// tests cover the codec objects and concurrent calls.
const Codec kCodecs[] = {Codec::Rle8, Codec::Rle16, Codec::Lzss};

struct PlainDecoded {
    bool ok = false;
    Bytes output;
};

// LZSS decoded the plain way, a byte at a time through a 4096-byte ring of
// blanks with r at 4078 (positions 4078 to 4095 start at zero, as ours do):
// not ok for an item that would go past dstLen bytes, a reference cut short,
// or fewer than dstLen bytes in all; the output then holds what came before.
PlainDecoded plainLzssDecode(const Bytes &coded, std::size_t dstLen)
{
    unsigned char ring[4096];
    std::memset(ring, 0x20, 4078);
    std::memset(ring + 4078, 0, 18);
    unsigned r = 4078;
    PlainDecoded result;
    // Each byte enters the ring as soon as it is output, so a reference that overlaps the write
    // position reads bytes it has itself produced.
    auto put = [&](unsigned char b) {
        result.output.push_back(b);
        ring[r] = b;
        r = (r + 1) % 4096;
    };
    // Bits 8 to 15 set by 0xFF00 count the items: seven shifts leave bit 8 set, the eighth clears
    // it and the next flag byte is loaded. Starting at 0 forces a load on the first pass.
    unsigned flags = 0;
    std::size_t in = 0;
    while (in < coded.size()) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            flags = coded[in++] | 0xFF00u;
            // A flag byte with no items after it is no error in itself; the size check after the
            // loop gives the verdict.
            if (in == coded.size())
                break;
        }
        if (flags & 1) {
            if (result.output.size() == dstLen)
                return result;
            put(coded[in++]);
            continue;
        }
        if (coded.size() - in < 2)
            return result;
        // The high nibble of the second byte supplies position bits 8 to 11 and the low nibble the
        // length minus 3. For EE F6 this gives 0xEE | 0xF00 = 4078 and 6 + 3 = 9.
        const unsigned position = coded[in] | ((coded[in + 1] & 0xF0u) << 4);
        const unsigned length = (coded[in + 1] & 0x0Fu) + 3;
        in += 2;
        // Compared with the room left, which cannot wrap because the output never exceeds dstLen.
        // A sum could overflow when dstLen is SIZE_MAX, as one caller passes.
        if (length > dstLen - result.output.size())
            return result;
        for (unsigned k = 0; k < length; ++k)
            put(ring[(position + k) % 4096]);
    }
    result.ok = result.output.size() == dstLen;
    return result;
}

struct Input {
    std::string label;
    Bytes bytes;
};

std::vector<Input> roundTripInputs()
{
    std::vector<Input> inputs;
    // Lengths 0 to 300 pass through the 127-item limit of an RLE packet and its double, and
    // include odd lengths, where Rle16 leaves the last byte out.
    for (std::size_t length = 0; length <= 300; ++length) {
        inputs.push_back({"random " + std::to_string(length), randomBytes(length, 100 + length)});
        inputs.push_back({"runs " + std::to_string(length), runBytes(length, 40, 700 + length)});
    }
    inputs.push_back({"all byte values", sequence(0, 255)});
    inputs.push_back({"all byte values twice, descending", sequence(0, 255) + sequence(0, 255)});
    inputs.push_back({"blanks", repeat(5000, 0x20)});
    inputs.push_back({"zeros", repeat(70000, 0x00)});
    // With at most 127 bytes to a packet, these runs leave 0, 1 and 2 bytes over after a full rle8
    // repeat.
    inputs.push_back({"run of 127, 128, 129", repeat(127, 1) + repeat(128, 2) + repeat(129, 3)});
    inputs.push_back({"alphabet of 2", alphabetBytes(20000, 2, 5)});
    inputs.push_back({"text", textBytes(50000, 6)});
    // One below and one above the ring size: at period 4095 the previous copy is still in the
    // ring, at 4097 its matching byte has already been overwritten.
    inputs.push_back({"period 4095", periodicBytes(20000, 4095, 7)});
    inputs.push_back({"period 4097", periodicBytes(20000, 4097, 8)});
    inputs.push_back({"random 3 MB", randomBytes(3u << 20, 9)});
    inputs.push_back({"text 2 MB", textBytes(2u << 20, 10)});
    inputs.push_back({"runs 2 MB", runBytes(2u << 20, 300, 11)});
    return inputs;
}

TEST(CodecRoundTrip, DecodingGivesBackTheInput)
{
    for (const Input &input : roundTripInputs()) {
        for (Codec codec : kCodecs) {
            SCOPED_TRACE(input.label + " / " + codecName(codec));
            // Rle16 covers the whole 2-byte units only.
            const std::size_t covered = codec == Codec::Rle16 ? input.bytes.size() / 2 * 2 : input.bytes.size();
            const Encoded encoded = encodeWith(codec, input.bytes);
            ASSERT_TRUE(encoded.ok);
            const Decoded decoded = decodeWith(codec, encoded.coded, covered);
            ASSERT_TRUE(decoded.ok);
            ASSERT_TRUE(decoded.guardIntact);
            // The comparison covers the decoded length only, since for Rle16 an odd input has one
            // more byte than the output.
            ASSERT_TRUE(std::equal(decoded.output.begin(), decoded.output.end(), input.bytes.begin()) &&
                        decoded.output.size() == covered);
        }
    }
}

// A destination of the wrong size is refused: one byte (unit) more is never
// filled, one less would be overrun.
TEST(CodecRoundTrip, DestinationMustMatchTheDecodedSize)
{
    const Input inputs[] = {{"random", randomBytes(1000, 1)},
                            {"text", textBytes(3000, 2)},
                            {"blanks", repeat(300, 0x20)},
                            {"text past a full ring", textBytes(20000, 3)},
                            {"random past a full ring", randomBytes(9000, 4)}};
    for (const Input &input : inputs) {
        for (Codec codec : kCodecs) {
            SCOPED_TRACE(input.label + " / " + codecName(codec));
            // Rle16 destinations are counted in 2-byte units, so a change of one byte might not
            // alter the unit count. The inputs must hold at least one unit, or the subtraction
            // below would wrap.
            const std::size_t unit = codec == Codec::Rle16 ? 2 : 1;
            const Encoded encoded = encodeWith(codec, input.bytes);
            const Decoded larger = decodeWith(codec, encoded.coded, input.bytes.size() + unit);
            // Every packet decodes here without trouble; the refusal comes from the destination
            // not being filled.
            EXPECT_FALSE(larger.ok);
            EXPECT_TRUE(larger.guardIntact);
            const Decoded smaller = decodeWith(codec, encoded.coded, input.bytes.size() - unit);
            EXPECT_FALSE(smaller.ok);
            EXPECT_TRUE(smaller.guardIntact);
        }
    }
}

TEST(CodecRoundTrip, Rle16TakesWholeUnitsOfAnOddLength)
{
    // Length 1 holds no whole unit, so the stream is empty and decodes into 0 bytes. Lengths 255
    // and 257 give 127 and 128 units, either side of the packet limit.
    for (std::size_t length : {1u, 3u, 7u, 255u, 257u, 1001u}) {
        SCOPED_TRACE(length);
        Bytes input = runBytes(length, 5, static_cast<std::uint32_t>(length));
        const Encoded encoded = encodeWith(Codec::Rle16, input);
        ASSERT_TRUE(encoded.ok);
        const Encoded evenPart = encodeWith(Codec::Rle16, Bytes(input.begin(), input.end() - 1));
        EXPECT_EQ(encoded.coded, evenPart.coded);
        const Decoded decoded = decodeWith(Codec::Rle16, encoded.coded, length - 1);
        EXPECT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.output, Bytes(input.begin(), input.end() - 1));
    }
}

// Units are equal only when both bytes are: 01 00 and 01 01 are no run.
TEST(CodecRoundTrip, Rle16ComparesBothBytesOfAUnit)
{
    // The first unit becomes the literal 01 01 00 and the other two the repeat 82 01 01. Comparing
    // only the first byte of each unit would join all three into one run.
    const Encoded encoded = encodeWith(Codec::Rle16, hex("01 00 01 01 01 01"));
    EXPECT_EQ(encoded.coded, hex("01 01 00 82 01 01"));
}

TEST(CodecRoundTrip, CutStreamsAreRefused)
{
    const Input inputs[] = {{"random", randomBytes(400, 3)},
                            {"text", textBytes(600, 4)},
                            {"runs", runBytes(600, 200, 5)}};
    for (const Input &input : inputs) {
        for (Codec codec : kCodecs) {
            const Encoded encoded = encodeWith(codec, input.bytes);
            // Cut 0 hands the decoder a null pointer with length 0, which must also be refused
            // because the destination is not empty. Each byte position is tried, so the inputs are
            // kept short.
            for (std::size_t cut = 0; cut < encoded.coded.size(); ++cut) {
                SCOPED_TRACE(input.label + " / " + codecName(codec) + " cut to " + std::to_string(cut));
                const Bytes head(encoded.coded.begin(), encoded.coded.begin() + cut);
                const Decoded decoded = decodeWith(codec, head, input.bytes.size());
                ASSERT_FALSE(decoded.ok);
                ASSERT_TRUE(decoded.guardIntact);
            }
        }
    }
}

// Streams cut anywhere after the output holds a full ring, where LZSS
// decodes whole groups at a time, and near the end of a long stream.
TEST(CodecRoundTrip, LzssStreamsCutPastAFullRingAreRefused)
{
    const Input inputs[] = {{"text", textBytes(12000, 21)},
                            {"random", randomBytes(6000, 22)},
                            {"runs", runBytes(30000, 60, 23)}};
    for (const Input &input : inputs) {
        const Encoded encoded = encodeWith(Codec::Lzss, input.bytes);
        ASSERT_TRUE(encoded.ok);
        // The conditional is the step: 7 bytes at first, then 1 within the last 40. A full group
        // takes at least 9 bytes (a flag and eight literals), so steps of 7 still cut inside each
        // one. The streams must be longer than 40 bytes, or the subtraction wraps.
        for (std::size_t cut = 0; cut < encoded.coded.size(); cut += cut < encoded.coded.size() - 40 ? 7 : 1) {
            SCOPED_TRACE(input.label + " cut to " + std::to_string(cut));
            const Bytes head(encoded.coded.begin(), encoded.coded.begin() + cut);
            const Decoded decoded = decodeWith(Codec::Lzss, head, input.bytes.size());
            ASSERT_FALSE(decoded.ok);
            ASSERT_TRUE(decoded.guardIntact);
        }
    }
}

TEST(CodecRoundTrip, HostileStreamsAreRefused)
{
    // Where a packet is cut short, dstBytes equals the size it announces, so the destination
    // cannot be the reason for the refusal: 05 41 42 promises five bytes for a destination of five
    // but carries two. In the rows about overrunning, the input is complete and the destination is
    // too small.
    const struct {
        const char *label;
        Codec codec;
        Bytes coded;
        std::size_t dstBytes;
    } rows[] = {
        {"rle8 literal announcing more than follows", Codec::Rle8, hex("05 41 42"), 5},
        {"rle8 repeat without its byte", Codec::Rle8, hex("85"), 5},
        {"rle8 run longer than the destination", Codec::Rle8, hex("FF 41"), 10},
        {"rle8 literal longer than the destination", Codec::Rle8, hex("7F") + randomBytes(127, 1), 10},
        {"rle8 data after a full destination", Codec::Rle8, hex("82 41 01 42"), 2},
        {"rle8 fewer bytes than the destination", Codec::Rle8, hex("02 41 42"), 3},
        {"rle16 literal of half a unit", Codec::Rle16, hex("01 41"), 2},
        {"rle16 repeat of half a unit", Codec::Rle16, hex("83 41"), 6},
        {"rle16 run longer than the destination", Codec::Rle16, hex("82 01 00"), 2},
        {"rle16 literal longer than the destination", Codec::Rle16, hex("02 01 00 02 00"), 2},
        {"lzss reference cut after one byte", Codec::Lzss, hex("00 EE"), 3},
        {"lzss reference longer than the destination", Codec::Lzss, hex("00 EE FF"), 5},
        {"lzss literal past the destination", Codec::Lzss, hex("FF 41 42"), 1},
        {"lzss fewer bytes than the destination", Codec::Lzss, hex("01 41"), 2},
        {"lzss eight literals into seven bytes", Codec::Lzss, hex("FF") + repeat(8, 0x41), 7},
        {"lzss group of eight literals cut short", Codec::Lzss, hex("FF") + repeat(7, 0x41), 8},
        {"lzss second group past the destination", Codec::Lzss, hex("FF 41 41 41 41 41 41 41 41 01 41"), 8},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        const Decoded decoded = decodeWith(row.codec, row.coded, row.dstBytes);
        EXPECT_FALSE(decoded.ok);
        EXPECT_TRUE(decoded.guardIntact);
    }
}

// Garbage of every kind against small destinations: whatever the result,
// nothing is read or written outside the buffers.
TEST(CodecRoundTrip, GarbageStaysInsideTheBuffers)
{
    std::mt19937 gen(42);
    for (int round = 0; round < 3000; ++round) {
        const Bytes garbage = randomBytes(gen() % 64, static_cast<std::uint32_t>(gen()));
        // Both sizes can be 0. For an odd size Rle16 gets the units that fit, and decodeWith
        // counts the spare byte as guard: with 47 bytes, 23 units may be written and byte 46 must
        // stay untouched.
        const std::size_t dstBytes = gen() % 48;
        for (Codec codec : kCodecs) {
            const Decoded decoded = decodeWith(codec, garbage, dstBytes);
            ASSERT_TRUE(decoded.guardIntact) << codecName(codec) << " round " << round;
        }
    }
}

// The 18 literals 01 to 12 (hex), then references to the 18 bytes 18 back
// (length 18, the last one `last`), well past a full ring: 18 + 6 + 8 *
// groups items, so that the stream ends with a whole group whose last
// reference fills the destination exactly.
Bytes periodicStream(std::size_t groups, unsigned last, std::size_t &decodedBytes)
{
    // The size of an item tells its kind when the groups are built: one byte is a literal, two are
    // a reference.
    std::vector<Bytes> items;
    std::size_t out = 0;
    for (unsigned b = 1; b <= 18; ++b, ++out)
        items.push_back({static_cast<unsigned char>(b)});
    // The 18 literals and the first 6 references make 24 items, three whole groups. The total
    // therefore stays a multiple of 8, and the grouping loop below can index eight items at a time
    // without a bounds check.
    const std::size_t references = 6 + 8 * groups;
    for (std::size_t k = 0; k < references; ++k) {
        const unsigned length = k + 1 == references ? last : 18;
        // Output byte n lies at ring position (4078 + n) % 4096, so this points 18 bytes behind
        // the write position. The first reference has out = 18 and position 4078, coded EE FF.
        const unsigned position = static_cast<unsigned>((4078 + out - 18) % 4096);
        items.push_back({static_cast<unsigned char>(position & 0xFF),
                         static_cast<unsigned char>(((position >> 4) & 0xF0) | (length - 3))});
        out += length;
    }
    Bytes stream;
    for (std::size_t first = 0; first < items.size(); first += 8) {
        unsigned char flag = 0;
        Bytes group;
        for (std::size_t k = 0; k < 8; ++k) {
            // Bit k of the flag belongs to item k, lowest bit first, matching the order in which
            // the decoder shifts them out.
            if (items[first + k].size() == 1)
                flag = static_cast<unsigned char>(flag | (1u << k));
            group = group + items[first + k];
        }
        stream = stream + Bytes{flag} + group;
    }
    decodedBytes = out;
    return stream;
}

TEST(CodecRoundTrip, LzssWholeGroupsEndAtTheDestinationsEnd)
{
    for (unsigned last : {3u, 4u, 10u, 17u, 18u}) {
        SCOPED_TRACE("last reference of " + std::to_string(last));
        std::size_t decodedBytes = 0;
        const Bytes stream = periodicStream(40, last, decodedBytes);
        // 144 is eight references of 18 bytes, the most one group can decode to. The stream thus
        // goes past a full ring by more than a whole group; with 40 groups and a last reference of
        // 3 it yields 5871 bytes.
        ASSERT_GT(decodedBytes, 4096u + 144u);
        Bytes expected(decodedBytes);
        // Each reference copies from 18 bytes back, so the values 1 to 18 simply repeat whatever
        // the length of the last one.
        for (std::size_t i = 0; i < decodedBytes; ++i)
            expected[i] = static_cast<unsigned char>(1 + i % 18);
        const Decoded decoded = decodeWith(Codec::Lzss, stream, decodedBytes);
        EXPECT_TRUE(decoded.ok);
        EXPECT_TRUE(decoded.guardIntact);
        EXPECT_EQ(decoded.output, expected);
        // One byte short: refused at the last reference, nothing written past.
        const Decoded shorter = decodeWith(Codec::Lzss, stream, decodedBytes - 1);
        EXPECT_FALSE(shorter.ok);
        EXPECT_TRUE(shorter.guardIntact);
    }
}

// Streams no encoder made, long enough to fill the ring many times over
// (references to any position, runs into themselves, literals), into
// destinations of their exact length, a little less or more, and far less:
// the same verdict and bytes as the plain ring decoder, nothing outside.
TEST(CodecRoundTrip, LzssDecodesAnyStreamAsThePlainRingDecoder)
{
    std::mt19937 gen(77);
    for (int round = 0; round < 300; ++round) {
        Bytes coded = randomBytes(200 + gen() % 3000, static_cast<std::uint32_t>(gen()));
        // Some streams mostly references, some mostly literals.
        const unsigned bias = round % 3;
        // A group of eight references takes 17 bytes with its flag, so the stride tends to stay on
        // flag bytes once references dominate. The mask 0x11 clears six bits and 0xEE sets six;
        // bytes hit elsewhere only change the data.
        for (std::size_t at = 0; at < coded.size(); at += 17) {
            if (bias == 1)
                coded[at] &= 0x11;
            else if (bias == 2)
                coded[at] |= 0xEE;
        }
        // With no practical limit on the destination, this is the number of bytes decoded before
        // the stream ends or a reference is cut short. The stream may still be refused at that
        // size, so both verdicts are compared and neither is assumed.
        const std::size_t natural = plainLzssDecode(coded, SIZE_MAX).output.size();
        const std::size_t sizes[] = {natural, natural + 1, natural - 1, natural - 17, natural / 2, natural / 3 + 4096};
        for (std::size_t dstBytes : sizes) {
            // Drops natural / 3 + 4096 for short outputs: 3000 would give 5096 and is skipped,
            // 9000 gives 7096 and is kept, a cut past the first full ring.
            if (dstBytes > natural + 1)
                continue;
            SCOPED_TRACE("round " + std::to_string(round) + ", destination " + std::to_string(dstBytes) + " of " +
                         std::to_string(natural));
            const PlainDecoded plain = plainLzssDecode(coded, dstBytes);
            const Decoded ours = decodeWith(Codec::Lzss, coded, dstBytes);
            ASSERT_TRUE(ours.guardIntact);
            ASSERT_EQ(ours.ok, plain.ok);
            // After a refusal the plain output stops at the last complete item, while decodeWith
            // returns the whole destination, so the bytes are comparable only on success.
            if (plain.ok) {
                ASSERT_EQ(ours.output, plain.output);
            }
        }
    }
}

TEST(CodecRoundTrip, CodecObjectsForwardToTheFunctions)
{
    const Bytes input = textBytes(5000, 12);
    const ZT::CRle8Codec rle8;
    const ZT::CRle16Codec rle16;
    const ZT::CLzssCodec lzss;
    unsigned char *out = nullptr;
    std::uint32_t outLen = 0;

    ASSERT_TRUE(rle8.encode(input.data(), static_cast<std::uint32_t>(input.size()), &out, &outLen));
    // adopt copies the block and frees it, which lets out and outLen be reused for the next codec.
    Bytes coded = adopt(out, outLen);
    EXPECT_EQ(coded, encodeWith(Codec::Rle8, input).coded);
    Bytes back(input.size());
    EXPECT_TRUE(rle8.decode(coded.data(), outLen, back.data(), static_cast<std::uint32_t>(back.size())));
    EXPECT_EQ(back, input);

    std::vector<std::uint16_t> units(input.size() / 2);
    std::memcpy(units.data(), input.data(), units.size() * 2);
    ASSERT_TRUE(rle16.encode(units.data(), static_cast<std::uint32_t>(units.size()), &out, &outLen));
    coded = adopt(out, outLen);
    EXPECT_EQ(coded, encodeWith(Codec::Rle16, input).coded);
    std::vector<std::uint16_t> unitsBack(units.size());
    EXPECT_TRUE(rle16.decode(coded.data(), outLen, unitsBack.data(), static_cast<std::uint32_t>(unitsBack.size())));
    EXPECT_EQ(unitsBack, units);

    ASSERT_TRUE(lzss.encode(input.data(), static_cast<std::uint32_t>(input.size()), &out, &outLen));
    coded = adopt(out, outLen);
    EXPECT_EQ(coded, encodeWith(Codec::Lzss, input).coded);
    // back still holds the input from the rle8 check; without clearing it, a decode that wrote
    // nothing would pass.
    std::fill(back.begin(), back.end(), 0);
    EXPECT_TRUE(lzss.decode(coded.data(), outLen, back.data(), static_cast<std::uint32_t>(back.size())));
    EXPECT_EQ(back, input);
}

// The loader decodes packs from two threads at once; the LZSS working state
// must not be shared between calls.
TEST(CodecRoundTrip, LzssCallsOnSeveralThreadsDoNotDisturbEachOther)
{
    const Bytes inputs[] = {textBytes(120000, 13), randomBytes(80000, 14), runBytes(120000, 30, 15),
                            alphabetBytes(80000, 3, 16)};
    // Coded one after another before any thread starts, as the result each thread must reproduce.
    std::vector<Bytes> expected;
    for (const Bytes &input : inputs)
        expected.push_back(encodeWith(Codec::Lzss, input).coded);

    // Each thread writes only its own element, and the elements are read after the joins, so no
    // lock is needed.
    bool same[4] = {};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run; what is
        // captured by reference outlives the joins.
        threads.emplace_back([&, t] {
            bool allSame = true;
            for (int pass = 0; pass < 3; ++pass) {
                const Encoded encoded = encodeWith(Codec::Lzss, inputs[t]);
                const Decoded decoded = decodeWith(Codec::Lzss, encoded.coded, inputs[t].size());
                allSame = allSame && encoded.coded == expected[t] && decoded.ok && decoded.output == inputs[t];
            }
            same[t] = allSame;
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (std::size_t t = 0; t < 4; ++t)
        EXPECT_TRUE(same[t]) << "thread " << t;
}

} // namespace
