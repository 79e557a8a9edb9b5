/*
 * Checks CThread's life cycle: start, run on another thread, wait and start again, with the exit
 * code taken from run(). A recording subclass notes what happened inside run() and can be held
 * there, so the tests need no timing to catch a thread while it runs. Results are read after
 * wait() has joined the thread.
 */
#include "platform/basalt/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

ZT_USE_NAMESPACE

namespace {

class RecordingThread : public CThread
{
public:
    RecordingThread(void *data = nullptr, CObject *owner = nullptr) : CThread(data, owner) {}
    // Joins before the members that run() uses are destroyed. A test that clears release must set
    // it again first, or this wait never returns.
    ~RecordingThread() override { wait(); }

    std::atomic<int> runs{0};
    // Not atomic, like waitInsideRun: written in run() and read by the test only after wait().
    std::thread::id ranOn;
    std::atomic<bool> release{true};
    // Starts as true, so that false proves the call inside run() was made and refused.
    bool waitInsideRun = true;

protected:
    int run() override
    {
        ranOn = std::this_thread::get_id();
        waitInsideRun = wait();
        while (!release.load())
            std::this_thread::yield();
        // The exit code tells the runs apart: 41 after the first, 42 after the second.
        return 40 + ++runs;
    }
};

TEST(CThreadTest, StartRunsRunOnANewThreadAndWaitJoins)
{
    RecordingThread thread;
    EXPECT_FALSE(thread.isRunning());
    ASSERT_TRUE(thread.start());
    EXPECT_TRUE(thread.wait());
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(1, thread.runs.load());
    EXPECT_EQ(41, thread.exitCode());
    EXPECT_NE(std::this_thread::get_id(), thread.ranOn);
    // From inside run(), wait() refuses instead of waiting for itself.
    EXPECT_FALSE(thread.waitInsideRun);
}

TEST(CThreadTest, WaitWithoutStartReturnsAtOnce)
{
    RecordingThread thread;
    EXPECT_TRUE(thread.wait());
    EXPECT_TRUE(thread.wait());
    EXPECT_EQ(0, thread.runs.load());
    EXPECT_EQ(0, thread.exitCode());
}

TEST(CThreadTest, OneRunAtATimeThenAgainAfterWait)
{
    RecordingThread thread;
    // Cleared before the start, so the thread is surely still inside run() when isRunning() and
    // the second start() are checked.
    thread.release = false;
    ASSERT_TRUE(thread.start());
    EXPECT_TRUE(thread.isRunning());
    EXPECT_FALSE(thread.start());
    thread.release = true;
    EXPECT_TRUE(thread.wait());
    EXPECT_TRUE(thread.wait());

    ASSERT_TRUE(thread.start());
    EXPECT_TRUE(thread.wait());
    EXPECT_EQ(2, thread.runs.load());
    EXPECT_EQ(42, thread.exitCode());
}

TEST(CThreadTest, KeepsItsDataAndOwner)
{
    int data = 0;
    CObject owner;
    RecordingThread thread(&data, &owner);
    EXPECT_EQ(&data, thread.threadData());
    EXPECT_EQ(&owner, thread.parent());
    RecordingThread plain;
    EXPECT_EQ(nullptr, plain.threadData());
    EXPECT_EQ(nullptr, plain.parent());
}

TEST(CThreadTest, BaseRunDoesNothing)
{
    CThread thread;
    ASSERT_TRUE(thread.start());
    EXPECT_TRUE(thread.wait());
    EXPECT_EQ(0, thread.exitCode());
}

TEST(CThreadTest, SleepWaitsAtLeastTheTime)
{
    const struct
    {
        zt_uint32 ms;
    } rows[] = {{0}, {1}, {25}};
    // The zero row checks that no wait at all is accepted.
    for (const auto &row : rows) {
        const auto before = std::chrono::steady_clock::now();
        CThread::sleep(row.ms);
        const auto slept = std::chrono::steady_clock::now() - before;
        EXPECT_GE(slept, std::chrono::milliseconds(row.ms)) << row.ms;
    }
}

} // namespace
