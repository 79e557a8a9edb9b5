#ifndef BASALT_BASALTDLL_H
#define BASALT_BASALTDLL_H

#include "platform/basalt/dllmacros.h"

/// \file
/// Basalt's export switches.

#if defined(ZT_BUILD_BASALT)
#define ZT_BASALT_DLL ZT_DECL_EXPORT
#else
/// Basalt's export switch: exports while Basalt itself is built (its build
/// defines ZT_BUILD_BASALT), imports everywhere else.
#define ZT_BASALT_DLL ZT_DECL_IMPORT
#endif

#if defined(ZT_BUILD_FORMLOOM) && defined(_WIN32)
#define ZT_FORMLOOM_INLINE __declspec(dllexport)
#elif defined(ZT_BUILD_FORMLOOM)
#define ZT_FORMLOOM_INLINE __attribute__((visibility("default"), used))
#else
/// CTime's inline members: CTime belongs to Basalt, but they are also part
/// of Formloom's interface, so Formloom's build (ZT_BUILD_FORMLOOM) emits
/// and exports them. Everywhere else they stay plain inline functions,
/// each user keeping its own copy, so nothing has to import them.
#define ZT_FORMLOOM_INLINE
#endif

#endif
