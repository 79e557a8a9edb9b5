#ifndef ZT_WIN32_LONGPATH_H
#define ZT_WIN32_LONGPATH_H

// Paths for the wide file calls beyond MAX_PATH.
//
// On Windows a path whose absolute form has MAX_PATH - 12 characters or
// more (what CreateDirectory allows, and room for a search's "\*.*") is
// given in its \\?\ form: made absolute and normalised first ('/' to '\',
// "." and ".." resolved), since that form is taken literally; a UNC path
// becomes \\?\UNC\server\share\... (the same server and share). Shorter
// paths, paths already in the \\?\ or the \\.\ form, and every path over
// POSIX (where the limit is the file system's own) come back unchanged.

#include <string>

namespace ZT {

std::wstring longPathForm(const std::wstring &path);

} // namespace ZT

#endif
