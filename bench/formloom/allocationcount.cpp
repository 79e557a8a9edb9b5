/*
 * Counts allocation calls and requested bytes between startCounting and stopCounting by replacing
 * the program's allocation functions. Depending on the build, either the malloc family or operator
 * new and delete are replaced; both variants report to note and then pass the request on. The
 * totals are process-wide, shared by all threads, and releases are not subtracted, so they measure
 * requests and not memory in use.
 */
#include "bench/formloom/allocationcount.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
// Clang answers through __has_feature; GCC defines the macros tested below.
#define FLBENCH_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Spelled exactly as above, so a compiler that takes both branches accepts the repeated
// definition.
#define FLBENCH_SANITIZED 1
#endif

// The sanitizers own malloc; there the count falls back to operator new.
#if defined(__GLIBC__) && !defined(FLBENCH_SANITIZED)
#define FLBENCH_COUNT_MALLOC 1
#endif

namespace {

// Constant-initialised, so allocations made before main find them ready.
std::atomic<bool> counting{false};
std::atomic<std::uint64_t> calls{0};
std::atomic<std::uint64_t> bytes{0};

// Must not allocate, since that would lead back into the functions calling it.
inline void note(std::size_t size)
{
    // Off while timing: one relaxed load instead of two locked additions.
    if (!counting.load(std::memory_order_relaxed))
        return;
    // Relaxed order is enough: the counters are plain totals and no other data is published
    // through them.
    calls.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(size, std::memory_order_relaxed);
}

} // namespace

namespace flbench {

void startCounting()
{
    // Zeroed before the switch goes on, so the reset cannot wipe out a call already counted.
    calls.store(0);
    bytes.store(0);
    counting.store(true);
}

AllocationCount stopCounting()
{
    // Switched off before reading. A thread already past the check in note can still add
    // afterwards, so work to be measured should have finished by now.
    counting.store(false);
    AllocationCount count;
    count.calls = calls.load();
    count.bytes = bytes.load();
    return count;
}

const char *countedEntryPoints()
{
#if defined(FLBENCH_COUNT_MALLOC)
    return "malloc, calloc, realloc and the aligned forms (operator new included)";
#else
    return "operator new and new[] (C allocations not seen)";
#endif
}

} // namespace flbench

#if defined(FLBENCH_COUNT_MALLOC)

// glibc's own entry points, which its public names stand for.
extern "C" {
// Needed because calling malloc from its own replacement would recurse without end.
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *pointer, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void *pointer);

void *malloc(std::size_t size) noexcept
{
    note(size);
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size) noexcept
{
    // Ten elements of 8 bytes count as one call and 80 bytes. The factors go on separately,
    // leaving the overflow check to glibc.
    note(count * size);
    return __libc_calloc(count, size);
}

void *realloc(void *pointer, std::size_t size) noexcept
{
    // Counts the full new size, not the growth: going from 100 to 150 bytes adds 150.
    note(size);
    return __libc_realloc(pointer, size);
}

void *memalign(std::size_t alignment, std::size_t size) noexcept
{
    note(size);
    return __libc_memalign(alignment, size);
}

void *aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    note(size);
    return __libc_memalign(alignment, size);
}

int posix_memalign(void **out, std::size_t alignment, std::size_t size) noexcept
{
    // Accepts powers of two no smaller than a pointer: 16 & 15 is 0, but 24 & 23 is 16 and is
    // refused. Errors come back as the result, with out left untouched, and a refused alignment is
    // not counted.
    if (alignment < sizeof(void *) || (alignment & (alignment - 1)) != 0)
        return 22; // EINVAL
    note(size);
    void *pointer = __libc_memalign(alignment, size);
    if (pointer == nullptr)
        return 12; // ENOMEM
    *out = pointer;
    return 0;
}

void free(void *pointer) noexcept
{
    // One release function suits all the forms above, as they draw on the same glibc heap.
    __libc_free(pointer);
}
}

#else

namespace {

void *counted(std::size_t size)
{
    note(size);
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte while note records 0.
    if (void *pointer = std::malloc(size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}

} // namespace

void *operator new(std::size_t size)
{
    return counted(size);
}

void *operator new[](std::size_t size)
{
    return counted(size);
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    // Like counted, but a failure comes back as null instead of an exception.
    note(size);
    return std::malloc(size == 0 ? 1 : size);
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    note(size);
    return std::malloc(size == 0 ? 1 : size);
}

// Replaced along with new, so that memory from std::malloc goes back through std::free. The sized
// forms ignore their size.
void operator delete(void *pointer) noexcept
{
    std::free(pointer);
}

void operator delete[](void *pointer) noexcept
{
    std::free(pointer);
}

void operator delete(void *pointer, std::size_t) noexcept
{
    std::free(pointer);
}

void operator delete[](void *pointer, std::size_t) noexcept
{
    std::free(pointer);
}

void operator delete(void *pointer, const std::nothrow_t &) noexcept
{
    std::free(pointer);
}

void operator delete[](void *pointer, const std::nothrow_t &) noexcept
{
    std::free(pointer);
}

#endif
