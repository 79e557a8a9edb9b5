#ifndef ZT_WIN32_POSIXATTRIBUTES_H
#define ZT_WIN32_POSIXATTRIBUTES_H

// Internal to the POSIX side of the layer: the Win32 attribute bits that
// describe a file system entry, shared by the directory search and the
// file information calls.

#if !defined(_WIN32)

#include "platform/win32/wintypes.h"

#include <string>
#include <sys/stat.h>

namespace ZT {

// st is what the entry leads to (stat), name its last component. A
// symbolic link carries FILE_ATTRIBUTE_REPARSE_POINT beside what it leads
// to, as a Windows link or junction does; entries that are neither
// regular files nor directories carry FILE_ATTRIBUTE_DEVICE.
DWORD posixFileAttributes(const struct stat &st, const std::string &name, bool isLink);

} // namespace ZT

#endif

#endif
