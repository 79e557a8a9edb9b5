#ifndef ZT_WIN32_FINDFILE_H
#define ZT_WIN32_FINDFILE_H

// Directory search with the shape of FindFirstFileW / FindNextFileW /
// FindClose.
//
// Over POSIX: backslashes in the pattern are taken as '/', the pattern's
// last component may hold the wildcards '*' and '?' ("*" and "*.*" match
// every name), the entries come sorted by their name bytes so that a tree
// is always listed in the same order, and names are the file system's
// bytes, one byte per WCHAR. A symbolic link is reported as what it points
// to (a dangling one as a file of the link's own size) and carries
// FILE_ATTRIBUTE_REPARSE_POINT, as links and junctions do on Windows;
// entries that are neither regular files nor directories carry
// FILE_ATTRIBUTE_DEVICE.

#include "platform/win32/wintypes.h"

#if !defined(_WIN32)

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAW *LPWIN32_FIND_DATAW;

HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData);
BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

#endif

#endif
