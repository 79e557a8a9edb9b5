// How the encoders grow, shrink and give up their output buffer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "tests/packer/format/codectestdata.h"
#include "packer/format/codedoutput.h"

using namespace codectest;

namespace {

// Records every request and can refuse the n-th one.
struct AllocationLog {
    // Sizes in order of request, counting refused ones and the final shrink.
    std::vector<std::size_t> requests;
    std::size_t refuse = 0; // 1-based index of the request to refuse; 0 = none
    // Blocks handed out and not yet released; resizing a block leaves the count alone.
    int liveBlocks = 0;
};
// Global because the two allocator functions take no context argument through which a log could be
// passed.
AllocationLog gLog;

void *loggedResize(void *block, std::size_t bytes)
{
    // Recorded before the refusal test, so the size of the list is the 1-based number of this
    // request and a refuse of 0 never matches.
    gLog.requests.push_back(bytes);
    // The old block stays valid and untouched, as after a failed realloc, so the encoder still has
    // to release or keep it.
    if (gLog.requests.size() == gLog.refuse)
        return nullptr;
    void *result = std::realloc(block, bytes);
    // A null block means a new allocation; otherwise an existing one was resized.
    if (result && !block)
        ++gLog.liveBlocks;
    return result;
}

void loggedRelease(void *block)
{
    if (block)
        --gLog.liveBlocks;
    std::free(block);
}

const ZT::CodecAllocator kLogged{loggedResize, loggedRelease};

using EncodeWith = std::function<bool(const Bytes &, unsigned char **, std::uint32_t *)>;

struct Encoder {
    const char *name;
    EncodeWith encode;
};

std::vector<Encoder> encoders()
{
    return {
        {"rle8",
         [](const Bytes &in, unsigned char **out, std::uint32_t *outLen) {
             return ZT::rle8EncodeWith(kLogged, in.data(), static_cast<std::uint32_t>(in.size()), out, outLen);
         }},
        {"rle16",
         [](const Bytes &in, unsigned char **out, std::uint32_t *outLen) {
             std::vector<std::uint16_t> units(in.size() / 2);
             if (!units.empty())
                 std::memcpy(units.data(), in.data(), units.size() * 2);
             return ZT::rle16EncodeWith(kLogged, units.data(), static_cast<std::uint32_t>(units.size()), out,
                                        outLen);
         }},
        {"lzss",
         [](const Bytes &in, unsigned char **out, std::uint32_t *outLen) {
             return ZT::lzssEncodeWith(kLogged, in.data(), static_cast<std::uint32_t>(in.size()), out, outLen);
         }},
    };
}

// Tests that loop over the encoders also reset the log on each pass, since SetUp runs only once
// per test.
class CodedOutputTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = AllocationLog(); }
};

// Random bytes code to more than they are, so several enlargements happen.
TEST_F(CodedOutputTest, GrowsBy65535AndShrinksToTheExactLength)
{
    const Bytes input = randomBytes(200000, 1);
    for (const Encoder &encoder : encoders()) {
        SCOPED_TRACE(encoder.name);
        gLog = AllocationLog();
        unsigned char *out = nullptr;
        std::uint32_t outLen = 0;
        ASSERT_TRUE(encoder.encode(input, &out, &outLen));
        ASSERT_GE(gLog.requests.size(), 3u);
        // All requests but the last are growth steps: 65535, 131070, 196605 and so on. The last
        // one is the shrink to outLen.
        for (std::size_t i = 0; i + 1 < gLog.requests.size(); ++i)
            EXPECT_EQ(gLog.requests[i], 65535 * (i + 1));
        EXPECT_EQ(gLog.requests.back(), outLen);
        // The output must exceed the capacity before the last enlargement, or that step was
        // needless. With five requests, four are growth steps and outLen must be above 3 * 65535 =
        // 196605.
        EXPECT_GT(outLen, 65535 * (gLog.requests.size() - 2));
        loggedRelease(out);
        EXPECT_EQ(gLog.liveBlocks, 0);
    }
}

// Runs of 127 code to 2 bytes each: 32767 of them fill 65534 bytes of the
// first block; one more packet would reach its capacity.
TEST_F(CodedOutputTest, EnlargesBeforeAPacketThatWouldReachTheCapacity)
{
    // After 32767 packets the length is 65534. The next would make it 65536, so the block grows to
    // 131070 before shrinking to 65536.
    const struct {
        std::size_t runs;
        std::vector<std::size_t> requests;
    } rows[] = {
        {32767, {65535, 65534}},
        {32768, {65535, 131070, 65536}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.runs);
        gLog = AllocationLog();
        Bytes input;
        // Alternating 0 and 1 keeps neighbouring runs apart, so each becomes one full repeat
        // packet.
        for (std::size_t i = 0; i < row.runs; ++i)
            input.insert(input.end(), 127, static_cast<unsigned char>(i & 1));
        unsigned char *out = nullptr;
        std::uint32_t outLen = 0;
        ASSERT_TRUE(ZT::rle8EncodeWith(kLogged, input.data(), static_cast<std::uint32_t>(input.size()), &out,
                                       &outLen));
        EXPECT_EQ(gLog.requests, row.requests);
        loggedRelease(out);
    }
}

TEST_F(CodedOutputTest, EmptySourceAllocatesNothing)
{
    for (const Encoder &encoder : encoders()) {
        SCOPED_TRACE(encoder.name);
        gLog = AllocationLog();
        // The odd starting values show that the encoder really sets both results to null and 0.
        unsigned char sentinel = 0;
        unsigned char *out = &sentinel;
        std::uint32_t outLen = 77;
        EXPECT_TRUE(encoder.encode({}, &out, &outLen));
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(outLen, 0u);
        EXPECT_TRUE(gLog.requests.empty());
    }
}

// A refused first block or enlargement: false, everything released, the
// caller's pointer and length as they were.
TEST_F(CodedOutputTest, RefusedMemoryLeavesTheCallerUntouched)
{
    const Bytes input = randomBytes(200000, 2);
    for (const Encoder &encoder : encoders()) {
        // Random input codes to more than two blocks (131070 bytes), so request 3 is still an
        // enlargement. A refused shrink would not make the encoder fail.
        for (std::size_t refuse : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(encoder.name) + " refusing request " + std::to_string(refuse));
            gLog = AllocationLog();
            gLog.refuse = refuse;
            unsigned char sentinel = 0;
            unsigned char *out = &sentinel;
            std::uint32_t outLen = 77;
            EXPECT_FALSE(encoder.encode(input, &out, &outLen));
            EXPECT_EQ(out, &sentinel);
            EXPECT_EQ(outLen, 77u);
            EXPECT_EQ(gLog.liveBlocks, 0);
            // The encoder gives up at the refusal, without trying again or with another size.
            EXPECT_EQ(gLog.requests.size(), refuse);
        }
    }
}

// A refused shrink keeps the larger block, which holds the same bytes.
TEST_F(CodedOutputTest, RefusedShrinkKeepsTheOutput)
{
    const Bytes input = textBytes(30000, 3);
    for (const Encoder &encoder : encoders()) {
        SCOPED_TRACE(encoder.name);
        gLog = AllocationLog();
        unsigned char *expected = nullptr;
        std::uint32_t expectedLen = 0;
        ASSERT_TRUE(encoder.encode(input, &expected, &expectedLen));
        // The output fits the first block, so request 1 is that block and request 2 the shrink,
        // the one refused below.
        ASSERT_EQ(gLog.requests.size(), 2u);
        // Only the request list is cleared: the expected block is still live and must stay counted
        // until both are released.
        gLog.requests.clear();
        gLog.refuse = 2;
        unsigned char *out = nullptr;
        std::uint32_t outLen = 0;
        ASSERT_TRUE(encoder.encode(input, &out, &outLen));
        EXPECT_EQ(Bytes(out, out + outLen), Bytes(expected, expected + expectedLen));
        loggedRelease(out);
        loggedRelease(expected);
        EXPECT_EQ(gLog.liveBlocks, 0);
    }
}

} // namespace
