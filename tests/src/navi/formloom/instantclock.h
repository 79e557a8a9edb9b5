#ifndef FORMLOOM_TESTS_INSTANTCLOCK_H
#define FORMLOOM_TESTS_INSTANTCLOCK_H

#include "platform/basalt/global.h"
#include "platform/basalt/timesource.h"

#include <atomic>

namespace fltest {

// A clock on which the flash's pauses cost no time: a sleep moves it on by
// what was asked. It is the time source for its lifetime, so a test that
// stops early leaves none behind; it is read from the loading thread and
// the flash's.
class CInstantClock : public ZT::ITimeSource
{
public:
    explicit CInstantClock(ZT::zt_uint64 start = 1) : now(start), previous(ZT::zt_setTimeSource(this)) {}
    ~CInstantClock() override { ZT::zt_setTimeSource(previous); }
    CInstantClock(const CInstantClock &) = delete;
    CInstantClock &operator=(const CInstantClock &) = delete;

    ZT::zt_uint64 nowMilliseconds() override { return now.load(); }
    void sleepMilliseconds(ZT::zt_uint32 milliseconds) override { now += milliseconds; }

    std::atomic<ZT::zt_uint64> now;

private:
    ZT::ITimeSource *previous;
};

} // namespace fltest

#endif
