#ifndef BASALT_TIME_H
#define BASALT_TIME_H

#include "platform/basalt/global.h"

ZT_BEGIN_NAMESPACE

// A point on a monotonic millisecond clock. The first word is the tick (the
// clock's milliseconds modulo 2^32), the second counts how often the tick
// has wrapped, so that elapsed() stays right across a wrap. Comparisons look
// at the tick alone.
//
// The members are decorated one by one: the out-of-line ones come from
// Basalt, the inline ones are exported by Formloom as well.
class CTime
{
public:
    ZT_FORMLOOM_INLINE CTime() : m_tick(0), m_wraps(0) {}
    ZT_FORMLOOM_INLINE CTime(zt_uint32 tick, zt_uint32 wraps) : m_tick(tick), m_wraps(wraps) {}
    ZT_FORMLOOM_INLINE CTime(const CTime &other) : m_tick(other.m_tick), m_wraps(other.m_wraps) {}

    ZT_FORMLOOM_INLINE CTime &operator=(const CTime &other)
    {
        m_tick = other.m_tick;
        m_wraps = other.m_wraps;
        return *this;
    }

    ZT_FORMLOOM_INLINE bool isNull() const { return m_tick == 0; }
    ZT_FORMLOOM_INLINE zt_uint32 tick() const { return m_tick; }
    ZT_FORMLOOM_INLINE zt_uint32 wraps() const { return m_wraps; }

    ZT_FORMLOOM_INLINE bool operator==(const CTime &other) const { return m_tick == other.m_tick; }
    ZT_FORMLOOM_INLINE bool operator!=(const CTime &other) const { return m_tick != other.m_tick; }
    ZT_FORMLOOM_INLINE bool operator<(const CTime &other) const { return m_tick < other.m_tick; }
    ZT_FORMLOOM_INLINE bool operator<=(const CTime &other) const { return m_tick <= other.m_tick; }
    ZT_FORMLOOM_INLINE bool operator>(const CTime &other) const { return m_tick > other.m_tick; }
    ZT_FORMLOOM_INLINE bool operator>=(const CTime &other) const { return m_tick >= other.m_tick; }

    // Sets this time to now.
    ZT_BASALT_DLL void start();

    // Milliseconds since start(), saturated at the largest 32-bit value;
    // 0 for a default-constructed time.
    ZT_BASALT_DLL zt_uint32 elapsed() const;

    // Now, as a CTime.
    ZT_BASALT_DLL static CTime currentTime();

private:
    zt_uint32 m_tick;
    zt_uint32 m_wraps;
};

ZT_END_NAMESPACE

#endif
