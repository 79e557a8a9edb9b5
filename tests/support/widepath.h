#ifndef ZTTEST_WIDEPATH_H
#define ZTTEST_WIDEPATH_H

#if defined(_WIN32)

#include <string>

namespace zttest {

// A path of the code page's bytes as the wide text Windows' W calls take,
// with '/' written as '\', which the long "\\?\" form needs.
std::wstring wideOf(const std::string &path);

} // namespace zttest

#endif

#endif
