#ifndef BASALT_TIMESOURCE_H
#define BASALT_TIMESOURCE_H

#include "platform/basalt/global.h"

/// \file
/// The clock behind CTime and CThread::sleep(), and how to replace it.

ZT_BEGIN_NAMESPACE

/// The clock behind CTime and CThread::sleep(). The system's steady clock
/// serves unless a program installs another one, as a test does to play a
/// timed sequence (the startup flash) without waiting for it. Its members
/// are called from any thread that reads the time or sleeps (the startup
/// flash thread too), so an installed source must be safe to call from
/// several at once.
class ZT_BASALT_DLL ITimeSource
{
public:
    virtual ~ITimeSource();
    /// Milliseconds on a clock that never goes back.
    virtual zt_uint64 nowMilliseconds() = 0;
    /// Returns after at least that many milliseconds of this clock.
    virtual void sleepMilliseconds(zt_uint32 milliseconds) = 0;
};

/// Installs source for every later CTime and CThread::sleep() call and gives
/// the one it replaces; NULL puts back the system clock. The caller keeps
/// ownership and keeps source alive while it is installed, and until calls
/// already made through it (a sleep on another thread) have returned.
/// Safe from any thread.
ZT_BASALT_DLL ITimeSource *zt_setTimeSource(ITimeSource *source);

/// The source in use: the installed one or the system clock; not owned.
ZT_BASALT_DLL ITimeSource *zt_timeSource();

ZT_END_NAMESPACE

#endif
