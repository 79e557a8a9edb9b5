/*
 * Checks that CTime and CThread::sleep take their time from the installed ITimeSource. The fixture
 * installs a stepped clock, so sleeping moves the time at once and elapsed values can be compared
 * exactly.
 */
#include "platform/basalt/thread.h"
#include "platform/basalt/time.h"
#include "platform/basalt/timesource.h"

#include <gtest/gtest.h>

#include <vector>

ZT_USE_NAMESPACE

namespace {

// A clock that moves only when slept on, recording every sleep.
class CSteppedClock : public ITimeSource
{
public:
    explicit CSteppedClock(zt_uint64 start) : now(start) {}
    zt_uint64 nowMilliseconds() override { return now; }
    void sleepMilliseconds(zt_uint32 milliseconds) override
    {
        sleeps.push_back(milliseconds);
        now += milliseconds;
    }

    zt_uint64 now;
    std::vector<zt_uint32> sleeps;
};

// Installs a clock for one test and puts the previous one back.
class TimeSourceTest : public ::testing::Test
{
protected:
    void SetUp() override { previous = zt_setTimeSource(&clock); }
    // Runs before the fixture's clock is destroyed, so the installed pointer never outlives it.
    void TearDown() override { zt_setTimeSource(previous); }

    // Three full wraps of the 32-bit tick plus 1000 ms, which CTime splits into wraps 3 and tick
    // 1000.
    CSteppedClock clock{(zt_uint64(3) << 32) + 1000};
    ITimeSource *previous = NULL;
};

TEST_F(TimeSourceTest, TimeAndSleepFollowTheInstalledClock)
{
    CTime t;
    t.start();
    EXPECT_EQ(1000u, t.tick());
    EXPECT_EQ(3u, t.wraps());
    EXPECT_EQ(0u, t.elapsed());

    CThread::sleep(250);
    EXPECT_EQ(250u, t.elapsed());
    clock.now += 4000000000ull; // across a wrap of the tick
    EXPECT_EQ(4000000250u, t.elapsed());
    // Moving the clock by hand is not a sleep, so one entry is recorded.
    EXPECT_EQ(std::vector<zt_uint32>({250}), clock.sleeps);
}

TEST_F(TimeSourceTest, NullPutsBackTheSystemClock)
{
    EXPECT_EQ(&clock, zt_timeSource());
    // The call returns the source it replaces, here the fixture's clock.
    EXPECT_EQ(&clock, zt_setTimeSource(NULL));
    ITimeSource *system = zt_timeSource();
    EXPECT_NE(&clock, system);
    const zt_uint64 a = system->nowMilliseconds();
    EXPECT_LE(a, system->nowMilliseconds());
    zt_setTimeSource(&clock);
}

} // namespace
