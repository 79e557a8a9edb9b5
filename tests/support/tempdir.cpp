#include "tests/support/zttest/tempdir.h"

#include "tests/support/widepath.h"
#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/linuxside.h"

#include <stdexcept>
#include <string>

#if defined(_WIN32)

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <atomic>
#include <cstdint>

#else

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sys/stat.h>

#endif

namespace zttest {

namespace {

#if defined(_WIN32)

// The \\?\ form, so that trees deeper than MAX_PATH (which tests of long
// paths make) can still be removed.
std::wstring extendedPath(const std::wstring &path)
{
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::wstring full(needed, L'\0');
    const DWORD got = GetFullPathNameW(path.c_str(), needed, &full[0], nullptr);
    if (got == 0 || got >= needed)
        return path;
    full.resize(got);
    if (full.compare(0, 4, L"\\\\?\\") == 0)
        return full;
    if (full.compare(0, 2, L"\\\\") == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// Removes what path names without following a link or junction out of
// the tree; read-only entries (a test's "unwritable" input) lose that
// attribute first, since Windows will not delete them otherwise.
void removeEntry(const std::wstring &path, DWORD attributes)
{
    // Under wine every link is a Linux one (zttest::makeSymlink), and wine
    // removes a directory link's target, when empty, instead of the link:
    // the link goes on the Linux side.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && underWine()) {
        const std::string link = linuxPathOf(path);
        if (!link.empty())
            runLinuxProgram({"rm", "-f", "--", link});
        return;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(path.c_str());
        return;
    }
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name != L"." && name != L"..")
                    removeEntry(path + L"\\" + name, found.dwFileAttributes);
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
    }
    RemoveDirectoryW(path.c_str());
}

std::string temporaryBase()
{
    char buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof buffer, buffer);
    if (length == 0 || length > MAX_PATH)
        throw std::runtime_error("no temporary directory");
    std::string base(buffer, length);
    // GetTempPath ends it with a separator; the path keeps none at its end.
    while (base.size() > 3 && (base.back() == '\\' || base.back() == '/'))
        base.pop_back();
    return base;
}

// Six name characters from a counter, the process and the clock: tests in
// parallel processes and one process's many directories never meet, and a
// name taken already is simply tried again.
std::string uniqueSuffix(unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    std::uint64_t mix = static_cast<std::uint64_t>(now.QuadPart) * 0x9E3779B97F4A7C15ull;
    mix ^= static_cast<std::uint64_t>(GetCurrentProcessId()) << 24;
    mix ^= static_cast<std::uint64_t>(counter.fetch_add(1)) * 0xC2B2AE3D27D4EB4Full;
    mix ^= attempt;
    mix ^= mix >> 29;
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
        suffix.push_back(kLetters[mix % 36]);
        mix /= 36;
    }
    return suffix;
}

std::string makeUniqueDirectory(const std::string &prefix)
{
    const std::string base = temporaryBase();
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::string candidate = base + "\\" + prefix + "_" + uniqueSuffix(attempt);
        if (CreateDirectoryA(candidate.c_str(), nullptr))
            return candidate;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    throw std::runtime_error("cannot make a directory like " + base + "\\" + prefix + "_XXXXXX");
}

void removeTree(const std::string &path)
{
    const std::wstring full = extendedPath(wideOf(path));
    const DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        removeEntry(full, attributes);
    // A link whose target went first is not listed by wine, and keeps its
    // directory; the Linux side removes what is left, following no link.
    if (GetFileAttributesW(full.c_str()) != INVALID_FILE_ATTRIBUTES && underWine()) {
        // Only the directory this object made, by its own name.
        const std::string name = "/" + path.substr(path.find_last_of("/\\") + 1);
        const std::string rest = linuxPathOf(full);
        if (rest.size() > name.size() && rest.compare(rest.size() - name.size(), name.size(), name) == 0)
            runLinuxProgram({"rm", "-rf", "--", rest});
    }
}

// Each missing parent in turn; both separators count.
void makeParents(const std::string &target)
{
    const std::size_t last = target.find_last_of("/\\");
    if (last == std::string::npos || last == 0)
        return;
    for (std::size_t at = target.find_first_of("/\\", 3); at != std::string::npos && at <= last;
         at = target.find_first_of("/\\", at + 1))
        CreateDirectoryW(extendedPath(wideOf(target.substr(0, at))).c_str(), nullptr);
}

#else

namespace fs = std::filesystem;

// A test may leave a directory without permissions (to check an unreadable
// input); give every directory back to its owner so the tree can go.
void makeRemovable(const fs::path &path)
{
    struct stat st {};
    // lstat sees a symbolic link as a link, so the walk neither chmods nor enters its target.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    ::chmod(path.c_str(), S_IRWXU);
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        makeRemovable(it->path());
}

std::string makeUniqueDirectory(const std::string &prefix)
{
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec)
        throw std::runtime_error("no temporary directory: " + ec.message());
    std::string pattern = (base / (prefix + "_XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        throw std::runtime_error("cannot make a directory like " + pattern);
    return buffer.data();
}

void removeTree(const std::string &path)
{
    std::error_code ec;
    fs::remove_all(path, ec);
    if (!ec)
        return;
    makeRemovable(path);
    fs::remove_all(path, ec);
}

void makeParents(const std::string &target)
{
    std::error_code ec;
    fs::create_directories(fs::path(target).parent_path(), ec);
}

#endif

} // namespace

TempDir::TempDir(const std::string &prefix) : m_path(makeUniqueDirectory(prefix))
{
}

TempDir::~TempDir()
{
    removeTree(m_path);
}

std::string TempDir::write(const std::string &relative, const std::string &bytes) const
{
    const std::string target = file(relative);
    makeParents(target);
    writeFile(target, bytes);
    return target;
}

} // namespace zttest
