#include "platform/win32/findfile.h"

#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Listed {
    std::string name;
    DWORD attributes;
    DWORD sizeHigh;
    DWORD sizeLow;
};

std::wstring wide(const std::string &s)
{
    std::wstring w;
    for (unsigned char c : s)
        w.push_back(static_cast<wchar_t>(c));
    return w;
}

std::string narrow(const WCHAR *w)
{
    std::string s;
    for (; *w; ++w)
        s.push_back(static_cast<char>(static_cast<unsigned char>(*w)));
    return s;
}

std::vector<Listed> listAll(const std::string &pattern)
{
    std::vector<Listed> listed;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(wide(pattern).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return listed;
    do {
        listed.push_back({narrow(data.cFileName), data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow});
    } while (FindNextFileW(search, &data));
    EXPECT_TRUE(FindClose(search));
    return listed;
}

void writeBytes(const std::string &path, std::size_t count)
{
    std::ofstream(path, std::ios::binary) << std::string(count, 'x');
}

TEST(FindFile, ListsEveryEntrySortedByNameBytesWithDotEntries)
{
    const zttest::TempDir dir("zt_win32test");
    // Created out of order, including a byte above 0x7F and upper case.
    writeBytes(dir.path() + "/b.txt", 3);
    writeBytes(dir.path() + "/B.txt", 1);
    writeBytes(dir.path() + "/\xC3\xA9t\xC3\xA9.png", 7);
    ASSERT_EQ(::mkdir((dir.path() + "/a").c_str(), 0777), 0);
    writeBytes(dir.path() + "/.hidden", 0);

    // Backslash separator, as the packer builds its patterns.
    const std::vector<Listed> listed = listAll(dir.path() + "\\*.*");
    const std::vector<std::string> expectedNames = {".", "..", ".hidden", "B.txt", "a", "b.txt",
                                                    "\xC3\xA9t\xC3\xA9.png"};
    ASSERT_EQ(listed.size(), expectedNames.size());
    for (std::size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(listed[i].name, expectedNames[i]) << i;

    EXPECT_TRUE(listed[0].attributes & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(listed[4].attributes & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(listed[5].attributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(listed[5].sizeLow, 3u);
    EXPECT_EQ(listed[5].sizeHigh, 0u);
    EXPECT_EQ(listed[6].sizeLow, 7u);
    EXPECT_TRUE(listed[2].attributes & FILE_ATTRIBUTE_HIDDEN);
}

TEST(FindFile, ReportsSizesOfFourGibibytesAndMoreInTheHighWord)
{
    const zttest::TempDir dir("zt_win32test");
    const std::string big = dir.path() + "/big.bin";
    writeBytes(big, 0);
    ASSERT_EQ(::truncate(big.c_str(), 0x100000005LL), 0); // sparse
    const std::vector<Listed> listed = listAll(dir.path() + "/*");
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[2].sizeHigh, 1u);
    EXPECT_EQ(listed[2].sizeLow, 5u);
}

TEST(FindFile, MatchesAWildcardPatternInTheLastComponent)
{
    const zttest::TempDir dir("zt_win32test");
    writeBytes(dir.path() + "/one.png", 1);
    writeBytes(dir.path() + "/two.jpg", 1);
    writeBytes(dir.path() + "/three.png", 1);
    const std::vector<Listed> listed = listAll(dir.path() + "\\*.png");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].name, "one.png");
    EXPECT_EQ(listed[1].name, "three.png");
}

TEST(FindFile, FailsForAMissingDirectoryAndForNoMatch)
{
    const zttest::TempDir dir("zt_win32test");
    EXPECT_EQ(FindFirstFileW(wide(dir.path() + "\\missing\\*.*").c_str(), nullptr), INVALID_HANDLE_VALUE);
    WIN32_FIND_DATAW data;
    EXPECT_EQ(FindFirstFileW(wide(dir.path() + "\\missing\\*.*").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindFirstFileW(wide(dir.path() + "\\*.none").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FindNextFileW(INVALID_HANDLE_VALUE, &data));
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

TEST(FindFile, MarksEntriesThatAreNeitherFilesNorDirectories)
{
    const zttest::TempDir dir("zt_win32test");
    ASSERT_EQ(::mkfifo((dir.path() + "/pipe").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("nowhere", (dir.path() + "/dangling").c_str()), 0);
    const std::vector<Listed> listed = listAll(dir.path() + "/*.*");
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[2].name, "dangling");
    EXPECT_EQ(listed[2].attributes, FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(listed[3].name, "pipe");
    EXPECT_TRUE(listed[3].attributes & FILE_ATTRIBUTE_DEVICE);
}

// A link is listed as what it leads to, marked as a link: a walk can then
// pack a linked file and leave a linked directory unfollowed.
TEST(FindFile, MarksLinksBesideWhatTheyLeadTo)
{
    const zttest::TempDir dir("zt_win32test");
    writeBytes(dir.path() + "/file.bin", 6);
    ASSERT_EQ(::mkdir((dir.path() + "/sub").c_str(), 0777), 0);
    ASSERT_EQ(::symlink("file.bin", (dir.path() + "/filelink").c_str()), 0);
    ASSERT_EQ(::symlink(".", (dir.path() + "/loop").c_str()), 0);
    const std::vector<Listed> listed = listAll(dir.path() + "\\*.*");
    ASSERT_EQ(listed.size(), 6u);
    const struct {
        const char *name;
        DWORD attributes;
        DWORD sizeLow;
    } rows[] = {
        {"file.bin", FILE_ATTRIBUTE_NORMAL, 6},
        {"filelink", FILE_ATTRIBUTE_REPARSE_POINT, 6},
        {"loop", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, 0},
        {"sub", FILE_ATTRIBUTE_DIRECTORY, 0},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(listed[i + 2].name, rows[i].name);
        EXPECT_EQ(listed[i + 2].attributes, rows[i].attributes) << rows[i].name;
        EXPECT_EQ(listed[i + 2].sizeLow, rows[i].sizeLow) << rows[i].name;
    }
}

} // namespace
