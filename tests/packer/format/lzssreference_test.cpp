// Our LZSS encoder against a plain rendering of the same tree algorithm:
// the coded bytes must be identical.

#include <gtest/gtest.h>

#include "packer/format/reference/lzssreference.h"
#include "tests/packer/format/codecharness.h"

using namespace codectest;

namespace {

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
