/*
 * Keeps one process-wide pointer to the clock in use, initially the steady clock, and swaps and
 * reads it atomically.
 */
#include "platform/basalt/timesource.h"

#include <atomic>
#include <chrono>
#include <thread>

ZT_BEGIN_NAMESPACE

ITimeSource::~ITimeSource() {}

namespace {

class CSystemTimeSource : public ITimeSource
{
public:
    zt_uint64 nowMilliseconds() override
    {
        using namespace std::chrono;
        // Counts from the steady clock's own epoch, so only differences between two readings mean
        // anything.
        return static_cast<zt_uint64>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }

    void sleepMilliseconds(zt_uint32 milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

CSystemTimeSource systemSource;
// The flash thread reads the clock while the loading thread may look.
std::atomic<ITimeSource *> currentSource(&systemSource);

} // namespace

ITimeSource *zt_setTimeSource(ITimeSource *source)
{
    // A single exchange, so of several threads installing at once each gets back the source it
    // really replaced.
    ITimeSource *previous = currentSource.exchange(source != NULL ? source : &systemSource);
    return previous;
}

ITimeSource *zt_timeSource()
{
    return currentSource.load();
}

ZT_END_NAMESPACE
