#ifndef ZT_TESTS_SUPPORT_ZTTEST_PLATFORM_H
#define ZT_TESTS_SUPPORT_ZTTEST_PLATFORM_H

// For tests that check what holds on one kind of system only. Used at the
// start of a test body (gtest must be included): on the other system the
// test is skipped with the reason, so the report says why it did not run.
#if defined(_WIN32)
#define ZTTEST_POSIX_ONLY(why) GTEST_SKIP() << "a POSIX fact: " << why
#define ZTTEST_WINDOWS_ONLY(why) static_cast<void>(0)
#else
#define ZTTEST_POSIX_ONLY(why) static_cast<void>(0)
#define ZTTEST_WINDOWS_ONLY(why) GTEST_SKIP() << "a Windows fact: " << why
#endif

namespace zttest {

#if defined(_WIN32)
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

} // namespace zttest

#endif
