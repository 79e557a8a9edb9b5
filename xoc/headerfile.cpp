#include "xoc/headerfile.h"

#include "platform/win32/posixpath.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <new>
#include <stdexcept>

#include <sys/stat.h>
#ifdef __linux__
#include <sys/mman.h>
#endif
#ifndef _WIN32
#include <sys/types.h>
#include <unistd.h>
#endif

namespace xoc {

namespace {

// Pieces in which whatever follows a regular file's size is read.
constexpr std::size_t kReadPieceSize = std::size_t(1) << 16;

// Where '/' alone separates directories a backslash is an ordinary file
// name character, so a name is opened as typed first.
std::FILE *openHeader(const std::string &path)
{
    std::FILE *file = std::fopen(path.c_str(), "r");
    const bool notFound = file == nullptr && (errno == ENOENT || errno == ENOTDIR);
    if (notFound && path.find('\\') != std::string::npos)
        file = std::fopen(ZT::toPosixPath(path.c_str()).c_str(), "r");
    return file;
}

bool isRegularFile(std::FILE *file)
{
#ifdef _WIN32
    struct _stat64 info;
    return _fstat64(_fileno(file), &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG;
#else
    struct stat info;
    return fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
#endif
}

// A regular file's bytes as far as its size reaches, read in one go, so
// that the buffer is sized once instead of grown. Nothing for devices and
// pipes, whose size says nothing: the caller reads them in pieces, as it
// does whatever follows the size.
void readUpToSize(std::FILE *file, std::string &text)
{
    if (!isRegularFile(file) || std::fseek(file, 0, SEEK_END) != 0)
        return;
    const long size = std::ftell(file);
    std::rewind(file);
    if (size <= 0)
        return;
    text.resize(static_cast<std::size_t>(size));
    text.resize(std::fread(&text[0], 1, text.size(), file));
}

void readPieces(std::FILE *file, std::string &text)
{
    char piece[kReadPieceSize];
    for (;;) {
        const std::size_t got = std::fread(piece, 1, sizeof piece, file);
        text.append(piece, got);
        if (got < sizeof piece)
            break;
    }
}

} // namespace

bool readHeaderFile(const std::string &path, std::string &text)
{
    text.clear();
    std::FILE *file = openHeader(path);
    if (file == nullptr)
        return false;
    // Fewer, larger reads than the default buffer's; a failure only keeps
    // the default.
    std::setvbuf(file, nullptr, _IOFBF, kReadPieceSize);

    bool outOfMemory = false;
    try {
        readUpToSize(file, text);
        readPieces(file, text);
    } catch (const std::bad_alloc &) {
        // A header larger than memory, or an endless one such as /dev/zero.
        outOfMemory = true;
    } catch (const std::length_error &) {
        outOfMemory = true;
    }
    const bool readFailed = outOfMemory || std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed) {
        // A header read only in part (a directory, an I/O error, no memory
        // left) would give an incomplete result that looks like a good one.
        std::string().swap(text);
        return false;
    }
    return true;
}

void adviseHugePages(void *data, std::size_t bytes)
{
#ifdef __linux__
    constexpr std::uintptr_t kHugePage = std::uintptr_t(1) << 21;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace xoc
