/*
 * Makes a path that exists but refuses to be opened, by an exclusive handle on Windows and by a
 * symbolic link without a target elsewhere.
 */
#include "tests/support/zttest/unopenablefile.h"

#include <cstdio>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zttest {

#if defined(_WIN32)

UnopenableFile::UnopenableFile(const std::string &path)
{
    // Share mode 0 shuts out other opens; CREATE_NEW fails on an existing file, leaving ok()
    // false.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE)
        return;
    m_handle = held;
    std::FILE *other = std::fopen(path.c_str(), "rb");
    m_ok = other == nullptr;
    if (other)
        std::fclose(other);
}

UnopenableFile::~UnopenableFile()
{
    if (m_handle)
        CloseHandle(static_cast<HANDLE>(m_handle));
}

#else

UnopenableFile::UnopenableFile(const std::string &path)
{
    // The target is looked up beside the link.
    m_ok = ::symlink("nowhere", path.c_str()) == 0;
}

UnopenableFile::~UnopenableFile() = default;

#endif

} // namespace zttest
