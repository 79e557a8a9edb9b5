/*
 * Exercises the calls that query, open, identify, move and delete files, on files in a temporary
 * directory made anew in each test that needs one. The fixtures are made by other means (the C++
 * library, the test helpers, plain POSIX calls), so the calls are judged against files they did
 * not make. Attributes are compared through kKind where Windows may add bits of its own, and
 * exactly where only the layer over POSIX runs. Identity checks open a name with informationOf and
 * compare two results with sameIdentity. Failed calls are checked by their return value alone, not
 * by an error code.
 */
#include "platform/win32/fileapi.h"

#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

// The same tests run against the layer over POSIX and against Windows'
// own calls; what only one of them promises says so.
namespace {

namespace fs = std::filesystem;

// Opens path for its attributes only, reads the record and closes the handle again, so no handle
// outlives the call. The default flag is what Windows requires for opening a directory; a caller
// that passes flags replaces it rather than adding to it. After a failed open the record comes
// back all zero.
BY_HANDLE_FILE_INFORMATION informationOf(const std::string &path, DWORD flags = FILE_FLAG_BACKUP_SEMANTICS)
{
    BY_HANDLE_FILE_INFORMATION info{};
    HANDLE file = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, flags, nullptr);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the early return below keeps the bad handle away from the calls that follow.
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
    if (file == INVALID_HANDLE_VALUE)
        return info;
    EXPECT_TRUE(GetFileInformationByHandle(file, &info));
    EXPECT_TRUE(CloseHandle(file));
    return info;
}

// The file index is one 64-bit number in two halves and is unique only within its volume, so the
// serial number and both halves have to agree. Two zeroed records from failed opens also compare
// equal; informationOf has reported those by then.
bool sameIdentity(const BY_HANDLE_FILE_INFORMATION &a, const BY_HANDLE_FILE_INFORMATION &b)
{
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

bool makeHardLink(const std::string &existing, const std::string &link)
{
#if defined(_WIN32)
    // The two systems take the names in opposite order: the new link comes first here, the
    // existing file first in link().
    return CreateHardLinkA(link.c_str(), existing.c_str(), nullptr) != 0;
#else
    return ::link(existing.c_str(), link.c_str()) == 0;
#endif
}

// What tells a file from a directory; the rest (archive, normal) is the
// file system's choice on Windows.
constexpr DWORD kKind = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;

TEST(FileApi, AttributesTellFilesFromDirectories)
{
    const zttest::TempDir dir("zt_win32test");
    dir.write("file.txt", "abc");
    ASSERT_TRUE(fs::create_directory(dir / "sub"));
    EXPECT_EQ(GetFileAttributesA((dir.path() + "\\file.txt").c_str()) & kKind, 0u);
    EXPECT_EQ(GetFileAttributesA((dir.path() + "\\sub").c_str()) & kKind, FILE_ATTRIBUTE_DIRECTORY);
    // The error value has every bit set, so it is compared whole: masked with kKind it would look
    // like a directory, a link and a device at once.
    EXPECT_EQ(GetFileAttributesA((dir.path() + "\\missing").c_str()), INVALID_FILE_ATTRIBUTES);
    // Here a directory on the way is missing, not just the last name; the answer must be the same.
    EXPECT_EQ(GetFileAttributesA((dir.path() + "\\missing\\deeper").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(FileApi, AttributesTellWhatAnEntryIsWithoutFollowingALink)
{
    // Leaving the test at run time does not spare the compiler its body, so the POSIX calls below
    // also need the #if.
    ZTTEST_POSIX_ONLY("FIFOs, and links as a user makes them");
#if !defined(_WIN32)
    const zttest::TempDir dir("zt_win32test");
    dir.write("file.txt", "abc");
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0777), 0);
    ASSERT_EQ(::symlink("sub", (dir / "dirlink").c_str()), 0);
    ASSERT_EQ(::symlink("file.txt", (dir / "filelink").c_str()), 0);
    // No entry called "nowhere" is ever made, so this link has no target to take attributes from.
    ASSERT_EQ(::symlink("nowhere", (dir / "dangling").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);
    // Compared without kKind. FILE_ATTRIBUTE_NORMAL stands only where no other bit is set, which
    // is why a link to a file has the reparse-point bit alone, while a link to a directory has two
    // bits.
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
    // A null path must give the error value too, not a crash.
    EXPECT_EQ(GetFileAttributesA(nullptr), INVALID_FILE_ATTRIBUTES);
#endif
}

// Links carry the reparse-point bit, a directory link the directory bit
// too; the attributes are the link's, not its target's. Links to
// directories (which wine can show) and to files (which it cannot) apart.
TEST(FileApi, DirectoryLinksCarryTheReparsePointBit)
{
    const zttest::TempDir dir("zt_win32test");
    ASSERT_TRUE(fs::create_directory(dir / "sub"));
    dir.write("sub/inner.txt", "abc");
    // The target is relative to the directory holding the link, not to the process's current
    // directory; the second link names the same directory by its full path.
    ZTTEST_SYMLINK_OR_SKIP("sub", dir / "dirlink");
    ZTTEST_SYMLINK_OR_SKIP(dir.path() + "/sub", dir / "absolute");
    for (const char *name : {"dirlink", "absolute"}) {
        EXPECT_EQ(GetFileAttributesA((dir.path() + "\\" + name).c_str()) & kKind,
                  FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)
            << name;
        // What is below the link is its target's.
        EXPECT_EQ(GetFileAttributesA((dir.path() + "\\" + name + "\\inner.txt").c_str()) & kKind, 0u) << name;
    }
    // Being linked to must not mark the directory itself.
    EXPECT_EQ(GetFileAttributesA((dir.path() + "\\sub").c_str()) & kKind, FILE_ATTRIBUTE_DIRECTORY);
}

TEST(FileApi, FileLinksCarryTheReparsePointBit)
{
    const zttest::TempDir dir("zt_win32test");
    dir.write("file.txt", "abc");
    ZTTEST_SYMLINK_OR_SKIP("file.txt", dir / "filelink");
    // A missing target is no error here, because the attributes asked for are those of the link.
    ZTTEST_SYMLINK_OR_SKIP("nowhere", dir / "dangling");
    EXPECT_EQ(GetFileAttributesA((dir.path() + "\\filelink").c_str()) & kKind, FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(GetFileAttributesA((dir.path() + "\\dangling").c_str()) & kKind, FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(GetFileAttributesA((dir.path() + "\\file.txt").c_str()) & kKind, 0u);
}

TEST(FileApi, FileIndexIdentifiesAFileUnderEveryName)
{
    const zttest::TempDir dir("zt_win32test");
    dir.write("a.txt", "same");
    // The same bytes as a.txt, so that equal content or size cannot pass for equal identity.
    dir.write("b.txt", "same");
    ASSERT_TRUE(fs::create_directory(dir / "sub"));
    ASSERT_TRUE(makeHardLink(dir / "a.txt", dir / "hard.txt"));

    const BY_HANDLE_FILE_INFORMATION a = informationOf(dir.path() + "\\a.txt");
    EXPECT_TRUE(sameIdentity(a, informationOf(dir / "hard.txt")));
    // Detours in the spelling, through "." here and through "sub\.." next, must not change the
    // identity.
    EXPECT_TRUE(sameIdentity(a, informationOf(dir / "./a.txt")));
    EXPECT_TRUE(sameIdentity(a, informationOf(dir.path() + "\\sub\\..\\a.txt")));
    EXPECT_FALSE(sameIdentity(a, informationOf(dir / "b.txt")));
    // The two links are the names a.txt and hard.txt; the size is the four bytes of "same".
    EXPECT_EQ(a.nNumberOfLinks, 2u);
    EXPECT_EQ(a.nFileSizeLow, 4u);
    EXPECT_EQ(a.nFileSizeHigh, 0u);
    EXPECT_EQ(a.dwFileAttributes & kKind, 0u);
    if (!zttest::kWindows) {
        EXPECT_EQ(a.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    }
    // Windows names ignore case: another spelling is the same file.
    if (zttest::kWindows) {
        EXPECT_TRUE(sameIdentity(a, informationOf(dir / "A.TXT")));
    }
}

TEST(FileApi, FileIndexTellsALinkFromItsTarget)
{
    const zttest::TempDir dir("zt_win32test");
    dir.write("a.txt", "same");
    ZTTEST_SYMLINK_OR_SKIP("a.txt", dir / "soft.txt");
    const BY_HANDLE_FILE_INFORMATION a = informationOf(dir.path() + "\\a.txt");
    // Opening follows the link by default, so both names give the target's identity.
    EXPECT_TRUE(sameIdentity(a, informationOf(dir / "soft.txt")));
    // Opening the link itself names the link, not its target.
    EXPECT_FALSE(sameIdentity(a, informationOf(dir / "soft.txt", FILE_FLAG_OPEN_REPARSE_POINT)));
}

TEST(FileApi, OpeningForInformationOpensDirectoriesAndOnlyWhatExists)
{
    const zttest::TempDir dir("zt_win32test");
    ASSERT_TRUE(fs::create_directory(dir / "sub"));
    const DWORD attributes = informationOf(dir / "sub").dwFileAttributes;
    EXPECT_EQ(attributes & kKind, FILE_ATTRIBUTE_DIRECTORY);
    if (!zttest::kWindows) {
        EXPECT_EQ(attributes, FILE_ATTRIBUTE_DIRECTORY);
    }
    // The share mode and flags are zero here: a missing file fails whatever they are.
    EXPECT_EQ(CreateFileA((dir / "missing").c_str(), FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    BY_HANDLE_FILE_INFORMATION info{};
    // The value a failed open returns can be passed on and is refused, not taken for a file.
    EXPECT_FALSE(GetFileInformationByHandle(INVALID_HANDLE_VALUE, &info));
}

TEST(FileApi, OpeningForInformationNeverBlocksAndCreatesNothing)
{
    ZTTEST_POSIX_ONLY("FIFOs; only the layer over POSIX refuses to create, and to close the process's own handle");
#if !defined(_WIN32)
    const zttest::TempDir dir("zt_win32test");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);
    // A plain open of a FIFO for reading waits until a writer comes. None ever does here, so a
    // blocking open would hang the test instead of failing it.
    EXPECT_EQ(informationOf(dir / "pipe").dwFileAttributes, FILE_ATTRIBUTE_DEVICE);
    // Only opening what exists is on offer here.
    EXPECT_EQ(CreateFileA((dir / "new").c_str(), FILE_READ_ATTRIBUTES, 0, nullptr, 1, 0, nullptr),
              INVALID_HANDLE_VALUE);
    // On Windows this same value also stands for the current process, so the refusal is expected
    // over POSIX only.
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
#endif
}

TEST(FileApi, MoveReplacesOnlyWhenAskedAndDeleteRemoves)
{
    const zttest::TempDir dir("zt_win32test");
    dir.write("new.tmp", "new");
    dir.write("target", "old");
    // A second name for the old file, to show later whether the move swapped the directory entry
    // or wrote over the old file's bytes.
    ASSERT_TRUE(makeHardLink(dir / "target", dir / "elsewhere"));

    // Without the replace flag an existing target makes the move fail and keeps its content. The
    // source must survive as well, since the next move uses it.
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
    // The name went with the first delete, so a second one has nothing to remove and must report
    // failure.
    EXPECT_FALSE(DeleteFileA((dir / "target").c_str()));
}

// Turns each byte into one wide character. The step through unsigned char matters where char is
// signed: byte 0xC3 has to become 0x00C3, not a sign-extended value.
std::wstring widened(const std::string &path)
{
    std::wstring wide;
    for (const char c : path)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

// The wide twins look at, identify, replace and remove the same files as
// the ANSI calls.
TEST(FileApi, WideCallsReachTheFilesOfTheirAnsiTwins)
{
    const zttest::TempDir dir("zt_win32test");
    dir.write("new.tmp", "new");
    dir.write("target", "old");
    ASSERT_TRUE(fs::create_directory(dir / "sub"));
    const std::wstring base = widened(dir.path() + "\\");

    EXPECT_EQ(GetFileAttributesW((base + L"sub").c_str()) & kKind, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW((base + L"target").c_str()) & kKind, 0u);
    EXPECT_EQ(GetFileAttributesW((base + L"missing").c_str()), INVALID_FILE_ATTRIBUTES);

    HANDLE file = CreateFileW((base + L"target").c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    BY_HANDLE_FILE_INFORMATION info{};
    EXPECT_TRUE(GetFileInformationByHandle(file, &info));
    EXPECT_TRUE(CloseHandle(file));
    // One record comes from the wide open and one from the ANSI open, so this ties the two
    // families to the same file.
    EXPECT_TRUE(sameIdentity(info, informationOf(dir / "target")));
    EXPECT_EQ(CreateFileW((base + L"missing").c_str(), FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);

    // From here the wide calls go through the same sequence as the ANSI ones: a refused move, a
    // replacing move, a delete, and a delete of what is gone.
    EXPECT_FALSE(MoveFileExW((base + L"new.tmp").c_str(), (base + L"target").c_str(), 0));
    EXPECT_EQ(zttest::readFile(dir / "target"), "old");
    EXPECT_TRUE(MoveFileExW((base + L"new.tmp").c_str(), (base + L"target").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(zttest::readFile(dir / "target"), "new");
    EXPECT_EQ(GetFileAttributesA((dir / "new.tmp").c_str()), INVALID_FILE_ATTRIBUTES);

    EXPECT_TRUE(DeleteFileW((base + L"target").c_str()));
    EXPECT_EQ(GetFileAttributesA((dir / "target").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(DeleteFileW((base + L"target").c_str()));
}

// Over POSIX a WCHAR is a byte of the name; one above 0xFF names nothing,
// and nothing is made, moved or removed under it.
TEST(FileApi, WideUnitsThatAreNoByteNameNothing)
{
    ZTTEST_POSIX_ONLY("Windows names are UTF-16");
    const zttest::TempDir dir("zt_win32test");
    dir.write("a.txt", "a");
    const std::wstring base = widened(dir.path() + "/");
    // The low byte of 0x4E2D is 0x2D, a hyphen: cutting the unit down to a byte would name a file
    // "-" instead of nothing.
    const std::wstring unnamed = base + static_cast<wchar_t>(0x4E2D);
    EXPECT_EQ(GetFileAttributesW(unnamed.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(CreateFileW(unnamed.c_str(), FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_FALSE(MoveFileExW((base + L"a.txt").c_str(), unnamed.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(DeleteFileW(unnamed.c_str()));
    // The refused move must leave its source in place, content included.
    EXPECT_EQ(zttest::readFile(dir / "a.txt"), "a");
}

} // namespace
