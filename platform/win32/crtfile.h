#ifndef ZT_WIN32_CRTFILE_H
#define ZT_WIN32_CRTFILE_H

// The Microsoft C library's file calls that the packer uses: shared
// opening, opening by descriptor (the only way to create a file only where
// none stands: msvcrt's fopen knows no "x" mode) and directory making, each
// of a path in the ANSI code page or wide, which on Windows may be of the
// \\?\ form (see longpath.h); 64-bit positioning and truncation.
// Over POSIX every backslash in a path is taken as '/'; sharing needs no
// flag there (POSIX opens never lock); a wide path's units are its bytes,
// one byte per WCHAR, as the directory search gives names, and a unit above
// 0xFF names nothing.

#include <cstdio>

#if defined(_WIN32)

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#else

#include <fcntl.h>

#define _SH_DENYNO 0x40
#define _O_RDWR O_RDWR
#define _O_CREAT O_CREAT
#define _O_EXCL O_EXCL
#define _O_BINARY 0
// Together: readable and writable by all, less the umask.
#define _S_IREAD 0444
#define _S_IWRITE 0222

int _sopen(const char *filename, int oflag, int shflag, int pmode);
int _wsopen(const wchar_t *filename, int oflag, int shflag, int pmode);
std::FILE *_fdopen(int fd, const char *mode);
int _close(int fd);

std::FILE *_fsopen(const char *filename, const char *mode, int shflag);
std::FILE *_wfsopen(const wchar_t *filename, const wchar_t *mode, int shflag);
int _mkdir(const char *dirname);
int _wmkdir(const wchar_t *dirname);
int _fseeki64(std::FILE *stream, long long offset, int origin);
long long _ftelli64(std::FILE *stream);
int _fileno(std::FILE *stream);
// Returns 0 on success, an errno value otherwise.
int _chsize_s(int fd, long long size);

#endif

#endif
