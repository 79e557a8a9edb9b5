#ifndef ZT_WIN32_FILEAPI_H
#define ZT_WIN32_FILEAPI_H

// File calls with the shape of the Win32 ones the packer uses to look at,
// identify, replace and remove single files: GetFileAttributesA,
// CreateFileA / GetFileInformationByHandle / CloseHandle, MoveFileExA and
// DeleteFileA, with paths in the ANSI code page, as the C library's; and
// their wide twins, whose paths may be of the \\?\ form (longpath.h).
//
// Over POSIX backslashes in paths are taken as '/', and a wide path's
// units are its bytes (a unit above 0xFF names nothing). GetFileAttributesA
// does not follow a final symbolic link: a link carries
// FILE_ATTRIBUTE_REPARSE_POINT (and FILE_ATTRIBUTE_DIRECTORY when it leads
// to a directory), as on Windows. CreateFileA only opens what exists
// (OPEN_EXISTING), for its information, never blocking on a FIFO; the
// handle serves GetFileInformationByHandle and CloseHandle alone. The
// volume serial number and file index identify a file as on Windows:
// two paths with equal ones name the same file.

#include "platform/win32/wintypes.h"

#if !defined(_WIN32)

#define OPEN_EXISTING 3u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define FILE_SHARE_DELETE 0x00000004u
#define FILE_READ_ATTRIBUTES 0x00000080u
#define FILE_FLAG_OPEN_REPARSE_POINT 0x00200000u
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000u
#define MOVEFILE_REPLACE_EXISTING 0x00000001u

struct BY_HANDLE_FILE_INFORMATION {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD dwVolumeSerialNumber;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD nNumberOfLinks;
    DWORD nFileIndexHigh;
    DWORD nFileIndexLow;
};
typedef BY_HANDLE_FILE_INFORMATION *LPBY_HANDLE_FILE_INFORMATION;

DWORD GetFileAttributesA(LPCSTR lpFileName);
HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
BOOL GetFileInformationByHandle(HANDLE hFile, LPBY_HANDLE_FILE_INFORMATION lpFileInformation);
BOOL CloseHandle(HANDLE hObject);
// Without MOVEFILE_REPLACE_EXISTING an existing target makes it fail.
BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);
BOOL DeleteFileA(LPCSTR lpFileName);

DWORD GetFileAttributesW(LPCWSTR lpFileName);
HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes,
                   HANDLE hTemplateFile);
BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags);
BOOL DeleteFileW(LPCWSTR lpFileName);

#endif

#endif
