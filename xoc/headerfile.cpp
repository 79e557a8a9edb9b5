#include "xoc/headerfile.h"

#include "platform/win32/posixpath.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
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

// Pieces in which a stream is read.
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

// The size of a regular file; 0 for anything else, and for the regular
// files (as under /proc) whose size says nothing.
std::uint64_t regularFileSize(std::FILE *file)
{
#ifdef _WIN32
    struct _stat64 info;
    if (_fstat64(_fileno(file), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG)
        return 0;
#else
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
#endif
    return info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

// A regular file up to its size, in one go: the buffer is sized once,
// never grown. A byte beyond the size means the file grew meanwhile, and
// what was read is not the whole header.
bool readUpToSize(std::FILE *file, std::uint64_t size, std::string &text)
{
    if (size > std::numeric_limits<std::size_t>::max() || size > text.max_size())
        return false;
    text.resize(static_cast<std::size_t>(size));
    text.resize(std::fread(&text[0], 1, text.size(), file));
    return std::fgetc(file) == EOF;
}

bool readStream(std::FILE *file, std::string &text)
{
    char piece[kReadPieceSize];
    for (;;) {
        const std::size_t got = std::fread(piece, 1, sizeof piece, file);
        if (got > kStreamHeaderLimit - text.size())
            return false; // endless, as /dev/zero, or just too much
        text.append(piece, got);
        if (got < sizeof piece)
            return true;
    }
}

} // namespace

bool readHeaderFile(const std::string &path, std::string &text)
{
    std::string().swap(text);
    std::FILE *file = openHeader(path);
    if (file == nullptr)
        return false;
    // Fewer, larger reads than the default buffer's; a failure only keeps
    // the default.
    std::setvbuf(file, nullptr, _IOFBF, kReadPieceSize);

    bool whole = false;
    try {
        const std::uint64_t size = regularFileSize(file);
        whole = size > 0 ? readUpToSize(file, size, text) : readStream(file, text);
    } catch (const std::bad_alloc &) {
        // No memory left to hold the header.
    } catch (const std::length_error &) {
    }
    whole = whole && std::ferror(file) == 0;
    std::fclose(file);
    if (!whole) {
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
