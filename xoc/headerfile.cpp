#include "xoc/headerfile.h"

#include "platform/win32/posixpath.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <sys/stat.h>
#ifdef __linux__
#include <sys/mman.h>
#endif
#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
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

// A regular file up to its size, in one go: the block is sized once,
// never grown. A byte beyond the size means the file grew meanwhile, and
// what was read is not the whole header.
bool readUpToSize(std::FILE *file, std::uint64_t size, HeaderBytes &bytes, std::size_t &got)
{
    if (size > std::numeric_limits<std::size_t>::max())
        return false;
    bytes.reset(static_cast<char *>(allocateLarge(static_cast<std::size_t>(size))));
    if (bytes == nullptr)
        return false;
    got = std::fread(bytes.get(), 1, static_cast<std::size_t>(size), file);
    return std::fgetc(file) == EOF;
}

// A block of `capacity` bytes holding the `used` bytes of `bytes`; realloc
// moves large blocks by remapping, never by copying.
bool grow(HeaderBytes &bytes, std::size_t capacity)
{
    char *grown = static_cast<char *>(std::realloc(bytes.get(), capacity));
    if (grown == nullptr)
        return false;
    bytes.release();
    bytes.reset(grown);
    return true;
}

bool readStream(std::FILE *file, HeaderBytes &bytes, std::size_t &got)
{
    std::size_t capacity = 0;
    for (;;) {
        if (got == capacity) {
            if (capacity == kStreamHeaderLimit)
                return std::fgetc(file) == EOF; // a byte more is too much, as /dev/zero's
            capacity = capacity == 0 ? kReadPieceSize : std::min(2 * capacity, kStreamHeaderLimit);
            if (!grow(bytes, capacity))
                return false;
        }
        got += std::fread(bytes.get() + got, 1, capacity - got, file);
        // fread stops short only at the end or on an error.
        if (got < capacity)
            return true;
    }
}

} // namespace

bool readHeaderFile(const std::string &path, HeaderBytes &bytes, std::size_t &size)
{
    bytes.reset();
    size = 0;
    std::FILE *file = openHeader(path);
    if (file == nullptr)
        return false;
    // Fewer, larger reads than the default buffer's; a failure only keeps
    // the default.
    std::setvbuf(file, nullptr, _IOFBF, kReadPieceSize);

    const std::uint64_t fileSize = regularFileSize(file);
    bool whole = fileSize > 0 ? readUpToSize(file, fileSize, bytes, size) : readStream(file, bytes, size);
    whole = whole && std::ferror(file) == 0;
    std::fclose(file);
    if (!whole) {
        // A header read only in part (a directory, an I/O error, no memory
        // left) would give an incomplete result that looks like a good one.
        bytes.reset();
        size = 0;
        return false;
    }
    return true;
}

#ifdef __linux__
namespace {

// Set once the heap is backed by huge pages: blocks up to this size are
// then taken from it, where they share the pages already touched, instead
// of each clearing huge pages of its own.
std::size_t heapBlocksUpTo = 0;

} // namespace
#endif

void *allocateLarge(std::size_t bytes)
{
#ifdef __linux__
    constexpr std::size_t kHugePage = std::size_t(1) << 21;
    if (bytes >= kHugePage / 8 && bytes >= heapBlocksUpTo && bytes <= static_cast<std::size_t>(-1) - kHugePage) {
        const std::size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
        void *block = std::aligned_alloc(kHugePage, rounded);
        if (block != nullptr)
            madvise(block, rounded, MADV_HUGEPAGE);
        return block;
    }
#endif
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void releaseLarge(void *block)
{
    std::free(block);
}

#if defined(__SANITIZE_ADDRESS__)
#define XOC_FOREIGN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define XOC_FOREIGN_ALLOCATOR 1
#endif
#endif

void backHeapWithHugePages()
{
#if defined(__linux__) && defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33) && \
    !defined(XOC_FOREIGN_ALLOCATOR)
    // The heap grows by this much at once, and blocks up to a megabyte come
    // from it rather than from mappings of their own, so the heap holds a
    // few huge pages that serve them all; it is only as resident as what
    // is touched, two megabytes at a time.
    constexpr std::size_t kHugePage = std::size_t(1) << 21;
    constexpr std::size_t kGrowth = 4 * kHugePage;
    constexpr std::size_t kLargestHeapBlock = std::size_t(1) << 20;
    const std::size_t top = mallinfo2().keepcost; // the free end of the heap
    const std::uintptr_t brk = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (top >= kLargestHeapBlock || brk == static_cast<std::uintptr_t>(-1) || brk < top)
        return;
    // One block that is never freed runs from the free end to just before
    // the next huge page boundary past the break, so the heap grows once,
    // by the padding, and every later block lies on the whole pages of the
    // growth. The heap's free end starts a few bytes before the boundary:
    // the allocator writes its header there, in the page below, as a page
    // first touched before it is marked stays a small one.
    constexpr std::size_t kEndHeader = 4 * sizeof(std::size_t);
    const std::uintptr_t from = (brk + kHugePage) & ~(kHugePage - 1);
    const std::size_t head = static_cast<std::size_t>(from - (brk - top)) - kEndHeader - sizeof(std::size_t);
    if (mallopt(M_TOP_PAD, static_cast<int>(kGrowth)) == 0 ||
        mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * kHugePage)) == 0)
        return;
    static void *headBlock = nullptr;
    headBlock = std::malloc(head);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(sbrk(0));
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestHeapBlock));
    if (headBlock == nullptr || last == static_cast<std::uintptr_t>(-1))
        return;
    const std::uintptr_t to = last & ~(kHugePage - 1);
    if (to > from && madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE) == 0)
        heapBlocksUpTo = kLargestHeapBlock;
#endif
}

} // namespace xoc
