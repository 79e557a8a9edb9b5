#include "platform/win32/posixpath.h"

namespace ZT {

std::string toPosixPath(const char *path)
{
    std::string result = path ? path : "";
    for (char &c : result) {
        if (c == '\\')
            c = '/';
    }
    return result;
}

} // namespace ZT
