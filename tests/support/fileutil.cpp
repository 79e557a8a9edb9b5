#include "tests/support/zttest/fileutil.h"

#include <fstream>
#include <stdexcept>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <winioctl.h>
#else
#include <unistd.h>
#endif

namespace zttest {

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    // In blocks: a character at a time makes tests of large outputs slow.
    char block[1 << 16];
    try {
        while (in.read(block, sizeof block) || in.gcount() > 0)
            bytes.append(block, static_cast<std::size_t>(in.gcount()));
    } catch (const std::ios_base::failure &) {
        return std::string(); // the stream library throws on a read error, such as a directory
    }
    return bytes;
}

void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

#if defined(_WIN32)

namespace {

std::wstring wideOf(const std::string &text)
{
    std::wstring wide;
    const int needed = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (needed <= 0)
        return wide;
    wide.resize(static_cast<std::size_t>(needed));
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], needed);
    for (wchar_t &c : wide) {
        if (c == L'/')
            c = L'\\';
    }
    return wide;
}

} // namespace

bool makeSymlink(const std::string &target, const std::string &link)
{
    const std::wstring linkPath = wideOf(link);
    const std::wstring targetPath = wideOf(target);
    // Whether the target is a directory, seen from the link's directory.
    std::wstring resolved = targetPath;
    const bool absolute = targetPath.size() > 1 && (targetPath[1] == L':' || targetPath[0] == L'\\');
    if (!absolute) {
        const std::size_t slash = linkPath.find_last_of(L'\\');
        resolved = (slash == std::wstring::npos ? std::wstring() : linkPath.substr(0, slash + 1)) + targetPath;
    }
    const DWORD attributes = GetFileAttributesW(resolved.c_str());
    DWORD flags = 0;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
    // Without the privilege, developer mode still allows it with this flag.
    // Some systems (wine) report success and make nothing: only a link
    // that is there counts.
    if (!CreateSymbolicLinkW(linkPath.c_str(), targetPath.c_str(), flags | 0x2))
        CreateSymbolicLinkW(linkPath.c_str(), targetPath.c_str(), flags);
    const DWORD made = GetFileAttributesW(linkPath.c_str());
    return made != INVALID_FILE_ATTRIBUTES && (made & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool resizeFile(const std::string &path, unsigned long long size)
{
    HANDLE file = CreateFileW(wideOf(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD ignored = 0;
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool done = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return done;
}

#else

bool makeSymlink(const std::string &target, const std::string &link)
{
    return ::symlink(target.c_str(), link.c_str()) == 0;
}

bool resizeFile(const std::string &path, unsigned long long size)
{
    return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

#endif

} // namespace zttest
