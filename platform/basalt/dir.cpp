/*
 * Reads the working directory through the error-code overload of std::filesystem, so a failed
 * query gives an empty string instead of an exception.
 */
#include "platform/basalt/dir.h"

#include <filesystem>
#include <string>
#include <system_error>

ZT_BEGIN_NAMESPACE

CMultiByteString CDir::currentPath()
{
    std::error_code error;
    std::string path = std::filesystem::current_path(error).string();
    if (error || path.empty())
        return CMultiByteString();
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    // A root such as "/" already ends in one.
    if (path.back() != separator)
        path += separator;
    return CMultiByteString(path.c_str());
}

ZT_END_NAMESPACE
