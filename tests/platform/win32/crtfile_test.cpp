/*
 * Checks the file calls that go by the Microsoft C library's names: backslash paths, 64-bit
 * positions, wide names, refusals and exclusive creation. Files and folders are made through one
 * call and then looked at by another route, such as a standard function with forward slashes, so
 * an error shared by both sides of one call cannot hide. Tests that create something do so in a
 * TempDir of their own.
 */
#include "platform/win32/crtfile.h"

#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

// The same tests run against the layer over POSIX and against the
// Microsoft C library; what only one of them promises says so.
namespace {

// The overload with an error code returns false on failure instead of throwing, so the check fails
// and the test goes on.
bool isDirectory(const std::string &path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

TEST(CrtFile, BackslashPathsReachTheFileSystemWithSlashes)
{
    const zttest::TempDir dir("zt_win32test");
    const std::string windowsDir = dir.path() + "\\exc";
    ASSERT_EQ(_mkdir(windowsDir.c_str()), 0);
    EXPECT_TRUE(isDirectory(dir.path() + "/exc"));
    EXPECT_NE(_mkdir(windowsDir.c_str()), 0); // exists already

    std::FILE *file = _fsopen((windowsDir + "\\a.png").c_str(), "wb", _SH_DENYNO);
    ASSERT_NE(file, nullptr);
    std::fputs("abc", file);
    std::fclose(file);

    // Opening with plain slashes proves that the backslashes became separators and not characters
    // of one long file name.
    file = std::fopen((dir.path() + "/exc/a.png").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // Three bytes are read into four zeroed ones, so the text stays terminated.
    char text[4] = {};
    EXPECT_EQ(std::fread(text, 1, 3, file), 3u);
    std::fclose(file);
    EXPECT_STREQ(text, "abc");
}

TEST(CrtFile, SeeksTellsAndTruncatesBeyondTwoGibibytes)
{
    const zttest::TempDir dir("zt_win32test");
    std::FILE *file = _fsopen((dir.path() + "\\big.bin").c_str(), "w+b", _SH_DENYNO);
    ASSERT_NE(file, nullptr);
    // This is 2,415,919,104, above the 2,147,483,647 that a signed 32-bit position can hold.
    const long long far = 0x90000000LL;
    ASSERT_EQ(_fseeki64(file, far, SEEK_SET), 0);
    std::fputc('x', file);
    EXPECT_EQ(_ftelli64(file), far + 1);
    // The byte must leave the stream's buffer before the file is cut through its descriptor;
    // written later, it would make the file long again.
    std::fflush(file);
    EXPECT_EQ(_chsize_s(_fileno(file), 10), 0);
    ASSERT_EQ(_fseeki64(file, 0, SEEK_END), 0);
    EXPECT_EQ(_ftelli64(file), 10);
    if (!zttest::kWindows) { // the Microsoft C library ends the program on it
        EXPECT_NE(_chsize_s(_fileno(file), -1), 0);
    }
    std::fclose(file);
}

TEST(CrtFile, OpeningAMissingFileFails)
{
    const zttest::TempDir dir("zt_win32test");
    // The folder is missing too, so the open has no place to look in.
    EXPECT_EQ(_fsopen((dir.path() + "\\none\\x").c_str(), "rb", _SH_DENYNO), nullptr);
    EXPECT_EQ(_wfsopen(L"zt_no_such_dir\\x", L"rb", _SH_DENYNO), nullptr);
}

TEST(CrtFile, NullPathsAreRefused)
{
    ZTTEST_POSIX_ONLY("the Microsoft C library calls its invalid-parameter handler, which ends the program");
    EXPECT_EQ(_fsopen(nullptr, "rb", _SH_DENYNO), nullptr);
    EXPECT_EQ(_wfsopen(nullptr, L"rb", _SH_DENYNO), nullptr);
}

// A wide path reaches the same file as its ANSI twin.
TEST(CrtFile, WidePathsOpenTheSameFiles)
{
    const zttest::TempDir dir("zt_win32test");
    std::wstring widePath;
    // Going through unsigned char keeps bytes above 0x7F positive; a signed char would be extended
    // to a value far above 0xFF.
    for (const char c : dir.path() + "\\w.bin")
        widePath.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    std::FILE *file = _wfsopen(widePath.c_str(), L"wb", _SH_DENYNO);
    ASSERT_NE(file, nullptr);
    std::fputs("wide", file);
    std::fclose(file);
    file = _fsopen((dir.path() + "/w.bin").c_str(), "rb", _SH_DENYNO);
    ASSERT_NE(file, nullptr);
    char text[5] = {};
    EXPECT_EQ(std::fread(text, 1, 4, file), 4u);
    std::fclose(file);
    EXPECT_STREQ(text, "wide");

    // Six is the length of "\w.bin", so the substring is the directory alone.
    ASSERT_EQ(_wmkdir((widePath.substr(0, widePath.size() - 6) + L"\\wdir").c_str()), 0);
    EXPECT_TRUE(isDirectory(dir.path() + "/wdir"));
    EXPECT_NE(_wmkdir((widePath.substr(0, widePath.size() - 6) + L"\\wdir").c_str()), 0); // exists already
}

// Over POSIX a WCHAR is a byte of the name; one above 0xFF names nothing.
TEST(CrtFile, WideUnitsThatAreNoByteNameNothing)
{
    ZTTEST_POSIX_ONLY("Windows names are UTF-16");
    const zttest::TempDir dir("zt_win32test");
    std::wstring widePath;
    for (const char c : dir.path() + "/")
        widePath.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    widePath += static_cast<wchar_t>(0x4E2D);
    EXPECT_EQ(_wfsopen(widePath.c_str(), L"wb", _SH_DENYNO), nullptr);
    EXPECT_NE(_wmkdir(widePath.c_str()), 0);
}

} // namespace

namespace {

// Creating only where no file stands, by descriptor, narrow and wide: a
// name that is taken gives EEXIST and keeps its bytes.
TEST(CrtFile, ExclusiveCreateNeverOpensAnExistingFile)
{
    const zttest::TempDir dir("zt_win32test");
    const std::string path = dir.path() + "\\new.bin";
    const std::wstring widePath(path.begin(), path.end());
    // _O_EXCL together with _O_CREAT makes the call fail when the name is taken. _O_BINARY keeps
    // line ends untranslated.
    const int flags = _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY;
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        // Frees the name for the second round, which would otherwise find the first round's file.
        std::remove((dir.path() + "/new.bin").c_str());
        // Both attempts use the same call and arguments, so the only difference between them is
        // whether the file exists.
        auto open = [&] {
            return wide ? _wsopen(widePath.c_str(), flags, _SH_DENYNO, _S_IREAD | _S_IWRITE)
                        : _sopen(path.c_str(), flags, _SH_DENYNO, _S_IREAD | _S_IWRITE);
        };
        const int fd = open();
        ASSERT_GE(fd, 0);
        // The stream takes over the descriptor, and fclose closes both.
        std::FILE *file = _fdopen(fd, "w+b");
        ASSERT_NE(file, nullptr);
        std::fputs("kept", file);
        std::fclose(file);

        // Cleared so that EEXIST can only come from the attempt below.
        errno = 0;
        const int again = open();
        EXPECT_LT(again, 0);
        EXPECT_EQ(errno, EEXIST);
        // Should the open succeed against expectation, the descriptor is still given back.
        if (again >= 0)
            _close(again);
        file = std::fopen((dir.path() + "/new.bin").c_str(), "rb");
        ASSERT_NE(file, nullptr);
        char text[8] = {};
        // Eight bytes are asked for and four expected, so a file that was emptied or grew would
        // show.
        EXPECT_EQ(std::fread(text, 1, sizeof text, file), 4u);
        std::fclose(file);
        EXPECT_STREQ(text, "kept");
    }
}

} // namespace
