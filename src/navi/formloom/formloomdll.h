#ifndef FORMLOOM_FORMLOOMDLL_H
#define FORMLOOM_FORMLOOMDLL_H

#include "platform/basalt/dllmacros.h"

// Formloom's export switch: exports while the loader is built (its build
// defines ZT_BUILD_FORMLOOM, which also makes CTime's inline members
// exported from it), imports everywhere else.
#if defined(ZT_BUILD_FORMLOOM)
#define ZT_FORMLOOM_DLL ZT_DECL_EXPORT
#else
#define ZT_FORMLOOM_DLL ZT_DECL_IMPORT
#endif

#endif
