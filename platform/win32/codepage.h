#ifndef ZT_WIN32_CODEPAGE_H
#define ZT_WIN32_CODEPAGE_H

// ANSI code-page conversions with the shape of WideCharToMultiByte /
// MultiByteToWideChar.
//
// Over POSIX file names are bytes with no code page, so every byte maps to
// the WCHAR of the same value and back: names round-trip unchanged. A
// WCHAR above 0xFF has no byte; it becomes the default character ('?'
// unless one is given) and *lpUsedDefaultChar is set.
// As on Windows: a length of -1 means "up to and including the zero
// terminator", an output size of 0 asks for the size needed, and 0 is
// returned on failure (empty input, output too small).

#include "platform/win32/wintypes.h"

#if !defined(_WIN32)

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCCH lpDefaultChar, LPBOOL lpUsedDefaultChar);
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar);

#endif

#endif
