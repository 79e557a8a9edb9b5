/*
 * Splits the 64-bit millisecond clock into CTime's two 32-bit words and joins them again to
 * measure a span.
 */
#include "platform/basalt/time.h"

#include "platform/basalt/timesource.h"

#include <cstdint>

ZT_BEGIN_NAMESPACE

namespace {

std::uint64_t clockMilliseconds()
{
    return zt_timeSource()->nowMilliseconds();
}

} // namespace

CTime CTime::currentTime()
{
    const std::uint64_t now = clockMilliseconds();
    // A clock at 4294967301 (2^32 + 5) gives tick 5 and wraps 1.
    return CTime(static_cast<zt_uint32>(now), static_cast<zt_uint32>(now >> 32));
}

void CTime::start()
{
    *this = currentTime();
}

zt_uint32 CTime::elapsed() const
{
    // Both words, not isNull(): a started time may carry tick 0 after a wrap.
    if (m_tick == 0 && m_wraps == 0)
        return 0;
    const std::uint64_t then = (static_cast<std::uint64_t>(m_wraps) << 32) | m_tick;
    const std::uint64_t now = clockMilliseconds();
    // Also covers a source replaced since start() that reads lower: the unsigned subtraction would
    // wrap to a huge span.
    if (now <= then)
        return 0;
    const std::uint64_t span = now - then;
    return span > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<zt_uint32>(span);
}

ZT_END_NAMESPACE
