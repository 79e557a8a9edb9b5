#include "packer/pack/filecalls.h"

#include "packer/pack/textconvert.h"
#include "platform/win32/crtfile.h"
#include "platform/win32/fileapi.h"
#include "platform/win32/longpath.h"

#if defined(ZT_PACK_TEST_SEAM)
#include "platform/win32/findfile.h"
#endif

#include <algorithm>
#include <cerrno>

namespace ZT {

namespace {

#if defined(ZT_PACK_TEST_SEAM)

bool caseInsensitiveNames = false;

// The entry of directory (a path ending in a separator, or empty for the
// current one) that component names ignoring case; component itself when
// one is spelled so, or none matches.
std::string entryIgnoringCase(const std::string &directory, const std::string &component)
{
    if (GetFileAttributesW(longPathForm(toWide(directory + component)).c_str()) != INVALID_FILE_ATTRIBUTES)
        return component;
    const std::wstring pattern = longPathForm(toWide((directory.empty() ? std::string(".\\") : directory) + "*"));
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return component;
    std::string match = component;
    do {
        const std::string name = toMultiByte(found.cFileName);
        if (sameNameIgnoringCase(name, component)) {
            match = name;
            break;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return match;
}

std::string spelledAsStored(const std::string &path)
{
    std::string result;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(start, end - start);
        const bool named =
            !component.empty() && component != "." && component != ".." && component.find('*') == std::string::npos;
        result += named ? entryIgnoringCase(result, component) : component;
        if (end < path.size())
            result += path[end];
        start = end + 1;
    }
    return result;
}

#endif

} // namespace

#if defined(ZT_PACK_TEST_SEAM)

void setCaseInsensitiveNamesForTests(bool caseInsensitive)
{
    caseInsensitiveNames = caseInsensitive;
}

#endif

std::wstring systemPath(const std::string &path)
{
#if defined(ZT_PACK_TEST_SEAM)
    if (caseInsensitiveNames)
        return longPathForm(toWide(spelledAsStored(path)));
#endif
    return longPathForm(toWide(path));
}

std::FILE *openShared(const std::string &path, const wchar_t *mode)
{
    const std::wstring wide = systemPath(path);
    if (wide.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    return _wfsopen(wide.c_str(), mode, _SH_DENYNO);
}

std::FILE *createNew(const std::string &path, const char *mode)
{
    const std::wstring wide = systemPath(path);
    if (wide.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    const int fd = _wsopen(wide.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY, _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return nullptr;
    std::FILE *file = _fdopen(fd, mode);
    if (!file) {
        // Made here and of no use: not left behind under its name.
        const int error = errno == EEXIST ? EINVAL : errno;
        _close(fd);
        DeleteFileW(wide.c_str());
        errno = error;
    }
    return file;
}

bool renameReplacing(const std::string &from, const std::string &to)
{
    const std::wstring wideFrom = systemPath(from);
    const std::wstring wideTo = systemPath(to);
    return !wideFrom.empty() && !wideTo.empty() &&
           MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

bool deleteFile(const std::string &path)
{
    const std::wstring wide = systemPath(path);
    return !wide.empty() && DeleteFileW(wide.c_str()) != FALSE;
}

bool makeDirectory(const std::string &path)
{
    const std::wstring wide = systemPath(path);
    return !wide.empty() && _wmkdir(wide.c_str()) == 0;
}

DWORD fileAttributes(const std::string &path)
{
    const std::wstring wide = systemPath(path);
    return wide.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(wide.c_str());
}

bool sameNameIgnoringCase(const std::string &a, const std::string &b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&lower](char x, char y) { return lower(x) == lower(y); });
}

} // namespace ZT
