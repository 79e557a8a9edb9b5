#ifndef BASALT_TIMESOURCE_H
#define BASALT_TIMESOURCE_H

#include "platform/basalt/global.h"

ZT_BEGIN_NAMESPACE

// The clock behind CTime and CThread::sleep. The system's steady clock
// serves unless a program installs another one, as a test does to play a
// timed sequence (the startup flash) without waiting for it.
class ZT_BASALT_DLL ITimeSource
{
public:
    virtual ~ITimeSource();
    // Milliseconds on a clock that never goes back.
    virtual zt_uint64 nowMilliseconds() = 0;
    // Returns after at least that many milliseconds of this clock.
    virtual void sleepMilliseconds(zt_uint32 milliseconds) = 0;
};

// Installs source for every later CTime and CThread::sleep call and gives
// the one it replaces; NULL puts back the system clock. The caller keeps
// ownership and keeps source alive while it is installed.
ZT_BASALT_DLL ITimeSource *zt_setTimeSource(ITimeSource *source);

// The source in use: the installed one or the system clock.
ZT_BASALT_DLL ITimeSource *zt_timeSource();

ZT_END_NAMESPACE

#endif
