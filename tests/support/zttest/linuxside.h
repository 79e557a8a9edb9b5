#ifndef ZT_TESTS_SUPPORT_ZTTEST_LINUXSIDE_H
#define ZT_TESTS_SUPPORT_ZTTEST_LINUXSIDE_H

// A Windows test running under wine can ask the Linux system below it for
// what wine cannot do itself: wine makes no symbolic links, but shows a
// Linux link to a directory as a directory link (a reparse point). Elsewhere
// (on Windows proper, and on POSIX, where tests need none of this) there is
// no Linux side: underWine() is false and the rest fails.

#include <string>
#include <vector>

namespace zttest {

bool underWine();

// The Linux path wine maps a Windows path to (its last component may be
// missing); empty when there is none.
std::string linuxPathOf(const std::string &windowsPath);
std::string linuxPathOf(const std::wstring &windowsPath);

// Runs a Linux program (found on the PATH) with argv and waits for it: true
// when it ended with status 0.
bool runLinuxProgram(const std::vector<std::string> &argv);

} // namespace zttest

#endif
