#include "tests/support/zttest/fileutil.h"

#include "tests/support/widepath.h"
#include "tests/support/zttest/linuxside.h"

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
#include <cerrno>
#include <cstring>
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

std::string utf8Of(const std::wstring &wide)
{
    if (wide.empty())
        return std::string();
    const int length = static_cast<int>(wide.size());
    const int needed = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
    if (needed > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, &text[0], needed, nullptr, nullptr);
    return text;
}

bool isLinkHere(const std::wstring &path)
{
    const DWORD made = GetFileAttributesW(path.c_str());
    return made != INVALID_FILE_ATTRIBUTES && (made & FILE_ATTRIBUTE_REPARSE_POINT);
}

} // namespace

bool makeSymlink(const std::string &target, const std::string &link, std::string *whyNot)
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
    const bool toDirectory = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    DWORD flags = toDirectory ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
    // Without the privilege, developer mode still allows it with this flag.
    // Some systems (wine) report success and make nothing: only a link
    // that is there counts.
    if (!CreateSymbolicLinkW(linkPath.c_str(), targetPath.c_str(), flags | 0x2))
        CreateSymbolicLinkW(linkPath.c_str(), targetPath.c_str(), flags);
    if (isLinkHere(linkPath))
        return true;

    std::string reason =
        "no symbolic links can be made on this Windows system (they need a privilege or developer mode)";
    if (underWine()) {
        // Wine shows a Linux link to a directory as a directory link; a link
        // to a file it shows as that file, and deleting it deletes the file,
        // and a dangling one it does not list at all. Only the first is made.
        if (toDirectory) {
            std::string linuxTarget = absolute ? linuxPathOf(target) : utf8Of(targetPath);
            for (char &c : linuxTarget) {
                if (c == '\\')
                    c = '/';
            }
            const std::string linuxLink = linuxPathOf(link);
            if (!linuxTarget.empty() && !linuxLink.empty() &&
                runLinuxProgram({"ln", "-s", "--", linuxTarget, linuxLink}) && isLinkHere(linkPath))
                return true;
            reason = "the Linux side below wine made no link";
        } else if (attributes != INVALID_FILE_ATTRIBUTES) {
            reason = "wine shows a symbolic link to a file as the file itself, not as a link";
        } else {
            reason = "wine does not list a symbolic link that leads nowhere";
        }
    }
    if (whyNot)
        *whyNot = reason;
    return false;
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

bool makeSymlink(const std::string &target, const std::string &link, std::string *whyNot)
{
    if (::symlink(target.c_str(), link.c_str()) == 0)
        return true;
    if (whyNot)
        *whyNot = std::string("the link cannot be made: ") + std::strerror(errno);
    return false;
}

bool resizeFile(const std::string &path, unsigned long long size)
{
    return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

#endif

} // namespace zttest
