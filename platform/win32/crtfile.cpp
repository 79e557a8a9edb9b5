#include "platform/win32/crtfile.h"

#if !defined(_WIN32)

#include "platform/win32/posixpath.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

std::FILE *_fsopen(const char *filename, const char *mode, int /*shflag*/)
{
    if (!filename || !mode)
        return nullptr;
    return std::fopen(ZT::toPosixPath(filename).c_str(), mode);
}

namespace {

bool bytesOf(const wchar_t *wide, std::string &bytes)
{
    for (; *wide; ++wide) {
        if (static_cast<unsigned long>(*wide) > 0xFF)
            return false;
        bytes.push_back(static_cast<char>(static_cast<unsigned char>(*wide)));
    }
    return true;
}

} // namespace

std::FILE *_wfsopen(const wchar_t *filename, const wchar_t *mode, int shflag)
{
    std::string path;
    std::string narrowMode;
    if (!filename || !mode || !bytesOf(filename, path) || !bytesOf(mode, narrowMode)) {
        errno = ENOENT;
        return nullptr;
    }
    return _fsopen(path.c_str(), narrowMode.c_str(), shflag);
}

int _sopen(const char *filename, int oflag, int /*shflag*/, int pmode)
{
    if (!filename) {
        errno = EINVAL;
        return -1;
    }
    return ::open(ZT::toPosixPath(filename).c_str(), oflag, static_cast<mode_t>(pmode));
}

int _wsopen(const wchar_t *filename, int oflag, int shflag, int pmode)
{
    std::string path;
    if (!filename || !bytesOf(filename, path)) {
        errno = ENOENT;
        return -1;
    }
    return _sopen(path.c_str(), oflag, shflag, pmode);
}

std::FILE *_fdopen(int fd, const char *mode)
{
    return mode ? ::fdopen(fd, mode) : nullptr;
}

int _close(int fd)
{
    return ::close(fd);
}

int _mkdir(const char *dirname)
{
    if (!dirname)
        return -1;
    // The process umask trims 0777; an existing directory gives -1 with errno EEXIST.
    return ::mkdir(ZT::toPosixPath(dirname).c_str(), 0777);
}

int _wmkdir(const wchar_t *dirname)
{
    std::string path;
    if (!dirname || !bytesOf(dirname, path)) {
        errno = ENOENT;
        return -1;
    }
    return _mkdir(path.c_str());
}

int _fseeki64(std::FILE *stream, long long offset, int origin)
{
    return ::fseeko(stream, static_cast<off_t>(offset), origin);
}

long long _ftelli64(std::FILE *stream)
{
    return static_cast<long long>(::ftello(stream));
}

int _fileno(std::FILE *stream)
{
    return ::fileno(stream);
}

int _chsize_s(int fd, long long size)
{
    if (size < 0)
        return EINVAL;
    // ftruncate returns -1 and leaves the cause in errno, so the cause is handed back as the
    // result.
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

#endif
