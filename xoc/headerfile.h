#ifndef XOC_HEADERFILE_H
#define XOC_HEADERFILE_H

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace xoc {

// The compiler's only contact with the file system and the platform: one
// header read whole into one buffer, and a memory hint for large lists.

// What one header may hold when it comes from a stream (a pipe or a
// device), whose size nobody knows up front. A regular file holds what its
// size says when it is opened.
constexpr std::size_t kStreamHeaderLimit = std::size_t(1) << 30;

// Blocks for the scanner's large arrays (the header's bytes, its tokens,
// their kinds, the blocks' declarations): from a quarter megabyte on they
// are aligned to, and rounded up to, the size of a huge page and backed by
// huge pages where the system offers them, so that millions of tokens cost
// a few page faults instead of thousands; one huge page costs less to fill
// than the sixty-four small ones of a quarter megabyte.
// Below that, and where there are no huge pages, they are plain blocks.
// Null when there is no memory left.
void *allocateLarge(std::size_t bytes);
void releaseLarge(void *block);

// Makes the small blocks of the process (tokens' lists, spans, descriptions,
// generated text) come from a few huge pages where the system offers them,
// instead of from hundreds of small ones, each of which costs a page fault
// that clears it. For a program that runs once over one header; it does
// nothing where the allocator or the system is another.
void backHeapWithHugePages();

struct FreeHeaderBytes {
    void operator()(char *bytes) const { releaseLarge(bytes); }
};
// The bytes of one header, in one block that is never initialised before it
// is read into.
using HeaderBytes = std::unique_ptr<char[], FreeHeaderBytes>;

// An allocator of arrays through allocateLarge.
template <class T>
struct CLargeArrayAllocator {
    using value_type = T;
    CLargeArrayAllocator() = default;
    template <class U>
    CLargeArrayAllocator(const CLargeArrayAllocator<U> &) {}
    T *allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        void *block = allocateLarge(n * sizeof(T));
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T *>(block);
    }
    void deallocate(T *block, std::size_t) { releaseLarge(block); }
    template <class U>
    bool operator==(const CLargeArrayAllocator<U> &) const { return true; }
    template <class U>
    bool operator!=(const CLargeArrayAllocator<U> &) const { return false; }
};

template <class T>
using LargeArray = std::vector<T, CLargeArrayAllocator<T>>;

// Replaces `bytes` and `size` with the header at `path`, read in text mode.
// Both '/' and '\' separate directories: a path with backslashes that is
// not found as typed is opened with them as '/'. False, with nothing held,
// when the file cannot be opened or not be read whole: an I/O error, a
// regular file that grew while it was read, a stream holding more than
// kStreamHeaderLimit, or no memory left to hold it.
bool readHeaderFile(const std::string &path, HeaderBytes &bytes, std::size_t &size);

} // namespace xoc

#endif
