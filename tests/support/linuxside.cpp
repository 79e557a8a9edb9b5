#include "tests/support/zttest/linuxside.h"

#include "tests/support/widepath.h"

#if defined(_WIN32)

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace zttest {

namespace {

// Wine's own entry points for Windows code that needs the host: they exist
// only under wine, so they are looked up, never linked.
typedef char *(__cdecl *UnixFileNameFunction)(const WCHAR *);
typedef long(__cdecl *UnixSpawnFunction)(char *const *, int);

// As the one function type any other is cast from without a warning.
typedef void (*AnyFunction)();

AnyFunction wineEntry(const char *module, const char *name)
{
    const HMODULE handle = GetModuleHandleA(module);
    return handle ? reinterpret_cast<AnyFunction>(GetProcAddress(handle, name)) : nullptr;
}

} // namespace

bool underWine()
{
    return wineEntry("ntdll.dll", "wine_get_version") != nullptr;
}

std::string linuxPathOf(const std::string &windowsPath)
{
    return linuxPathOf(wideOf(windowsPath));
}

std::string linuxPathOf(const std::wstring &windowsPath)
{
    const auto unixFileName =
        reinterpret_cast<UnixFileNameFunction>(wineEntry("kernel32.dll", "wine_get_unix_file_name"));
    if (!unixFileName || windowsPath.empty())
        return std::string();
    char *name = unixFileName(windowsPath.c_str());
    if (!name)
        return std::string();
    std::string path(name);
    HeapFree(GetProcessHeap(), 0, name);
    return path;
}

bool runLinuxProgram(const std::vector<std::string> &argv)
{
    const auto spawn = reinterpret_cast<UnixSpawnFunction>(wineEntry("ntdll.dll", "__wine_unix_spawnvp"));
    if (!spawn || argv.empty())
        return false;
    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    // Waiting, it gives the program's exit status.
    return spawn(args.data(), 1) == 0;
}

} // namespace zttest

#else

namespace zttest {

bool underWine()
{
    return false;
}

std::string linuxPathOf(const std::string &)
{
    return std::string();
}

std::string linuxPathOf(const std::wstring &)
{
    return std::string();
}

bool runLinuxProgram(const std::vector<std::string> &)
{
    return false;
}

} // namespace zttest

#endif
