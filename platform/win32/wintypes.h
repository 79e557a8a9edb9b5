#ifndef ZT_WIN32_WINTYPES_H
#define ZT_WIN32_WINTYPES_H

// The few Win32 types and constants the packer uses. On Windows they come
// from the system headers; elsewhere they are declared here with the same
// names and meanings so that the calling code is the same on both.

#if defined(_WIN32)

// The packer uses std::min and std::max; keep the system's macros out.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#else

#include <cstdint>

typedef std::uint32_t DWORD;
typedef int BOOL;
typedef unsigned int UINT;
typedef void *HANDLE;
typedef wchar_t WCHAR;
typedef WCHAR *LPWSTR;
typedef const WCHAR *LPCWSTR;
typedef const WCHAR *LPCWCH;
typedef char *LPSTR;
typedef const char *LPCSTR;
typedef const char *LPCCH;
typedef BOOL *LPBOOL;
typedef void *LPSECURITY_ATTRIBUTES;

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define MAX_PATH 260
#define CP_ACP 0u

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_DEVICE 0x00000040u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400u
#define INVALID_FILE_ATTRIBUTES (static_cast<DWORD>(-1))

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

#endif

#endif
