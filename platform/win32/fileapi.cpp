#include "platform/win32/fileapi.h"

#if !defined(_WIN32)

#include "platform/win32/posixattributes.h"
#include "platform/win32/posixpath.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a CreateFileA handle points to.
struct FileHandleState {
    int fd;
};

std::string lastComponent(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

FILETIME fileTime(const struct timespec &time)
{
    // 100-ns ticks since 1601, the Windows epoch.
    constexpr unsigned long long kEpochDifference = 11644473600ull;
    const unsigned long long ticks =
        (static_cast<unsigned long long>(time.tv_sec) + kEpochDifference) * 10000000ull +
        static_cast<unsigned long long>(time.tv_nsec) / 100u;
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

} // namespace

DWORD GetFileAttributesA(LPCSTR lpFileName)
{
    if (!lpFileName)
        return INVALID_FILE_ATTRIBUTES;
    const std::string path = ZT::toPosixPath(lpFileName);
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0)
        return INVALID_FILE_ATTRIBUTES;
    const bool isLink = S_ISLNK(own.st_mode);
    struct stat st = own;
    if (isLink && ::stat(path.c_str(), &st) != 0)
        st.st_mode = S_IFREG; // a dangling link: a file that will not open
    return ZT::posixFileAttributes(st, lastComponent(path), isLink);
}

HANDLE CreateFileA(LPCSTR lpFileName, DWORD /*dwDesiredAccess*/, DWORD /*dwShareMode*/,
                   LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE /*hTemplateFile*/)
{
    if (!lpFileName || dwCreationDisposition != OPEN_EXISTING)
        return INVALID_HANDLE_VALUE;
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
#if defined(O_PATH)
    // Information only: no read access needed, nothing opened for real.
    flags = O_PATH | O_CLOEXEC;
#endif
    if (dwFlagsAndAttributes & FILE_FLAG_OPEN_REPARSE_POINT)
        flags |= O_NOFOLLOW;
    const int fd = ::open(ZT::toPosixPath(lpFileName).c_str(), flags);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    return new FileHandleState{fd};
}

BOOL GetFileInformationByHandle(HANDLE hFile, LPBY_HANDLE_FILE_INFORMATION lpFileInformation)
{
    if (!hFile || hFile == INVALID_HANDLE_VALUE || !lpFileInformation)
        return FALSE;
    struct stat st {};
    if (::fstat(static_cast<FileHandleState *>(hFile)->fd, &st) != 0)
        return FALSE;
    BY_HANDLE_FILE_INFORMATION &info = *lpFileInformation;
    info.dwFileAttributes = ZT::posixFileAttributes(st, std::string(), S_ISLNK(st.st_mode));
    info.ftCreationTime = fileTime(st.st_ctim);
    info.ftLastAccessTime = fileTime(st.st_atim);
    info.ftLastWriteTime = fileTime(st.st_mtim);
    // dev_t and ino_t may be 64 bits wide; the serial number folds the
    // device's into 32.
    const auto device = static_cast<unsigned long long>(st.st_dev);
    info.dwVolumeSerialNumber = static_cast<DWORD>(device ^ (device >> 32));
    const auto size = static_cast<unsigned long long>(st.st_size);
    info.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    info.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    info.nNumberOfLinks = static_cast<DWORD>(st.st_nlink);
    const auto index = static_cast<unsigned long long>(st.st_ino);
    info.nFileIndexHigh = static_cast<DWORD>(index >> 32);
    info.nFileIndexLow = static_cast<DWORD>(index & 0xFFFFFFFFu);
    return TRUE;
}

BOOL CloseHandle(HANDLE hObject)
{
    if (!hObject || hObject == INVALID_HANDLE_VALUE)
        return FALSE;
    auto *state = static_cast<FileHandleState *>(hObject);
    const int result = ::close(state->fd);
    delete state;
    return result == 0 ? TRUE : FALSE;
}

BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags)
{
    if (!lpExistingFileName || !lpNewFileName)
        return FALSE;
    const std::string from = ZT::toPosixPath(lpExistingFileName);
    const std::string to = ZT::toPosixPath(lpNewFileName);
    struct stat st {};
    if (!(dwFlags & MOVEFILE_REPLACE_EXISTING) && ::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return FALSE;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? TRUE : FALSE;
}

BOOL DeleteFileA(LPCSTR lpFileName)
{
    if (!lpFileName)
        return FALSE;
    return ::unlink(ZT::toPosixPath(lpFileName).c_str()) == 0 ? TRUE : FALSE;
}

DWORD GetFileAttributesW(LPCWSTR lpFileName)
{
    std::string path;
    if (!lpFileName || !ZT::toPosixPath(lpFileName, path))
        return INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesA(path.c_str());
}

HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes,
                   HANDLE hTemplateFile)
{
    std::string path;
    if (!lpFileName || !ZT::toPosixPath(lpFileName, path))
        return INVALID_HANDLE_VALUE;
    return CreateFileA(path.c_str(), dwDesiredAccess, dwShareMode, lpSecurityAttributes, dwCreationDisposition,
                       dwFlagsAndAttributes, hTemplateFile);
}

BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags)
{
    std::string from;
    std::string to;
    if (!lpExistingFileName || !lpNewFileName || !ZT::toPosixPath(lpExistingFileName, from) ||
        !ZT::toPosixPath(lpNewFileName, to)) {
        errno = ENOENT;
        return FALSE;
    }
    return MoveFileExA(from.c_str(), to.c_str(), dwFlags);
}

BOOL DeleteFileW(LPCWSTR lpFileName)
{
    std::string path;
    if (!lpFileName || !ZT::toPosixPath(lpFileName, path)) {
        errno = ENOENT;
        return FALSE;
    }
    return DeleteFileA(path.c_str());
}

#endif
