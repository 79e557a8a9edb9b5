#ifndef ZT_WIN32_POSIXPATH_H
#define ZT_WIN32_POSIXPATH_H

#include <string>

namespace ZT {

// Paths built by the packer separate components with backslashes; the
// POSIX side of the layer uses '/' wherever it touches the file system.
std::string toPosixPath(const char *path);

} // namespace ZT

#endif
