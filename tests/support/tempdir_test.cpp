/*
 * Exercises zttest::TempDir on the real file system: where its directory lands, how it joins and
 * writes paths, and what its destructor deletes. The two removal tests build an awkward tree in an
 * inner scope, let the TempDir go at the closing brace, then look at what is left through a path
 * saved beforehand. A second TempDir, which outlives that scope, holds the link targets that must
 * survive. Each of these two tests runs on one kind of system and is skipped on the other.
 */
#include "tests/support/zttest/tempdir.h"

#include "tests/support/zttest/fileutil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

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
    fs::path temporary = fs::temp_directory_path();
    if (!temporary.has_filename()) // Windows gives it with its final separator
        temporary = temporary.parent_path();
    EXPECT_EQ(fs::path(first.path()).parent_path(), temporary);
    // rfind with position 0 can match only at the start, so 0 means the name begins with the
    // prefix.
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
    // The explicit length keeps the zero byte: 3 + 1 + 3 + 1 = 8, where a plain literal would stop
    // after "one".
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
    // Making the parent fails silently inside write(); the exception comes from writing the file
    // afterwards.
    EXPECT_THROW(dir.write("plain/under", "y"), std::runtime_error); // a file as parent
}

// Removal goes through unreadable directories and does not follow links
// out of the tree.
TEST(TempDir, RemovesEverythingInsideButNothingOutside)
{
#if defined(_WIN32)
    GTEST_SKIP() << "a POSIX fact: directories without permissions, symbolic links as a user makes them";
#else
    const zttest::TempDir outside;
    const std::string victim = outside.write("victim", "keep me");
    std::string path;
    {
        const zttest::TempDir dir;
        path = dir.path();
        dir.write("a/b/c.txt", "c");
        // The inner directory goes first: once "a" has no permissions, an ordinary user can no
        // longer reach "a/b".
        ASSERT_EQ(::chmod(dir.file("a/b").c_str(), 0), 0);
        ASSERT_EQ(::chmod(dir.file("a").c_str(), 0), 0);
        fs::create_symlink(outside.path(), dir.file("link"));
        fs::create_symlink(victim, dir.file("filelink"));
    }
    // symlink_status looks at the entry itself, so even a dangling link left at path would count
    // as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    EXPECT_EQ(zttest::readFile(victim), "keep me");
#endif
}

// On Windows: read-only files and directories (which deletion refuses),
// a tree deeper than MAX_PATH, and links that lead out of the tree.
TEST(TempDir, RemovesReadOnlyEntriesDeepTreesAndLinksButNothingOutside)
{
#if !defined(_WIN32)
    GTEST_SKIP() << "a Windows fact: read-only attributes and MAX_PATH";
#else
    const zttest::TempDir outside;
    const std::string victim = outside.write("victim", "keep me");
    // Kept empty because a directory with content refuses plain removal, which would hide a link
    // being followed.
    const std::string empty = outside.file("empty");
    ASSERT_TRUE(fs::create_directory(empty));
    std::string path;
    {
        const zttest::TempDir dir;
        path = dir.path();
        dir.write("a/b/c.txt", "c");
        ASSERT_TRUE(SetFileAttributesA(dir.file("a/b/c.txt").c_str(), FILE_ATTRIBUTE_READONLY));
        ASSERT_TRUE(SetFileAttributesA(dir.file("a/b").c_str(), FILE_ATTRIBUTE_READONLY));
        // CreateDirectoryW takes paths beyond MAX_PATH only with this prefix.
        std::wstring deep = L"\\\\?\\" + fs::path(dir.path()).wstring();
        for (int i = 0; i < 30; ++i) {
            deep += L"\\component_" + std::to_wstring(i);
            ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr)) << i;
        }
        // The 30 components alone add 10 * 12 + 20 * 13 = 380 characters, well over MAX_PATH's
        // 260.
        ASSERT_GT(deep.size(), 400u);
        // Making links may need a privilege an ordinary user does not hold,
        // and wine makes links to directories only.
        const struct {
            std::string name;
            std::string target;
        } links[] = {{"link", outside.path()}, {"emptylink", empty}, {"filelink", victim}};
        for (const auto &link : links) {
            std::string whyNot;
            // A link that cannot be made is only reported, so the rest of the tree is still
            // tested.
            if (!zttest::makeSymlink(link.target, dir.file(link.name), &whyNot))
                std::printf("no link %s here: %s\n", link.name.c_str(), whyNot.c_str());
        }
    }
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(zttest::readFile(victim), "keep me");
    // Removing a link to an empty directory leaves the directory.
    EXPECT_TRUE(fs::is_directory(empty));
#endif
}

} // namespace
