#ifndef ZT_WIN32_POSIXPATH_H
#define ZT_WIN32_POSIXPATH_H

#include <string>

namespace ZT {

// Paths built by the packer separate components with backslashes; the
// POSIX side of the layer uses '/' wherever it touches the file system.
std::string toPosixPath(const char *path);

// A path of the layer's wide calls: its units are its bytes, one byte per
// WCHAR, as the directory search gives names. False when a unit above
// 0xFF, which names nothing, is met.
bool toPosixPath(const wchar_t *path, std::string &posixPath);

} // namespace ZT

#endif
