#include "tests/support/zttest/allocationlimit.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace zttest {

namespace {

// 0: no limit, and nothing kept.
std::atomic<std::size_t> activeLimit{0};
std::atomic<std::size_t> largest{0};

void *allocate(std::size_t size) noexcept
{
    const std::size_t limit = activeLimit.load(std::memory_order_relaxed);
    if (limit != 0) {
        std::size_t seen = largest.load(std::memory_order_relaxed);
        while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
        }
        if (size > limit)
            return nullptr;
    }
    return std::malloc(size != 0 ? size : 1);
}

void *allocateOrThrow(std::size_t size)
{
    void *block = allocate(size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

} // namespace

AllocationLimit::AllocationLimit(std::size_t limit)
{
    largest.store(0);
    activeLimit.store(limit != 0 ? limit : 1);
}

AllocationLimit::~AllocationLimit()
{
    activeLimit.store(0);
}

std::size_t AllocationLimit::largestRequest() const
{
    return largest.load();
}

} // namespace zttest

void *operator new(std::size_t size)
{
    return zttest::allocateOrThrow(size);
}

void *operator new[](std::size_t size)
{
    return zttest::allocateOrThrow(size);
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return zttest::allocate(size);
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return zttest::allocate(size);
}

void operator delete(void *block) noexcept
{
    std::free(block);
}

void operator delete[](void *block) noexcept
{
    std::free(block);
}

void operator delete(void *block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void *block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void *block, const std::nothrow_t &) noexcept
{
    std::free(block);
}

void operator delete[](void *block, const std::nothrow_t &) noexcept
{
    std::free(block);
}
