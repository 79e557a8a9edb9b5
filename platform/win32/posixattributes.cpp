#include "platform/win32/posixattributes.h"

#if !defined(_WIN32)

namespace ZT {

DWORD posixFileAttributes(const struct stat &st, const std::string &name, bool isLink)
{
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else if (!S_ISREG(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DEVICE;
    if (isLink)
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    if (!name.empty() && name[0] == '.' && name != "." && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (attributes == 0)
        attributes = FILE_ATTRIBUTE_NORMAL;
    return attributes;
}

} // namespace ZT

#endif
