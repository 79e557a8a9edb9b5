#include "platform/win32/longpath.h"

#if defined(_WIN32)

#include "platform/win32/wintypes.h"

namespace ZT {

namespace {

// Below this an ordinary path reaches every call.
constexpr std::size_t kShortPathLimit = MAX_PATH - 12;

bool startsWith(const std::wstring &text, const wchar_t *prefix)
{
    return text.compare(0, std::char_traits<wchar_t>::length(prefix), prefix) == 0;
}

} // namespace

std::wstring longPathForm(const std::wstring &path)
{
    if (path.empty() || startsWith(path, L"\\\\?\\") || startsWith(path, L"\\\\.\\"))
        return path;
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, &full[0], nullptr);
    if (length == 0 || length >= needed)
        return path;
    full.resize(length);
    if (full.size() < kShortPathLimit || startsWith(full, L"\\\\.\\") || startsWith(full, L"\\\\?\\"))
        return path;
    if (startsWith(full, L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

} // namespace ZT

#else

namespace ZT {

std::wstring longPathForm(const std::wstring &path)
{
    return path;
}

} // namespace ZT

#endif
