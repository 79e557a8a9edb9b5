// Checks compiled in whatever the configuration: this unit is a diagnostic
// build of its own.
#ifndef ZT_DIAGNOSTIC_BUILD
#define ZT_DIAGNOSTIC_BUILD
#endif
#include "platform/basalt/contract.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

ZT_USE_NAMESPACE

namespace {

std::vector<std::string> reports;

void record(const zt_char *file, zt_int32 line, const zt_char *text)
{
    reports.push_back(std::string(file) + ":" + std::to_string(line) + ": " + text);
}

// The line of the check below.
const int checkLine = __LINE__ + 4;
// The caller's sound path after a failed check: it still runs.
int guardedLength(const char *text)
{
    ZT_ASSERT(text != NULL, "text cannot be NULL!");
    return text != NULL ? static_cast<int>(std::string(text).size()) : -1;
}

TEST(Contract, FailedCheckNamesFileLineAndTextThenTheCallerGoesOn)
{
    reports.clear();
    ZtAssertHandler previous = zt_setAssertHandler(&record);
    EXPECT_EQ(3, guardedLength("abc"));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(-1, guardedLength(NULL));
    zt_setAssertHandler(previous);

    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ(std::string(__FILE__) + ":" + std::to_string(checkLine) + ": text cannot be NULL!", reports[0]);
}

TEST(Contract, DefaultHandlerWritesTheMessageToStandardError)
{
    EXPECT_EXIT(
        {
            zt_setAssertHandler(NULL);
            zt_assertFailed("f.cpp", 7, "object id cannot be empty!");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^f\\.cpp:7: object id cannot be empty!\n$");
}

} // namespace
