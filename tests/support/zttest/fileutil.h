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

// A symbolic link at link to target (relative to the link's directory, or
// absolute; '/' separates on both systems). On Windows a link to what is a
// directory is made a directory link, and making links may need a privilege;
// under wine, which makes none, a link to a directory is made by the Linux
// side below it (zttest/linuxside.h), and no other kind can be. false when
// it cannot be made, with the reason in *whyNot.
bool makeSymlink(const std::string &target, const std::string &link, std::string *whyNot = nullptr);

// Sets the file's size, sparse where the file system allows (a test's 4 GiB
// file costs nothing). false when it cannot be done.
bool resizeFile(const std::string &path, unsigned long long size);

} // namespace zttest

#endif
