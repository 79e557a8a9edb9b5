#ifndef ZT_TESTS_SUPPORT_ZTTEST_FILEUTIL_H
#define ZT_TESTS_SUPPORT_ZTTEST_FILEUTIL_H

#include <string>

namespace zttest {

// Every byte of the file at path; empty when it cannot be read (missing,
// a directory, no permission), which tests compare like any content.
std::string readFile(const std::string &path);

// Replaces the file at path with bytes. The parent directory must exist.
// Throws std::runtime_error when the file cannot be written.
void writeFile(const std::string &path, const std::string &bytes);

} // namespace zttest

#endif
