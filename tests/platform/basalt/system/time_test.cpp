/*
 * Checks CTime, a time held as two 32-bit words: a millisecond tick and a count of its wraps. The
 * tests pin down which operations use both words, as elapsed() and copying do, and which look at
 * the tick alone, as isNull() and the comparisons do. Most build times by hand; those around
 * start() and currentTime() read the running clock, so they check bounds instead of exact values.
 */
#include "platform/basalt/time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

ZT_USE_NAMESPACE

namespace {

TEST(CTimeTest, DefaultIsNullWithTickZero)
{
    CTime t;
    EXPECT_TRUE(t.isNull());
    EXPECT_EQ(0u, t.tick());
    EXPECT_EQ(0u, t.wraps());
    // A null time reports zero, not the time since the clock's own start.
    EXPECT_EQ(0u, t.elapsed());
    EXPECT_FALSE(CTime(1, 0).isNull());
    // The tick alone decides: a second word of 5 does not make the time non-null.
    EXPECT_TRUE(CTime(0, 5).isNull());
}

TEST(CTimeTest, TickIsTheFirstWord)
{
    static_assert(sizeof(CTime) == 8, "two 32-bit words");
    const CTime t(0x11223344u, 0x55667788u);
    std::uint32_t words[2];
    std::memcpy(words, &t, sizeof words);
    EXPECT_EQ(0x11223344u, words[0]);
    EXPECT_EQ(0x55667788u, words[1]);
}

TEST(CTimeTest, ElapsedGrowsAfterStart)
{
    CTime t;
    t.start();
    const zt_uint32 first = t.elapsed();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const zt_uint32 second = t.elapsed();
    EXPECT_GE(second, 30u);
    EXPECT_GE(second, first);
}

TEST(CTimeTest, ElapsedCountsBothWords)
{
    // A start 5000 ms ago, built across the word boundary by hand.
    const CTime now = CTime::currentTime();
    const std::uint64_t ms = (static_cast<std::uint64_t>(now.wraps()) << 32) | now.tick();
    // Guards the subtraction below, which would wrap around on a clock that has run for less than
    // 5 seconds.
    ASSERT_GT(ms, 5000u);
    const std::uint64_t then = ms - 5000;
    // The cast keeps the low 32 bits and the shift gives the wraps, so a borrow carries over:
    // wraps 1, tick 1000 becomes wraps 0, tick 4294963296.
    const CTime past(static_cast<zt_uint32>(then), static_cast<zt_uint32>(then >> 32));
    EXPECT_GE(past.elapsed(), 5000u);
    // The upper bound leaves a minute for a slow machine.
    EXPECT_LT(past.elapsed(), 65000u);

    const std::uint64_t later = ms + 60000;
    const CTime future(static_cast<zt_uint32>(later), static_cast<zt_uint32>(later >> 32));
    // A start still to come gives zero, not a huge unsigned difference.
    EXPECT_EQ(0u, future.elapsed());
}

TEST(CTimeTest, AssignmentCopiesBothWords)
{
    const CTime a(7, 9);
    CTime b;
    b = a;
    EXPECT_EQ(7u, b.tick());
    EXPECT_EQ(9u, b.wraps());
    const CTime c(a);
    EXPECT_EQ(7u, c.tick());
    EXPECT_EQ(9u, c.wraps());
}

struct ComparisonRow
{
    zt_uint32 left, right;
    bool eq, ne, lt, le, gt, ge;
};

TEST(CTimeTest, ComparisonsAreUnsignedOnTheTick)
{
    const ComparisonRow rows[] = {
        //  left         right        ==     !=     <      <=     >      >=
        {0u,          0u,          true,  false, false, true,  false, true},
        {1u,          2u,          false, true,  true,  true,  false, false},
        {2u,          1u,          false, true,  false, false, true,  true},
        {0x7FFFFFFFu, 0x80000000u, false, true,  true,  true,  false, false},
        {0xFFFFFFFFu, 0u,          false, true,  false, false, true,  true},
        {0xFFFFFFFFu, 0xFFFFFFFFu, true,  false, false, true,  false, true},
    };
    for (const ComparisonRow &row : rows) {
        SCOPED_TRACE(testing::Message() << row.left << " vs " << row.right);
        // Different second words: only the tick counts.
        const CTime a(row.left, 1);
        const CTime b(row.right, 2);
        EXPECT_EQ(row.eq, a == b);
        EXPECT_EQ(row.ne, a != b);
        EXPECT_EQ(row.lt, a < b);
        EXPECT_EQ(row.le, a <= b);
        EXPECT_EQ(row.gt, a > b);
        EXPECT_EQ(row.ge, a >= b);
    }
}

} // namespace
