#include "tests/support/zttest/allocationlimit.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// Where the blocks go, so that no allocation is optimised away.
char *volatile sink = nullptr;

char *newArray(std::size_t size)
{
    char *block = new char[size];
    sink = block;
    return block;
}

TEST(AllocationLimit, RefusesWhatIsOverItAndKeepsTheLargestRequest)
{
    {
        const zttest::AllocationLimit limit(1000);
        char *fits = newArray(1000);
        EXPECT_NE(fits, nullptr);
        delete[] fits;
        char *over = new (std::nothrow) char[1001];
        sink = over;
        EXPECT_EQ(over, nullptr);
        EXPECT_THROW(newArray(4000), std::bad_alloc);
        EXPECT_EQ(limit.largestRequest(), 4000u);
    }
    // Gone with the object.
    char *after = newArray(1 << 20);
    EXPECT_NE(after, nullptr);
    delete[] after;
    const zttest::AllocationLimit again(1 << 20);
    EXPECT_EQ(again.largestRequest(), 0u);
}

} // namespace
