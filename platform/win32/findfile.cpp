#include "platform/win32/findfile.h"

#if !defined(_WIN32)

#include "platform/win32/posixattributes.h"
#include "platform/win32/posixpath.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct FoundEntry {
    std::string name;
    DWORD attributes;
    unsigned long long size;
};

// What a search handle points to: the whole listing, taken at
// FindFirstFileW, and the next entry to hand out.
struct FindState {
    std::vector<FoundEntry> entries;
    std::size_t next = 0;
};

bool matchesPattern(const std::string &pattern, const std::string &name)
{
    // These two skip fnmatch, which would want a real dot for "*.*" and, with FNM_PERIOD, would
    // not let a leading wildcard match a leading dot. So "*" lists ".", ".." and ".x", while
    // "*.txt" passes over ".a.txt".
    if (pattern == "*" || pattern == "*.*")
        return true;
    return ::fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0;
}

void fill(const FoundEntry &entry, LPWIN32_FIND_DATAW data)
{
    // Zeroing first also terminates cFileName: FindFirstFileW drops names of MAX_PATH bytes or
    // more, so at least one zero WCHAR follows the name.
    std::memset(data, 0, sizeof(*data));
    data->dwFileAttributes = entry.attributes;
    // The size is split into 32-bit halves: 0x140000000 bytes give high 1 and low 0x40000000.
    data->nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(entry.size & 0xFFFFFFFFu);
    for (std::size_t i = 0; i < entry.name.size(); ++i)
        data->cFileName[i] = static_cast<WCHAR>(static_cast<unsigned char>(entry.name[i]));
}

} // namespace

HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData)
{
    if (!lpFileName || !lpFindFileData)
        return INVALID_HANDLE_VALUE;

    // Wide to bytes, one WCHAR per byte; a WCHAR that is no byte cannot
    // name anything on this side.
    std::string pattern;
    for (const WCHAR *p = lpFileName; *p; ++p) {
        if (static_cast<unsigned long>(*p) > 0xFF)
            return INVALID_HANDLE_VALUE;
        pattern.push_back(static_cast<char>(static_cast<unsigned char>(*p)));
    }
    pattern = ZT::toPosixPath(pattern.c_str());

    const std::size_t slash = pattern.rfind('/');
    std::string directory = slash == std::string::npos ? "." : pattern.substr(0, slash + 1);
    const std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    if (namePattern.empty())
        return INVALID_HANDLE_VALUE;

    DIR *dir = ::opendir(directory.c_str());
    if (!dir)
        return INVALID_HANDLE_VALUE;
    const int dirFd = ::dirfd(dir);

    auto *state = new FindState;
    while (const struct dirent *d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name.size() >= MAX_PATH || !matchesPattern(namePattern, name))
            continue;
        struct stat own {};
        if (::fstatat(dirFd, name.c_str(), &own, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const bool isLink = S_ISLNK(own.st_mode);
        struct stat st = own;
        // A dangling link is listed as the link itself: a file of its
        // own size, which will not open.
        if (isLink && ::fstatat(dirFd, name.c_str(), &st, 0) != 0) {
            st = own;
            st.st_mode = S_IFREG;
        }
        const unsigned long long size = S_ISREG(st.st_mode) ? static_cast<unsigned long long>(st.st_size) : 0;
        state->entries.push_back({name, ZT::posixFileAttributes(st, name, isLink), size});
    }
    ::closedir(dir);

    if (state->entries.empty()) {
        delete state;
        return INVALID_HANDLE_VALUE;
    }
    // A file system's own order is arbitrary; bytewise order makes the
    // same tree give the same pack everywhere.
    std::sort(state->entries.begin(), state->entries.end(),
              [](const FoundEntry &a, const FoundEntry &b) { return a.name < b.name; });
    fill(state->entries[0], lpFindFileData);
    state->next = 1;
    return state;
}

BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData)
{
    if (!hFindFile || hFindFile == INVALID_HANDLE_VALUE || !lpFindFileData)
        return FALSE;
    auto *state = static_cast<FindState *>(hFindFile);
    if (state->next >= state->entries.size())
        return FALSE;
    fill(state->entries[state->next++], lpFindFileData);
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile)
{
    if (!hFindFile || hFindFile == INVALID_HANDLE_VALUE)
        return FALSE;
    delete static_cast<FindState *>(hFindFile);
    return TRUE;
}

#endif
