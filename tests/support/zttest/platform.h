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

#include "tests/support/zttest/fileutil.h"

// Makes a symbolic link (zttest::makeSymlink) or, on Windows where that
// kind of link cannot be made (wine makes only links to directories,
// Windows wants a privilege or developer mode), skips the test with the
// reason; on POSIX a link that cannot be made fails it.
#define ZTTEST_SYMLINK_OR_SKIP(target, link)                                                                           \
    do {                                                                                                               \
        std::string whyNoLink;                                                                                         \
        if (!zttest::makeSymlink((target), (link), &whyNoLink)) {                                                      \
            if (zttest::kWindows)                                                                                      \
                GTEST_SKIP() << whyNoLink;                                                                             \
            FAIL() << "cannot make the link " << (link) << ": " << whyNoLink;                                          \
        }                                                                                                              \
    } while (false)

#include <string>

namespace zttest {

#if defined(_WIN32)
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

// text as a program's text-mode stream writes it: on Windows each LF
// becomes CR LF, elsewhere it is unchanged. For the expected side of
// tests of console output, which is written by hand with LF.
inline std::string consoleText(const std::string &text)
{
    if (!kWindows)
        return text;
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return crlf;
}

} // namespace zttest

#endif
