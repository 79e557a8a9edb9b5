// The unit that emits and exports CTime's inline members for Formloom
// (ZT_FORMLOOM_INLINE, zt_export_inline_members).
#include "platform/basalt/time.h"
