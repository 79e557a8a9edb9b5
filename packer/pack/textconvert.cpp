#include "packer/pack/textconvert.h"

#include "platform/win32/codepage.h"

#include <climits>

namespace ZT {

std::string toMultiByte(const std::wstring &text)
{
    // Win32 takes the length as an int and treats a length of 0 as an error, so both cases end
    // here.
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX))
        return std::string();
    const int length = static_cast<int>(text.size());
    const int needed = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return std::string();
    std::string result(static_cast<std::size_t>(needed), '\0');
    const int written = WideCharToMultiByte(CP_ACP, 0, text.data(), length, &result[0], needed, nullptr, nullptr);
    if (written <= 0)
        return std::string();
    // The length was passed explicitly, so the count includes no terminating null to strip.
    result.resize(static_cast<std::size_t>(written));
    return result;
}

std::wstring toWide(const std::string &text)
{
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX))
        return std::wstring();
    const int length = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    if (needed <= 0)
        return std::wstring();
    std::wstring result(static_cast<std::size_t>(needed), L'\0');
    const int written = MultiByteToWideChar(CP_ACP, 0, text.data(), length, &result[0], needed);
    if (written <= 0)
        return std::wstring();
    result.resize(static_cast<std::size_t>(written));
    if (!result.empty() && result[0] == static_cast<wchar_t>(0xFEFF))
        result.erase(0, 1);
    return result;
}

} // namespace ZT
