#ifndef BASALT_CONTRACT_H
#define BASALT_CONTRACT_H

#include "platform/basalt/global.h"

/// \file
/// Contract checks of a diagnostic build. ZT_ASSERT(cond, text) hands the
/// file, the line and text to the assertion handler when cond is false, and
/// the caller then goes on: the code after a check still does the sound
/// thing, so a build without checks behaves the same. Checks are compiled
/// in where ZT_DIAGNOSTIC_BUILD is defined (the Debug configuration) and
/// cost nothing elsewhere.

ZT_BEGIN_NAMESPACE

/// Receives each failed check. It may be called on any thread (the startup
/// flash thread checks too), so it must be safe to call from several.
typedef void (*ZtAssertHandler)(const zt_char *file, zt_int32 line, const zt_char *text);

/// Installs handler and gives the one it replaces; NULL puts back the
/// default, which writes "<file>:<line>: <text>" and a line break to
/// standard error. Safe from any thread: a check running meanwhile calls
/// either the old handler or the new one.
ZT_BASALT_DLL ZtAssertHandler zt_setAssertHandler(ZtAssertHandler handler);

/// Reports one failed check through the current handler.
ZT_BASALT_DLL void zt_assertFailed(const zt_char *file, zt_int32 line, const zt_char *text);

ZT_END_NAMESPACE

#if defined(ZT_DIAGNOSTIC_BUILD)
#define ZT_ASSERT(cond, text) \
    do { \
        if (!(cond)) \
            ::ZT::zt_assertFailed(__FILE__, __LINE__, (text)); \
    } while (0)
#else
/// Reports text through the assertion handler when cond is false, in a
/// diagnostic build (ZT_DIAGNOSTIC_BUILD); nothing elsewhere. The caller
/// goes on either way.
#define ZT_ASSERT(cond, text) \
    do { \
    } while (0)
#endif

#endif
