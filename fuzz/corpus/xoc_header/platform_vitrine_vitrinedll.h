#ifndef VITRINE_VITRINEDLL_H
#define VITRINE_VITRINEDLL_H

#include "platform/basalt/dllmacros.h"

// Vitrine's export switch: exports while Vitrine itself is built (its build
// defines ZT_BUILD_VITRINE), imports everywhere else.
#if defined(ZT_BUILD_VITRINE)
#define ZT_VITRINE_DLL ZT_DECL_EXPORT
#else
#define ZT_VITRINE_DLL ZT_DECL_IMPORT
#endif

#endif
