#include "platform/win32/findfile.h"

#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

// The same tests run against the layer over POSIX and against Windows'
// own calls; what only one of them promises says so.
namespace {

namespace fs = std::filesystem;

struct Listed {
    std::wstring name;
    DWORD attributes;
    DWORD sizeHigh;
    DWORD sizeLow;
};

// ASCII names, one WCHAR per character on both systems.
std::wstring wide(const std::string &s)
{
    std::wstring w;
    for (unsigned char c : s)
        w.push_back(static_cast<wchar_t>(c));
    return w;
}

std::vector<Listed> listAll(const std::string &pattern)
{
    std::vector<Listed> listed;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(wide(pattern).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return listed;
    do {
        listed.push_back({data.cFileName, data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow});
    } while (FindNextFileW(search, &data));
    EXPECT_TRUE(FindClose(search));
    return listed;
}

// In name order, for what does not promise an order.
std::vector<Listed> sortedByName(std::vector<Listed> listed)
{
    std::sort(listed.begin(), listed.end(), [](const Listed &a, const Listed &b) { return a.name < b.name; });
    return listed;
}

std::vector<std::wstring> namesOf(const std::vector<Listed> &listed)
{
    std::vector<std::wstring> names;
    for (const Listed &entry : listed)
        names.push_back(entry.name);
    return names;
}

void writeBytes(const std::string &path, std::size_t count)
{
    std::ofstream(path, std::ios::binary) << std::string(count, 'x');
}

void makeDirectory(const std::string &path)
{
    ASSERT_TRUE(fs::create_directory(path)) << path;
}

TEST(FindFile, ListsEveryEntryWithItsKindAndSizeAndTheDotEntries)
{
    const zttest::TempDir dir("zt_win32test");
    writeBytes(dir.path() + "/b.txt", 3);
    writeBytes(dir.path() + "/c.txt", 1);
    makeDirectory(dir.path() + "/a");
    writeBytes(dir.path() + "/empty", 0);

    // Backslash separator, as the packer builds its patterns.
    const std::vector<Listed> listed = sortedByName(listAll(dir.path() + "\\*.*"));
    ASSERT_EQ(namesOf(listed), (std::vector<std::wstring>{L".", L"..", L"a", L"b.txt", L"c.txt", L"empty"}));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(listed[i].attributes & FILE_ATTRIBUTE_DIRECTORY) << i;
    const DWORD sizes[] = {3, 1, 0};
    for (std::size_t i = 3; i < 6; ++i) {
        EXPECT_FALSE(listed[i].attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) << i;
        EXPECT_EQ(listed[i].sizeLow, sizes[i - 3]) << i;
        EXPECT_EQ(listed[i].sizeHigh, 0u) << i;
    }
}

// The layer over POSIX lists by name bytes ('B' before 'a'), and names are
// the file system's bytes; a leading dot hides, as on POSIX shells.
TEST(FindFile, ListsSortedByNameBytesWithNamesAsBytes)
{
    ZTTEST_POSIX_ONLY("Windows lists in its file system's order, names in UTF-16, and hides by attribute");
    const zttest::TempDir dir("zt_win32test");
    // Created out of order, including a byte above 0x7F and upper case.
    writeBytes(dir.path() + "/b.txt", 3);
    writeBytes(dir.path() + "/B.txt", 1);
    writeBytes(dir.path() + "/\xC3\xA9t\xC3\xA9.png", 7);
    makeDirectory(dir.path() + "/a");
    writeBytes(dir.path() + "/.hidden", 0);

    const std::vector<Listed> listed = listAll(dir.path() + "\\*.*");
    const std::vector<std::wstring> expectedNames = {L".",     L"..",    L".hidden", L"B.txt",
                                                     L"a",     L"b.txt", wide("\xC3\xA9t\xC3\xA9.png")};
    EXPECT_EQ(namesOf(listed), expectedNames);
    ASSERT_EQ(listed.size(), expectedNames.size());
    EXPECT_TRUE(listed[0].attributes & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(listed[4].attributes & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(listed[5].attributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(listed[5].sizeLow, 3u);
    EXPECT_EQ(listed[5].sizeHigh, 0u);
    EXPECT_EQ(listed[6].sizeLow, 7u);
    EXPECT_TRUE(listed[2].attributes & FILE_ATTRIBUTE_HIDDEN);
}

// Windows names are UTF-16, whatever the ANSI code page; matching ignores
// case, and a name differing only in case is the same name.
TEST(FindFile, NamesAreUtf16AndMatchWithoutCase)
{
    ZTTEST_WINDOWS_ONLY("POSIX names are bytes and match with case");
    const zttest::TempDir dir("zt_win32test");
    const fs::path base(dir.path());
    std::ofstream(base / L"\u00E9t\u00E9.PNG", std::ios::binary) << "1234567";
    std::ofstream(base / L"\u0B95.png", std::ios::binary) << "x";
    writeBytes(dir.path() + "/other.jpg", 1);
    const std::vector<Listed> listed = sortedByName(listAll(dir.path() + "\\*.png"));
    EXPECT_EQ(namesOf(listed), (std::vector<std::wstring>{L"\u00E9t\u00E9.PNG", L"\u0B95.png"}));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].sizeLow, 7u);
    // Writing B.TXT replaces b.txt: one entry, the first spelling kept.
    writeBytes(dir.path() + "/b.txt", 1);
    writeBytes(dir.path() + "/B.TXT", 2);
    const std::vector<Listed> same = listAll(dir.path() + "\\b.*");
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0].name, L"b.txt");
    EXPECT_EQ(same[0].sizeLow, 2u);
}

TEST(FindFile, ReportsSizesOfFourGibibytesAndMoreInTheHighWord)
{
    const zttest::TempDir dir("zt_win32test");
    const std::string big = dir.path() + "/big.bin";
    writeBytes(big, 0);
    ASSERT_TRUE(zttest::resizeFile(big, 0x100000005ULL)); // sparse
    const std::vector<Listed> listed = sortedByName(listAll(dir.path() + "/*"));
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
    writeBytes(dir.path() + "/four.pn", 1);
    EXPECT_EQ(namesOf(sortedByName(listAll(dir.path() + "\\*.png"))),
              (std::vector<std::wstring>{L"one.png", L"three.png"}));
    EXPECT_EQ(namesOf(sortedByName(listAll(dir.path() + "\\t??.*"))), (std::vector<std::wstring>{L"two.jpg"}));
}

TEST(FindFile, FailsForAMissingDirectoryAndForNoMatch)
{
    const zttest::TempDir dir("zt_win32test");
    WIN32_FIND_DATAW data;
    EXPECT_EQ(FindFirstFileW(wide(dir.path() + "\\missing\\*.*").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindFirstFileW(wide(dir.path() + "\\*.none").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

// Null and invalid arguments are refused; Windows' own calls fault on them.
TEST(FindFile, RefusesNullArguments)
{
    ZTTEST_POSIX_ONLY("Windows' own calls are not made to take null arguments");
    const zttest::TempDir dir("zt_win32test");
    EXPECT_EQ(FindFirstFileW(wide(dir.path() + "\\missing\\*.*").c_str(), nullptr), INVALID_HANDLE_VALUE);
    WIN32_FIND_DATAW data;
    EXPECT_FALSE(FindNextFileW(INVALID_HANDLE_VALUE, &data));
}

TEST(FindFile, MarksEntriesThatAreNeitherFilesNorDirectories)
{
    ZTTEST_POSIX_ONLY("FIFOs and dangling links listed as files");
#if !defined(_WIN32)
    const zttest::TempDir dir("zt_win32test");
    ASSERT_EQ(::mkfifo((dir.path() + "/pipe").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("nowhere", (dir.path() + "/dangling").c_str()), 0);
    const std::vector<Listed> listed = listAll(dir.path() + "/*.*");
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[2].name, L"dangling");
    EXPECT_EQ(listed[2].attributes, FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(listed[3].name, L"pipe");
    EXPECT_TRUE(listed[3].attributes & FILE_ATTRIBUTE_DEVICE);
#endif
}

// A link is marked as a link beside what it leads to: a walk can then
// leave a linked directory unfollowed. Links to directories (which wine
// can show) and to files (which it cannot) apart.
TEST(FindFile, MarksDirectoryLinksBesideWhatTheyLeadTo)
{
    const zttest::TempDir dir("zt_win32test");
    writeBytes(dir.path() + "/file.bin", 6);
    makeDirectory(dir.path() + "/sub");
    ZTTEST_SYMLINK_OR_SKIP(".", dir.path() + "/loop");
    ZTTEST_SYMLINK_OR_SKIP("sub", dir.path() + "/sublink");
    const std::vector<Listed> listed = sortedByName(listAll(dir.path() + "\\*.*"));
    ASSERT_EQ(namesOf(listed), (std::vector<std::wstring>{L".", L"..", L"file.bin", L"loop", L"sub", L"sublink"}));
    constexpr DWORD kKind = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY;
    EXPECT_EQ(listed[2].attributes & kKind, 0u);
    EXPECT_EQ(listed[2].sizeLow, 6u);
    EXPECT_EQ(listed[3].attributes & kKind, kKind);
    EXPECT_EQ(listed[4].attributes & kKind, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(listed[5].attributes & kKind, kKind);
    if (!zttest::kWindows) {
        EXPECT_EQ(listed[2].attributes, FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(listed[3].attributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
        EXPECT_EQ(listed[4].attributes, FILE_ATTRIBUTE_DIRECTORY);
        EXPECT_EQ(listed[5].attributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    }
}

// Over POSIX a file link has its target's size; Windows lists the link
// itself (size 0).
TEST(FindFile, MarksFileLinksBesideWhatTheyLeadTo)
{
    const zttest::TempDir dir("zt_win32test");
    writeBytes(dir.path() + "/file.bin", 6);
    ZTTEST_SYMLINK_OR_SKIP("file.bin", dir.path() + "/filelink");
    const std::vector<Listed> listed = sortedByName(listAll(dir.path() + "\\*.*"));
    ASSERT_EQ(namesOf(listed), (std::vector<std::wstring>{L".", L"..", L"file.bin", L"filelink"}));
    EXPECT_FALSE(listed[2].attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(listed[2].sizeLow, 6u);
    EXPECT_EQ(listed[3].attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY),
              FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(listed[3].sizeLow, zttest::kWindows ? 0u : 6u);
    if (!zttest::kWindows) {
        EXPECT_EQ(listed[3].attributes, FILE_ATTRIBUTE_REPARSE_POINT);
    }
}

} // namespace
