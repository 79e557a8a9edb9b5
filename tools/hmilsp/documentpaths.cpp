/*
 * Converts between file: URIs and one normal spelling of paths, and answers questions about
 * folders and file contents in that spelling. A URI is split into host and path, percent-decoded
 * and handed to the normalizer; the way back escapes the bytes again. The folder and containment
 * tests are plain string comparisons, so they need paths that went through the normalizer first.
 */
#include "tools/hmilsp/documentpaths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace ZT {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool hasDrive(const std::string &path, std::size_t at)
{
    return path.size() >= at + 2 && std::isalpha(static_cast<unsigned char>(path[at])) && path[at + 1] == ':';
}

} // namespace

std::string pathFromUri(const std::string &uri)
{
    if (uri.compare(0, 7, "file://") != 0)
        return "";
    std::string rest = uri.substr(7);
    // A host before the path ("file://host/p") names a share; only the
    // local machine's files are ours.
    const std::size_t slash = rest.find('/');
    if (slash == std::string::npos)
        return "";
    const std::string host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost")
        return "";
    rest.erase(0, slash);
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // "%3A" gives 3 * 16 + 10 = 58, a colon. A '%' without two hex digits behind it is kept as
        // it stands.
        if (rest[i] == '%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0 && hexValue(rest[i + 2]) >= 0) {
            const char byte = static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]));
            // A zero byte would end the path early at c_str() in readFileText, so the whole URI is
            // refused.
            if (byte == '\0')
                return "";
            path.push_back(byte);
            i += 2;
        } else if (rest[i] == '?' || rest[i] == '#') {
            break;
        } else {
            path.push_back(rest[i]);
        }
    }
    // "/C:/a" has its drive at index 1; the slash before it belongs to the URI only.
    if (hasDrive(path, 1))
        path.erase(0, 1);
    return normalPath(path);
}

std::string uriFromPath(const std::string &path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    if (hasDrive(path, 0))
        uri.push_back('/');
    for (std::size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~' || (c == ':' && i == 1)) {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(hex[c >> 4]);
            uri.push_back(hex[c & 15]);
        }
    }
    return uri;
}

std::string normalPath(const std::string &path, const std::string &base)
{
    std::string text = path;
    for (char &c : text)
        if (c == '\\')
            c = '/';
    std::filesystem::path p(text);
    std::error_code error;
    // Where the library does not count "C:/a" or "/a" as absolute, the two extra tests keep base
    // from being put before it.
    if (!p.is_absolute() && !hasDrive(text, 0) && !(text.size() > 0 && text[0] == '/')) {
        const std::filesystem::path from =
            base.empty() ? std::filesystem::current_path(error) : std::filesystem::path(base);
        p = from / p;
    }
    std::string out = p.lexically_normal().generic_string();
    // Without this "/a/b/" and "/a/b" would be two different keys; the size test keeps "/" itself.
    if (out.size() > 1 && out.back() == '/')
        out.pop_back();
    if (hasDrive(out, 0))
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    // "/a" gives "/", while "/" and a bare name give "", which ends a climb through the folders.
    if (slash == std::string::npos || slash == 0)
        return slash == 0 && path.size() > 1 ? "/" : "";
    if (slash == 2 && hasDrive(path, 0))
        return path.substr(0, 3);
    return path.substr(0, slash);
}

bool isInside(const std::string &path, const std::string &folder)
{
    if (folder.empty())
        return false;
    if (path == folder)
        return true;
    // The closing slash keeps "/a/bc" from counting as inside "/a/b".
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

bool readFileText(const std::string &path, std::string &text, std::size_t limit)
{
    text.clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path), error))
        return false;
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == NULL)
        return false;
    char buffer[65536];
    // A longer file is cut at limit and still counts as read.
    while (text.size() < limit) {
        const std::size_t n = std::fread(buffer, 1, std::min(sizeof buffer, limit - text.size()), file);
        if (n == 0)
            break;
        text.append(buffer, n);
    }
    std::fclose(file);
    return true;
}

} // namespace ZT
