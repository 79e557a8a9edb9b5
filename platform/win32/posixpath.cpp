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

bool toPosixPath(const wchar_t *path, std::string &posixPath)
{
    std::string bytes;
    for (; path && *path; ++path) {
        if (static_cast<unsigned long>(*path) > 0xFF)
            return false;
        bytes.push_back(static_cast<char>(static_cast<unsigned char>(*path)));
    }
    posixPath = toPosixPath(bytes.c_str());
    return true;
}

} // namespace ZT
