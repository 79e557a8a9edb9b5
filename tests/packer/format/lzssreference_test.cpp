// Our LZSS encoder against a plain rendering of the same tree algorithm:
// the coded bytes must be identical. Ours compares keys eight bytes at a
// time, so the inputs include keys that part at every index from 1 to 17
// and bytes on both sides of 0x80.

#include <gtest/gtest.h>

#include "packer/format/reference/lzssreference.h"
#include "tests/packer/format/codecharness.h"

using namespace codectest;

namespace {

// Copies of one random block, each with one byte moved up or down by one:
// many keys that agree up to any index and then part either way.
Bytes nearCopies(std::size_t count, std::size_t block, std::uint32_t seed)
{
    std::mt19937 gen(seed);
    const Bytes base = randomBytes(block, seed + 1);
    Bytes out;
    while (out.size() < count) {
        Bytes copy = base;
        unsigned char &changed = copy[gen() % block];
        changed = static_cast<unsigned char>(gen() % 2 ? changed + 1 : changed - 1);
        out = out + copy;
    }
    out.resize(count);
    return out;
}

// Bytes from a few values around the ends of the signed and unsigned range.
Bytes edgeValueBytes(std::size_t count, std::uint32_t seed)
{
    static const unsigned char values[] = {0x00, 0x01, 0x7F, 0x80, 0x81, 0xFE, 0xFF};
    std::mt19937 gen(seed);
    Bytes out(count);
    for (auto &b : out)
        b = values[gen() % sizeof values];
    return out;
}

// 2-byte pixels in flat spans of a few colours, as in screen images.
Bytes pixelRuns(std::size_t count, std::uint32_t seed)
{
    std::mt19937 gen(seed);
    Bytes out;
    while (out.size() < count) {
        const unsigned colour = gen() % 16 * 0x1111u;
        for (std::size_t n = 1 + gen() % 60; n; --n) {
            out.push_back(static_cast<unsigned char>(colour));
            out.push_back(static_cast<unsigned char>(colour >> 8));
        }
    }
    out.resize(count);
    return out;
}

TEST(LzssReference, SameStreamsAsThePlainAlgorithm)
{
    std::vector<std::pair<std::string, Bytes>> inputs;
    for (std::size_t length = 0; length <= 120; ++length) {
        const auto seed = static_cast<std::uint32_t>(length);
        inputs.emplace_back("random " + std::to_string(length), randomBytes(length, seed));
        inputs.emplace_back("alphabet 2, " + std::to_string(length), alphabetBytes(length, 2, seed));
        inputs.emplace_back("blanks and x, " + std::to_string(length),
                            repeat(length / 2, 0x20) + repeat(length - length / 2, 'x'));
    }
    // Zeros, ones and blanks in short inputs: the search then compares ring
    // bytes the input has not reached yet, and their initial content shows.
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        for (std::size_t length = 1; length <= 60; ++length) {
            std::mt19937 gen(seed * 1000 + static_cast<std::uint32_t>(length));
            Bytes bytes(length);
            for (auto &b : bytes)
                b = static_cast<unsigned char>(gen() % 3 == 0 ? 0x20 : gen() % 2);
            inputs.emplace_back("zeros, ones, blanks " + std::to_string(length), bytes);
        }
    }
    for (std::size_t period = 1; period <= 40; ++period)
        inputs.emplace_back("period " + std::to_string(period), periodicBytes(9000, period, 20 + period));
    for (std::size_t period : {4077u, 4078u, 4095u, 4096u, 4097u, 4114u})
        inputs.emplace_back("period " + std::to_string(period), periodicBytes(30000, period, 30 + period));
    for (std::uint32_t seed = 0; seed < 8; ++seed) {
        inputs.emplace_back("random 40k", randomBytes(40000, seed));
        inputs.emplace_back("alphabet 4, 40k", alphabetBytes(40000, 4, seed));
        inputs.emplace_back("runs 40k", runBytes(40000, 25, seed));
        inputs.emplace_back("text 60k", textBytes(60000, seed));
    }
    for (std::size_t block : {19u, 20u, 25u, 26u, 40u, 300u}) {
        inputs.emplace_back("near copies of " + std::to_string(block),
                            nearCopies(30000, block, static_cast<std::uint32_t>(block)));
    }
    for (std::uint32_t seed = 0; seed < 4; ++seed) {
        inputs.emplace_back("edge values 20k", edgeValueBytes(20000, seed));
        inputs.emplace_back("pixel runs 100k", pixelRuns(100000, seed));
    }
    inputs.emplace_back("blanks 10k", repeat(10000, 0x20));
    inputs.emplace_back("zeros 10k", repeat(10000, 0x00));
    inputs.emplace_back("all byte values x 40", [] {
        Bytes b;
        for (int i = 0; i < 40; ++i)
            b = b + sequence(0, 255);
        return b;
    }());
    inputs.emplace_back("text 1 MB", textBytes(1u << 20, 99));

    for (const auto &input : inputs) {
        SCOPED_TRACE(input.first);
        const Encoded ours = encodeWith(Codec::Lzss, input.second);
        ASSERT_TRUE(ours.ok);
        ASSERT_EQ(ours.coded, referenceLzssEncode(input.second.data(), input.second.size()));
    }
}

} // namespace
