/*
 * Matches a token exactly against a fixed list of macro names, after a cheap test of length and
 * prefix.
 */
#include "xoc/decorationmacros.h"

namespace xoc {

// A name outside 13 to 19 characters needs the header's bounds widened too, or it is never
// matched.
const char *const kDecorationMacros[kDecorationMacroCount] = {
    "ZT_DLL_EXPORT",
    "ZT_DLL_IMPORT",
    // one per framework library
    "ZT_BASALT_DLL",
    "ZT_VITRINE_DLL",
    "ZT_FORMLOOM_DLL",
    "ZT_PACKER_DLL",
    // one per navigation library
    "ZT_NAVI_DLL_MAP",
    "ZT_NAVI_DLL_ROUTE",
    "ZT_NAVI_DLL_GUIDE",
    "ZT_NAVI_DLL_SEARCH",
    "ZT_NAVI_DLL_POI",
    "ZT_NAVI_DLL_TRAFFIC",
    "ZT_NAVI_DLL_VOICE",
    "ZT_NAVI_DLL_GPS",
    "ZT_NAVI_DLL_HMI",
};

bool isDecorationMacro(std::string_view token)
{
    // ZT_OBJECT has the prefix but only 9 characters, so it stops here.
    if (!mayBeDecorationMacro(token))
        return false;
    for (const char *name : kDecorationMacros) {
        if (token == name)
            return true;
    }
    return false;
}

} // namespace xoc
