#include "platform/win32/codepage.h"

#if !defined(_WIN32)

#include <cstring>
#include <cwchar>

namespace {

int inputLength(const char *s, int length)
{
    // The + 1 counts the terminator, so -1 on "ab" gives 3 and the output ends terminated; an
    // explicit length gets no terminator added.
    return length == -1 ? static_cast<int>(std::strlen(s)) + 1 : length;
}

int inputLength(const WCHAR *s, int length)
{
    return length == -1 ? static_cast<int>(std::wcslen(s)) + 1 : length;
}

} // namespace

int WideCharToMultiByte(UINT /*CodePage*/, DWORD /*dwFlags*/, LPCWCH lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCCH lpDefaultChar, LPBOOL lpUsedDefaultChar)
{
    if (!lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0)
        return 0;
    const int length = inputLength(lpWideCharStr, cchWideChar);
    if (cbMultiByte == 0)
        return length;
    if (!lpMultiByteStr || cbMultiByte < length)
        return 0;
    const char fallback = lpDefaultChar ? *lpDefaultChar : '?';
    BOOL usedDefault = FALSE;
    for (int i = 0; i < length; ++i) {
        // Where wchar_t is signed, the cast makes a negative WCHAR large, so it takes the fallback
        // branch too.
        const auto unit = static_cast<unsigned long>(lpWideCharStr[i]);
        if (unit > 0xFF) {
            lpMultiByteStr[i] = fallback;
            usedDefault = TRUE;
        } else {
            lpMultiByteStr[i] = static_cast<char>(static_cast<unsigned char>(unit));
        }
    }
    if (lpUsedDefaultChar)
        *lpUsedDefaultChar = usedDefault;
    return length;
}

int MultiByteToWideChar(UINT /*CodePage*/, DWORD /*dwFlags*/, LPCCH lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar)
{
    if (!lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0)
        return 0;
    const int length = inputLength(lpMultiByteStr, cbMultiByte);
    if (cchWideChar == 0)
        return length;
    if (!lpWideCharStr || cchWideChar < length)
        return 0;
    // Going through unsigned char keeps byte 0xE9 at 0x00E9; a signed char would sign-extend it
    // past 0xFF.
    for (int i = 0; i < length; ++i)
        lpWideCharStr[i] = static_cast<WCHAR>(static_cast<unsigned char>(lpMultiByteStr[i]));
    return length;
}

#endif
