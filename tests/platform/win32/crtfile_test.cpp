#include "platform/win32/crtfile.h"

#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

bool isDirectory(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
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

    file = std::fopen((dir.path() + "/exc/a.png").c_str(), "rb");
    ASSERT_NE(file, nullptr);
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
    const long long far = 0x90000000LL;
    ASSERT_EQ(_fseeki64(file, far, SEEK_SET), 0);
    std::fputc('x', file);
    EXPECT_EQ(_ftelli64(file), far + 1);
    std::fflush(file);
    EXPECT_EQ(_chsize_s(_fileno(file), 10), 0);
    ASSERT_EQ(_fseeki64(file, 0, SEEK_END), 0);
    EXPECT_EQ(_ftelli64(file), 10);
    EXPECT_NE(_chsize_s(_fileno(file), -1), 0);
    std::fclose(file);
}

TEST(CrtFile, OpeningAMissingFileFails)
{
    const zttest::TempDir dir("zt_win32test");
    EXPECT_EQ(_fsopen((dir.path() + "\\none\\x").c_str(), "rb", _SH_DENYNO), nullptr);
    EXPECT_EQ(_fsopen(nullptr, "rb", _SH_DENYNO), nullptr);
}

} // namespace
