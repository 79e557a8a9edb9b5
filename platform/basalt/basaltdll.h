#ifndef BASALT_BASALTDLL_H
#define BASALT_BASALTDLL_H

#include "platform/basalt/dllmacros.h"

// Basalt's export switch: exports while Basalt itself is built (its build
// defines ZT_BUILD_BASALT), imports everywhere else.
#if defined(ZT_BUILD_BASALT)
#define ZT_BASALT_DLL ZT_DECL_EXPORT
#else
#define ZT_BASALT_DLL ZT_DECL_IMPORT
#endif

// CTime belongs to Basalt, but its inline members are also part of
// Formloom's interface: Formloom's build (ZT_BUILD_FORMLOOM) emits and
// exports them. Everywhere else they stay plain inline functions, each
// user keeping its own copy, so nothing has to import them.
#if defined(ZT_BUILD_FORMLOOM) && defined(_WIN32)
#define ZT_FORMLOOM_INLINE __declspec(dllexport)
#elif defined(ZT_BUILD_FORMLOOM)
#define ZT_FORMLOOM_INLINE __attribute__((visibility("default"), used))
#else
#define ZT_FORMLOOM_INLINE
#endif

#endif
