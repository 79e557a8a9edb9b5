#ifndef BASALT_TIME_H
#define BASALT_TIME_H

#include "platform/basalt/global.h"

/// \file
/// CTime, a point on the millisecond clock.

ZT_BEGIN_NAMESPACE

/// A point on a monotonic millisecond clock; a plain value of two words.
///
/// The first word is the tick (the clock's milliseconds modulo 2^32), the
/// second counts how often the tick has wrapped, so that elapsed() stays
/// right across a wrap. Comparisons look at the tick alone. The clock is
/// the installed time source (zt_setTimeSource()).
///
/// The members are decorated one by one: the out-of-line ones come from
/// Basalt, the inline ones are exported by Formloom as well.
class CTime
{
public:
    /// The null time: tick and wraps 0.
    ZT_FORMLOOM_INLINE CTime() : m_tick(0), m_wraps(0) {}
    /// The time of the given tick and wrap count.
    ZT_FORMLOOM_INLINE CTime(zt_uint32 tick, zt_uint32 wraps) : m_tick(tick), m_wraps(wraps) {}
    ///@{
    /// Copies both words.
    ZT_FORMLOOM_INLINE CTime(const CTime &other) : m_tick(other.m_tick), m_wraps(other.m_wraps) {}

    ZT_FORMLOOM_INLINE CTime &operator=(const CTime &other)
    {
        m_tick = other.m_tick;
        m_wraps = other.m_wraps;
        return *this;
    }
    ///@}

    ZT_FORMLOOM_INLINE bool isNull() const { return m_tick == 0; } ///< True for tick 0.
    ZT_FORMLOOM_INLINE zt_uint32 tick() const { return m_tick; }   ///< Milliseconds modulo 2^32.
    ZT_FORMLOOM_INLINE zt_uint32 wraps() const { return m_wraps; } ///< How often the tick wrapped.

    ///@{
    /// Compares the ticks, unsigned.
    ZT_FORMLOOM_INLINE bool operator==(const CTime &other) const { return m_tick == other.m_tick; }
    ZT_FORMLOOM_INLINE bool operator!=(const CTime &other) const { return m_tick != other.m_tick; }
    ZT_FORMLOOM_INLINE bool operator<(const CTime &other) const { return m_tick < other.m_tick; }
    ZT_FORMLOOM_INLINE bool operator<=(const CTime &other) const { return m_tick <= other.m_tick; }
    ZT_FORMLOOM_INLINE bool operator>(const CTime &other) const { return m_tick > other.m_tick; }
    ZT_FORMLOOM_INLINE bool operator>=(const CTime &other) const { return m_tick >= other.m_tick; }
    ///@}

    /// Sets this time to now.
    ZT_BASALT_DLL void start();

    /// Milliseconds since start(), saturated at the largest 32-bit value;
    /// 0 for a default-constructed time.
    ZT_BASALT_DLL zt_uint32 elapsed() const;

    /// Now, as a CTime.
    ZT_BASALT_DLL static CTime currentTime();

private:
    zt_uint32 m_tick;
    zt_uint32 m_wraps;
};

ZT_END_NAMESPACE

#endif
