/*
 * Converts code page paths to UTF-16 with backslashes, in two passes: measure, then convert.
 */
#include "tests/support/widepath.h"

#if defined(_WIN32)

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace zttest {

std::wstring wideOf(const std::string &path)
{
    std::wstring wide;
    // The explicit length leaves the terminator out of the count; an empty path gives 0 and so
    // returns empty.
    const int needed = MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    if (needed <= 0)
        return wide;
    wide.resize(static_cast<std::size_t>(needed));
    MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), &wide[0], needed);
    for (wchar_t &c : wide) {
        if (c == L'/')
            c = L'\\';
    }
    return wide;
}

} // namespace zttest

#endif
