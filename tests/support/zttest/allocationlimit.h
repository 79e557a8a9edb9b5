#ifndef ZT_TESTS_SUPPORT_ZTTEST_ALLOCATIONLIMIT_H
#define ZT_TESTS_SUPPORT_ZTTEST_ALLOCATIONLIMIT_H

#include <cstddef>

namespace zttest {

// While an object lives, a request to operator new or new[] (throwing or
// not) for more than limit bytes fails, as it would in a process whose
// address space ends there, and the largest request is kept; on every
// system, in this process, under a sanitizer too. A program that uses it
// gets the library's operator new and delete in place of the standard
// ones (over malloc and free). What the C allocator is asked directly is
// not seen. One object at a time.
class AllocationLimit
{
public:
    explicit AllocationLimit(std::size_t limit);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit &) = delete;
    AllocationLimit &operator=(const AllocationLimit &) = delete;

    // The largest request since the object was made, refused or not.
    std::size_t largestRequest() const;
};

} // namespace zttest

#endif
