#ifndef ZT_PACKER_PACK_FILECALLS_H
#define ZT_PACKER_PACK_FILECALLS_H

// Every call the reader, the writer and the command line make on a path,
// with the path in the ANSI code page: each hands the system the path's
// wide form, and its \\?\ form where the plain one would be too long
// (longpath.h). So no step stops at MAX_PATH where the one before it went
// past it: a pack created there is also renamed and removed there, and an
// extraction that makes a directory also writes into it.

#include "platform/win32/wintypes.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace ZT {

// The path as the wide calls take it; empty when the code page cannot
// convert it.
std::wstring systemPath(const std::string &path);

// Opened shared with other processes, with _wfsopen's mode.
std::FILE *openShared(const std::string &path, const wchar_t *mode);
// Created for reading and writing only where no file stands, and opened
// with mode: nullptr, with errno EEXIST, when the name is taken.
std::FILE *createNew(const std::string &path, const char *mode);
// Renamed, over a file that stands at to.
bool renameReplacing(const std::string &from, const std::string &to);
bool deleteFile(const std::string &path);
bool makeDirectory(const std::string &path);
DWORD fileAttributes(const std::string &path);

// Whether two names are the same in all but ASCII letter case.
bool sameNameIgnoringCase(const std::string &a, const std::string &b);

// Test seam, in builds with tests only: from here on (true) a path
// component that names nothing as spelled, but matches an entry of its
// directory in all but ASCII letter case, names that entry, as on a file
// system that ignores case (Windows'); false: names as the system has them.
void setCaseInsensitiveNamesForTests(bool caseInsensitive);

} // namespace ZT

#endif
