#include "platform/win32/fileapi.h"

#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

BY_HANDLE_FILE_INFORMATION informationOf(const std::string &path, DWORD flags = FILE_FLAG_BACKUP_SEMANTICS)
{
    BY_HANDLE_FILE_INFORMATION info{};
    HANDLE file = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, flags, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
    if (file == INVALID_HANDLE_VALUE)
        return info;
    EXPECT_TRUE(GetFileInformationByHandle(file, &info));
    EXPECT_TRUE(CloseHandle(file));
    return info;
}

bool sameIdentity(const BY_HANDLE_FILE_INFORMATION &a, const BY_HANDLE_FILE_INFORMATION &b)
{
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

TEST(FileApi, AttributesTellWhatAnEntryIsWithoutFollowingALink)
{
    const zttest::TempDir dir("zt_win32test");
    dir.write("file.txt", "abc");
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0777), 0);
    ASSERT_EQ(::symlink("sub", (dir / "dirlink").c_str()), 0);
    ASSERT_EQ(::symlink("file.txt", (dir / "filelink").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (dir / "dangling").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);
    const struct {
        const char *name;
        DWORD attributes;
    } rows[] = {
        {"file.txt", FILE_ATTRIBUTE_NORMAL},
        {"sub", FILE_ATTRIBUTE_DIRECTORY},
        {"dirlink", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT},
        {"filelink", FILE_ATTRIBUTE_REPARSE_POINT},
        {"dangling", FILE_ATTRIBUTE_REPARSE_POINT},
        {"pipe", FILE_ATTRIBUTE_DEVICE},
        {"missing", INVALID_FILE_ATTRIBUTES},
    };
    for (const auto &row : rows)
        EXPECT_EQ(GetFileAttributesA((dir.path() + "\\" + row.name).c_str()), row.attributes) << row.name;
    EXPECT_EQ(GetFileAttributesA(nullptr), INVALID_FILE_ATTRIBUTES);
}

TEST(FileApi, FileIndexIdentifiesAFileUnderEveryName)
{
    const zttest::TempDir dir("zt_win32test");
    dir.write("a.txt", "same");
    dir.write("b.txt", "same");
    ASSERT_EQ(::link((dir / "a.txt").c_str(), (dir / "hard.txt").c_str()), 0);
    ASSERT_EQ(::symlink("a.txt", (dir / "soft.txt").c_str()), 0);

    const BY_HANDLE_FILE_INFORMATION a = informationOf(dir.path() + "\\a.txt");
    EXPECT_TRUE(sameIdentity(a, informationOf(dir / "hard.txt")));
    EXPECT_TRUE(sameIdentity(a, informationOf(dir / "soft.txt")));
    EXPECT_TRUE(sameIdentity(a, informationOf(dir / "./a.txt")));
    EXPECT_FALSE(sameIdentity(a, informationOf(dir / "b.txt")));
    // Opening the link itself names the link, not its target.
    EXPECT_FALSE(sameIdentity(a, informationOf(dir / "soft.txt", FILE_FLAG_OPEN_REPARSE_POINT)));
    EXPECT_EQ(a.nNumberOfLinks, 2u);
    EXPECT_EQ(a.nFileSizeLow, 4u);
    EXPECT_EQ(a.nFileSizeHigh, 0u);
    EXPECT_EQ(a.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
}

TEST(FileApi, OpeningForInformationNeverBlocksAndOnlyOpensWhatExists)
{
    const zttest::TempDir dir("zt_win32test");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0777), 0);
    EXPECT_EQ(informationOf(dir / "pipe").dwFileAttributes, FILE_ATTRIBUTE_DEVICE);
    EXPECT_EQ(informationOf(dir / "sub").dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(CreateFileA((dir / "missing").c_str(), FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    // Only opening what exists is on offer here.
    EXPECT_EQ(CreateFileA((dir / "new").c_str(), FILE_READ_ATTRIBUTES, 0, nullptr, 1, 0, nullptr),
              INVALID_HANDLE_VALUE);
    BY_HANDLE_FILE_INFORMATION info{};
    EXPECT_FALSE(GetFileInformationByHandle(INVALID_HANDLE_VALUE, &info));
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

TEST(FileApi, MoveReplacesOnlyWhenAskedAndDeleteRemoves)
{
    const zttest::TempDir dir("zt_win32test");
    dir.write("new.tmp", "new");
    dir.write("target", "old");
    ASSERT_EQ(::link((dir / "target").c_str(), (dir / "elsewhere").c_str()), 0);

    EXPECT_FALSE(MoveFileExA((dir.path() + "\\new.tmp").c_str(), (dir.path() + "\\target").c_str(), 0));
    EXPECT_EQ(zttest::readFile(dir / "target"), "old");
    EXPECT_TRUE(MoveFileExA((dir.path() + "\\new.tmp").c_str(), (dir.path() + "\\target").c_str(),
                            MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(zttest::readFile(dir / "target"), "new");
    // The name was replaced: the file's other name still holds the old bytes.
    EXPECT_EQ(zttest::readFile(dir / "elsewhere"), "old");
    EXPECT_EQ(GetFileAttributesA((dir / "new.tmp").c_str()), INVALID_FILE_ATTRIBUTES);

    EXPECT_TRUE(DeleteFileA((dir.path() + "\\target").c_str()));
    EXPECT_EQ(GetFileAttributesA((dir / "target").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(DeleteFileA((dir / "target").c_str()));
}

} // namespace
