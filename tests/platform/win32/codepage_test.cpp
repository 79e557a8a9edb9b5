/*
 * Checks the conversions between bytes of the ANSI code page and wide characters in both
 * directions. The calls follow the Windows convention: a null output of size 0 asks for the length
 * needed, and a result of 0 means failure. Tests about a fact of one platform, or of one code
 * page, skip themselves elsewhere.
 */
#include "platform/win32/codepage.h"

#include "tests/support/zttest/platform.h"

#include <gtest/gtest.h>

#include <string>

// The same tests run against the layer over POSIX and against Windows'
// own conversions in its ANSI code page; what only one of them promises
// says so.
namespace {

#if defined(_WIN32)
// MaxCharSize is 1 for code pages such as 1252 and 2 for double-byte ones; a failed query counts
// as no.
bool singleByteCodePage()
{
    CPINFO info;
    return GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1;
}
#endif

TEST(CodePage, EveryByteRoundTripsUnchanged)
{
    ZTTEST_POSIX_ONLY("each byte is the WCHAR of its value");
    std::string bytes;
    // Starts at 1, so the byte b stands at index b - 1, which explains the offsets in the checks.
    // Zero is left out.
    for (int b = 1; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    const int length = static_cast<int>(bytes.size());

    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0), length);
    std::wstring wide(bytes.size(), L'\0');
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, &wide[0], length), length);
    for (int i = 0; i < length; ++i)
        EXPECT_EQ(static_cast<unsigned long>(wide[i]), static_cast<unsigned long>(i + 1));

    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr), length);
    std::string back(bytes.size(), '\0');
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide.data(), length, &back[0], length, nullptr, nullptr), length);
    EXPECT_EQ(back, bytes);
}

TEST(CodePage, MinusOneLengthCountsTheTerminator)
{
    // Three letters and the terminator make 4; with an explicit length no terminator is added.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
    WCHAR wide[4];
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 4), 4);
    EXPECT_EQ(wide[3], L'\0');
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr), 4);
}

// An input length of 0 is an error, not an empty success, and three units into room for two give 0
// rather than a partial count.
TEST(CodePage, FailsOnEmptyInputAndTooSmallOutput)
{
    WCHAR wide[2];
    char narrow[2];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 0, wide, 2), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, wide, 2), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"abc", 3, narrow, 2, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"abc", 0, narrow, 2, nullptr, nullptr), 0);
}

// Windows' code page 1252 (wine's for English) spells every byte, most as
// the WCHAR of their value, 0x80 as the euro sign.
TEST(CodePage, EveryByteOfCodePage1252RoundTrips)
{
#if !defined(_WIN32)
    GTEST_SKIP() << "a Windows fact: code page 1252";
#else
    if (GetACP() != 1252)
        GTEST_SKIP() << "the ANSI code page here is " << GetACP();
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    const int length = static_cast<int>(bytes.size());
    std::wstring wide(bytes.size(), L'\0');
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, &wide[0], length), length);
    EXPECT_EQ(static_cast<unsigned long>(wide[0x41 - 1]), 0x41ul);
    EXPECT_EQ(static_cast<unsigned long>(wide[0x80 - 1]), 0x20ACul);
    EXPECT_EQ(static_cast<unsigned long>(wide[0xE9 - 1]), 0xE9ul);
    std::string back(bytes.size(), '\0');
    BOOL usedDefault = FALSE;
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide.data(), length, &back[0], length, nullptr, &usedDefault), length);
    EXPECT_EQ(back, bytes);
    // Shows that no unit was replaced by the default character on the way back.
    EXPECT_FALSE(usedDefault);
#endif
}

TEST(CodePage, AUnitWithNoByteBecomesTheDefaultCharacter)
{
#if defined(_WIN32)
    // A double-byte code page may have bytes of its own for the middle unit, and then nothing
    // would be replaced.
    if (!singleByteCodePage())
        GTEST_SKIP() << "a single-byte code page is taken here, this one is " << GetACP();
#endif
    const WCHAR wide[] = {L'a', static_cast<WCHAR>(0x4E2D), L'b'};
    char narrow[3];
    BOOL usedDefault = FALSE;
    // The result fills all three bytes and has no terminator, hence the explicit length when it is
    // compared.
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, 3, narrow, 3, nullptr, &usedDefault), 3);
    EXPECT_EQ(std::string(narrow, 3), "a?b");
    EXPECT_TRUE(usedDefault);
    // A character given by the caller takes the place of the '?' used when that argument is null.
    const char star = '*';
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, 3, narrow, 3, &star, nullptr), 3);
    EXPECT_EQ(std::string(narrow, 3), "a*b");
}

} // namespace
