#include "tests/support/zttest/tempdir.h"

#include "tests/support/zttest/fileutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

TEST(TempDir, IsAFreshEmptyDirectoryUnderTheTemporaryDirectory)
{
    const zttest::TempDir first("zt_supporttest");
    const zttest::TempDir second("zt_supporttest");
    ASSERT_TRUE(first.ok());
    EXPECT_NE(first.path(), second.path());
    EXPECT_TRUE(fs::is_directory(first.path()));
    EXPECT_TRUE(fs::is_empty(first.path()));
    EXPECT_EQ(fs::path(first.path()).parent_path(), fs::temp_directory_path());
    EXPECT_EQ(fs::path(first.path()).filename().string().rfind("zt_supporttest_", 0), 0u);
}

TEST(TempDir, JoinsRelativePathsAsText)
{
    const zttest::TempDir dir;
    EXPECT_EQ(dir.file("a/b.txt"), dir.path() + "/a/b.txt");
    EXPECT_EQ(dir / "x\\y.png", dir.path() + "/x\\y.png");
}

TEST(TempDir, WriteMakesParentDirectoriesAndGivesThePath)
{
    const zttest::TempDir dir;
    const std::string bytes("one\0two\n", 8);
    const std::string path = dir.write("deep/er/file.bin", bytes);
    EXPECT_EQ(path, dir.path() + "/deep/er/file.bin");
    EXPECT_EQ(zttest::readFile(path), bytes);
    EXPECT_EQ(zttest::readFile(dir.write("deep/er/file.bin", "")), "");
}

TEST(TempDir, WriteThatCannotSucceedThrows)
{
    const zttest::TempDir dir;
    dir.write("plain", "x");
    EXPECT_THROW(dir.write("plain/under", "y"), std::runtime_error); // a file as parent
}

// Removal goes through unreadable directories and does not follow links
// out of the tree.
TEST(TempDir, RemovesEverythingInsideButNothingOutside)
{
    const zttest::TempDir outside;
    const std::string victim = outside.write("victim", "keep me");
    std::string path;
    {
        const zttest::TempDir dir;
        path = dir.path();
        dir.write("a/b/c.txt", "c");
        ASSERT_EQ(::chmod(dir.file("a/b").c_str(), 0), 0);
        ASSERT_EQ(::chmod(dir.file("a").c_str(), 0), 0);
        fs::create_symlink(outside.path(), dir.file("link"));
        fs::create_symlink(victim, dir.file("filelink"));
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    EXPECT_EQ(zttest::readFile(victim), "keep me");
}

} // namespace
