#include "packer/format/packmethod.h"
#include "packer/pack/binarypackersave.h"
#include "packer/pack/binarysearchpacker.h"
#include "platform/win32/longpath.h"

#include "tests/packer/pack/packtestsupport.h"

#include "tests/packer/pack/recordingconsole.h"
#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/unopenablefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

using namespace packtest;

struct PackRun {
    bool result = false;
    std::string out;
    std::string err;
    Bytes pack;
};

// onOut, when set, sees each text the writer prints as it prints it.
PackRun packWithLibrary(const std::string &directory, const std::string &packPath, std::uint8_t method = ZT::Stored,
                        std::function<void(const std::string &)> onOut = nullptr)
{
    PackRun run;
    RecordingConsole console;
    console.onOut = std::move(onOut);
    {
        ZT::CZTBinaryPackerSave saver(console);
        if (saver.open(packPath))
            run.result = saver.packDirectory(directory, method);
        saver.close();
    }
    run.out = console.outText;
    run.err = console.errText;
    run.pack = readFile(packPath);
    return run;
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::string kThreeSuccesses = "Successed save FileHead !\nSuccessed save FileInfor !\n";

// Directories of none or one file: the pack byte for byte, and the
// messages in order, the per-file one naming the full path and the size.
TEST(PackWriter, SmallTreesGiveTheseBytesAndMessages)
{
    const struct {
        const char *what;
        std::string file; // "" for none
        std::string bytes;
        std::size_t packSize;
        Bytes entry;
    } rows[] = {
        {"an empty directory: head and info only", "", "", 276, {}},
        // entryOffset 276, dataOffset 428, sizeHigh 0, sizes 10, method 1, name a.txt
        {"one 10-byte file", "a.txt", "0123456789", 438, packEntry(276, 428, 0, 10, 10, 1, "a.txt")},
        {"one 5-byte file", "x.png", "PNG!!", 433, packEntry(276, 428, 0, 5, 5, 1, "x.png")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        TempDir tmp;
        const std::string dir = tmp / "sample";
        makeDir(dir);
        if (!row.file.empty())
            writeText(dir + "/" + row.file, row.bytes);
        const PackRun run = packWithLibrary(dir, tmp / "sample.pak");
        EXPECT_TRUE(run.result);
        const std::string fileMessage =
            row.file.empty() ? "" : "---Successed save " + dir + "\\" + row.file + " !---size: " +
                                        std::to_string(row.bytes.size()) + " byte---\n";
        EXPECT_EQ(run.out, "Successed Search Dir : " + dir + " \n"
                           "Successed save FileHead !\n"
                           "Successed save FileInfor !\n" +
                               fileMessage + "Successed save FileAttrib !\n");
        EXPECT_EQ(run.err, "");
        ASSERT_EQ(run.pack.size(), row.packSize);
        EXPECT_EQ(run.pack, concat({packHead(0, row.file.empty() ? 0 : 1), packInfo(1), row.entry,
                                    textBytes(row.bytes)}));
    }
}

TEST(PackWriter, WalksSubdirectoriesDepthFirstInNameOrder)
{
    TempDir tmp;
    const std::string dir = tmp / "tree";
    makeDir(dir);
    writeText(dir + "/z.txt", "zz");
    makeDir(dir + "/sub");
    writeText(dir + "/sub/x.png", "xpng");
    makeDir(dir + "/sub/deeper");
    writeText(dir + "/sub/deeper/y.bin", "");
    makeDir(dir + "/empty");
    writeText(dir + "/a.txt", "abc");

    const PackRun run = packWithLibrary(dir, tmp / "tree.pak");
    EXPECT_TRUE(run.result);
    // dirCount: empty, sub, sub\deeper. The 0-byte file's dataOffset is the next entry's.
    const std::uint32_t data = 276 + 4 * 152;
    EXPECT_EQ(run.pack, concat({packHead(3, 4), packInfo(1),
                                packEntry(276, data, 0, 3, 3, 1, "a.txt"),
                                packEntry(428, data + 3, 0, 0, 0, 1, "sub\\deeper\\y.bin"),
                                packEntry(580, data + 3, 0, 4, 4, 1, "sub\\x.png"),
                                packEntry(732, data + 7, 0, 2, 2, 1, "z.txt"),
                                textBytes("abcxpngzz")}));
    EXPECT_NE(run.out.find("---Successed save " + dir + "\\sub\\deeper\\y.bin !---size: 0 byte---\n"),
              std::string::npos);
}

TEST(PackWriter, CodedMethodsStoreTheCodedStream)
{
    struct Row {
        std::uint8_t method;
        Bytes file;
        Bytes coded;
    };
    const std::vector<Row> rows = {
        {ZT::Rle8, {0x41, 0x41, 0x42}, {0x82, 0x41, 0x01, 0x42}},
        {ZT::Rle16, {0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00}, {0x83, 0x01, 0x00, 0x01, 0x02, 0x00}},
        {ZT::Lzss, {0x41, 0x42, 0x43}, {0x07, 0x41, 0x42, 0x43}},
    };
    for (const Row &row : rows) {
        TempDir tmp;
        makeDir(tmp / "d");
        writeFile(tmp / "d/r.bin", row.file);
        const PackRun run = packWithLibrary(tmp / "d", tmp / "d.pak", row.method);
        EXPECT_TRUE(run.result);
        EXPECT_EQ(run.pack, concat({packHead(0, 1), packInfo(row.method),
                                    packEntry(276, 428, 0, static_cast<std::uint32_t>(row.coded.size()),
                                              static_cast<std::uint32_t>(row.file.size()), row.method, "r.bin"),
                                    row.coded}))
            << "method " << int(row.method);
    }
}

TEST(PackWriter, OddLengthFileOfAnRle16PackIsStoredAsItIs)
{
    TempDir tmp;
    makeDir(tmp / "d");
    writeFile(tmp / "d/odd.bin", {0x01, 0x00, 0x01, 0x00, 0x7F});
    const PackRun run = packWithLibrary(tmp / "d", tmp / "d.pak", ZT::Rle16);
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.pack, concat({packHead(0, 1), packInfo(ZT::Rle16), packEntry(276, 428, 0, 5, 5, ZT::Stored, "odd.bin"),
                                Bytes{0x01, 0x00, 0x01, 0x00, 0x7F}}));
}

TEST(PackWriter, LeavesOutFilesItCannotHoldAndKeepsThePackConsistent)
{
    TempDir tmp;
    const std::string dir = tmp / "d";
    makeDir(dir);
    writeText(dir + "/a.txt", "first");
    const std::string name127(127, 'n');
    const std::string name128(128, 'm');
    writeText(dir + "/" + name127, "fits");
    writeText(dir + "/" + name128, "too long");
    const zttest::UnopenableFile broken(dir + "/broken"); // listed, cannot be opened
    ASSERT_TRUE(broken.ok());
    writeText(dir + "/huge.bin", "");
    ASSERT_TRUE(zttest::resizeFile(dir + "/huge.bin", 0x100000000LL)); // sparse 4 GiB
#if !defined(_WIN32) // Windows has no FIFO in its file system
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0666), 0);
#endif
    writeText(dir + "/z.txt", "last");

    const PackRun run = packWithLibrary(dir, tmp / "d.pak");
    EXPECT_FALSE(run.result);
    // Only what the pack holds is in its index, with offsets as if nothing had been left out.
    const std::uint32_t data = 276 + 3 * 152;
    EXPECT_EQ(run.pack, concat({packHead(0, 3), packInfo(1),
                                packEntry(276, data, 0, 5, 5, 1, "a.txt"),
                                packEntry(428, data + 5, 0, 4, 4, 1, "n" + std::string(126, 'n')),
                                packEntry(580, data + 9, 0, 4, 4, 1, "z.txt"),
                                textBytes("firstfitslast")}));
    EXPECT_NE(run.out.find("----open file failed : " + dir + "\\broken \n"), std::string::npos);
    // The walk refuses what it can tell from the listing; the unreadable file is found loading it.
    EXPECT_EQ(run.err, "----file of 4 GiB or more, left out of the pack : " + dir + "\\huge.bin \n"
                       "----name of 128 bytes or more, left out of the pack : " + dir + "\\" + name128 + " \n"
                       + (zttest::kWindows ? "" : "----not a regular file, left out of the pack : " + dir + "\\pipe \n") +
                       "----cannot open file, left out of the pack : " + dir + "\\broken \n");
}

// Links to directories are never followed: one may lead back up the walk
// (two links to "." gave 2^60 paths), or out of the tree. Each is named on
// err, and the pack holds the rest of the tree.
TEST(PackWriter, DirectoryLinksAreNotFollowed)
{
    const struct {
        const char *what;
        std::vector<std::pair<std::string, std::string>> links; // name in the tree, what it points to
    } rows[] = {
        {"two links to the tree itself", {{"a", "."}, {"b", "."}}},
        {"a link to the parent of a subdirectory", {{"sub/up", ".."}}},
        {"a link out of the tree", {{"out", "../elsewhere"}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        TempDir tmp;
        const std::string dir = tmp / "d";
        makeDir(dir);
        makeDir(dir + "/sub");
        makeDir(tmp / "elsewhere");
        writeText(tmp / "elsewhere/far.txt", "far");
        writeText(dir + "/x.txt", "x");
        writeText(dir + "/sub/y.txt", "yy");
        std::string err;
        for (const auto &link : row.links) {
            ZTTEST_SYMLINK_OR_SKIP(link.second, dir + "/" + link.first);
            std::string windowsName = link.first;
            std::replace(windowsName.begin(), windowsName.end(), '/', '\\');
            err += "----directory link, not followed, left out of the pack : " + dir + "\\" + windowsName + " \n";
        }
        const PackRun run = packWithLibrary(dir, tmp / "d.pak");
        EXPECT_FALSE(run.result);
        EXPECT_EQ(run.err, err);
        EXPECT_EQ(run.pack, buildPack({{"sub\\y.txt", textBytes("yy")}, {"x.txt", textBytes("x")}}, 1));
    }
}

// Below a directory whose relative path leaves no room for even a one-byte
// file name in an entry, nothing is walked. Ten levels of 11-byte
// components, "dddddddddd\", give names of 110 bytes and more.
TEST(PackWriter, DirectoryTooDeepForAnyEntryNameIsNotWalked)
{
    TempDir tmp;
    const std::string dir = tmp / "d";
    makeDir(dir);
    const std::string level(10, 'd');
    std::string relative;
    for (int i = 0; i < 12; ++i) {
        relative += (relative.empty() ? "" : "/") + level;
        makeDir(dir + "/" + relative);
    }
    // Level 11 ("d..d\" x 10 + "d..d", 120 bytes) still holds a name of 122
    // bytes; level 12 (131 bytes) could hold none.
    const std::string level11 = relative.substr(0, 11 * 11 - 1);
    writeText(dir + "/" + level11 + "/f", "f");
    writeText(dir + "/" + relative + "/g", "g");
    const PackRun run = packWithLibrary(dir, tmp / "d.pak");
    EXPECT_FALSE(run.result);
    std::string name = level11 + "/f";
    std::replace(name.begin(), name.end(), '/', '\\');
    std::string tooDeep = dir + "/" + relative;
    std::replace(tooDeep.begin() + static_cast<std::ptrdiff_t>(dir.size()), tooDeep.end(), '/', '\\');
    EXPECT_EQ(run.err, "----directory too deep for entry names, left out of the pack : " + tooDeep + " \n");
    // All twelve levels were met and counted.
    EXPECT_EQ(run.pack, buildPack({{name, textBytes("f")}}, 12));
}

// A file that changes size between the walk and its load: its listed
// size would keep a prefix of it (or read past its end), so it is left out
// and named, growing or shrinking alike. The change is made when the
// writer reports its info record: after the walk, before the data pass.
TEST(PackWriter, AFileThatChangedSizeSinceTheWalkIsLeftOut)
{
    const struct {
        const char *what;
        std::string bytesAfter;
        const char *reason;
    } rows[] = {
        {"grew", "0123456789 and more", "file grew while packing"},
        {"shrank", "0123", "cannot read file whole"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        TempDir tmp;
        const std::string dir = tmp / "d";
        makeDir(dir);
        writeText(dir + "/a.txt", "0123456789");
        writeText(dir + "/b.txt", "bb");
        const std::string changed = row.bytesAfter;
        const PackRun run = packWithLibrary(dir, tmp / "d.pak", ZT::Stored, [&](const std::string &text) {
            if (text == "Successed save FileInfor !\n")
                writeText(dir + "/a.txt", changed);
        });
        EXPECT_FALSE(run.result);
        EXPECT_EQ(run.err, "----" + std::string(row.reason) + ", left out of the pack : " + dir + "\\a.txt \n");
        EXPECT_EQ(run.pack, buildPack({{"b.txt", textBytes("bb")}}));
    }
}

TEST(PackWriter, DroppingTheOnlyFileLeavesAnEmptyPack)
{
    TempDir tmp;
    makeDir(tmp / "d");
    const zttest::UnopenableFile broken(tmp / "d/broken");
    ASSERT_TRUE(broken.ok());
    const PackRun run = packWithLibrary(tmp / "d", tmp / "d.pak");
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.pack, concat({packHead(0, 0), packInfo(1)}));
}

TEST(PackWriter, DirectoryThatCannotBeSearchedGivesAnEmptyPackAndIsReported)
{
    TempDir tmp;
    const PackRun run = packWithLibrary(tmp / "missing", tmp / "m.pak");
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.pack, concat({packHead(0, 0), packInfo(1)}));
    EXPECT_EQ(run.out, kThreeSuccesses + "Successed save FileAttrib !\n");
    EXPECT_EQ(run.err, "----search dir failed : " + (tmp / "missing") + " \n");
}

TEST(PackWriter, EmptyDirectoryNameWritesNothing)
{
    TempDir tmp;
    const PackRun run = packWithLibrary("", tmp / "none.pak");
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.out, "Please Input Dir Name!\n");
    EXPECT_TRUE(run.pack.empty());
}

TEST(PackWriter, PackThatCannotBeCreatedIsReportedWithoutSuccessMessages)
{
    TempDir tmp;
    makeDir(tmp / "d");
    RecordingConsole console;
    bool opened = true;
    bool packed = true;
    {
        ZT::CZTBinaryPackerSave saver(console);
        opened = saver.open(tmp / "no/such/dir.pak");
        packed = saver.packDirectory(tmp / "d", ZT::Stored);
    }
    const std::string out = console.outText;
    const std::string err = console.errText;
    EXPECT_FALSE(opened);
    EXPECT_FALSE(packed);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "----no pack file is open, nothing packed : " + (tmp / "d") + " \n");
}

TEST(PackWriter, UnknownMethodIsRefusedBeforeAnythingIsWritten)
{
    TempDir tmp;
    makeDir(tmp / "d");
    writeText(tmp / "d/a.txt", "a");
    const PackRun run = packWithLibrary(tmp / "d", tmp / "d.pak", 9);
    EXPECT_FALSE(run.result);
    EXPECT_TRUE(run.pack.empty());
    EXPECT_EQ(run.err, "----unknown pack method : 9 \n");
}

TEST(PackWriter, AReusedWriterStartsEveryPackFromZero)
{
    TempDir tmp;
    makeDir(tmp / "one");
    writeText(tmp / "one/a.txt", "0123456789");
    makeDir(tmp / "two");
    makeDir(tmp / "two/sub");
    writeText(tmp / "two/sub/b.txt", "b");

    RecordingConsole console;
    {
        ZT::CZTBinaryPackerSave saver(console);
        ASSERT_TRUE(saver.open(tmp / "one.pak"));
        EXPECT_TRUE(saver.packDirectory(tmp / "one", ZT::Stored));
        ASSERT_TRUE(saver.open(tmp / "two.pak"));
        EXPECT_TRUE(saver.packDirectory(tmp / "two", ZT::Stored));
        // Packing again into the same open file replaces what was there.
        EXPECT_TRUE(saver.packDirectory(tmp / "two", ZT::Stored));
    }
    EXPECT_EQ(readFile(tmp / "one.pak").size(), 438u);
    EXPECT_EQ(readFile(tmp / "two.pak"),
              concat({packHead(1, 1), packInfo(1), packEntry(276, 428, 0, 1, 1, 1, "sub\\b.txt"), textBytes("b")}));
}

// Whatever order the file system lists a directory in (Windows' ignores
// case, and puts '_' after the letters), the pack takes the names in byte
// order: upper case before '_' before lower case, and a directory where its
// name falls ("a" before "a.txt").
TEST(PackWriter, MixedCaseNamesGoInByteOrderOnEverySystem)
{
    TempDir tmp;
    const std::string dir = tmp / "mixed";
    makeDir(dir);
    makeDir(dir + "/a");
    makeDir(dir + "/C");
    makeDir(dir + "/b");
    // No two names differ in case only: Windows could not hold them.
    for (const char *name : {"a.txt", "B.txt", "_x.txt", "Z.txt", "a/Q.txt", "a/q2.txt", "C/x.txt", "b/y.txt"})
        writeText(dir + "/" + name, name);
    const PackRun run = packWithLibrary(dir, tmp / "mixed.pak");
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.pack, buildPack({{"B.txt", textBytes("B.txt")},
                                   {"C\\x.txt", textBytes("C/x.txt")},
                                   {"Z.txt", textBytes("Z.txt")},
                                   {"_x.txt", textBytes("_x.txt")},
                                   {"a\\Q.txt", textBytes("a/Q.txt")},
                                   {"a\\q2.txt", textBytes("a/q2.txt")},
                                   {"a.txt", textBytes("a.txt")},
                                   {"b\\y.txt", textBytes("b/y.txt")}},
                                  3));
}

// Entry names are the file system's names in the ANSI code page. POSIX
// names are bytes, and go into the pack as they are (here UTF-8). Windows
// names are UTF-16: one the code page cannot spell is left out and named,
// never packed under the '?' or look-alike the conversion would make of it.
TEST(PackWriter, NamesOutsideTheAnsiCodePage)
{
    TempDir tmp;
    const std::string dir = tmp / "names";
    makeDir(dir);
    writeText(dir + "/plain.txt", "plain");
#if defined(_WIN32)
    if (GetACP() != 1252)
        GTEST_SKIP() << "these expectations are written for code page 1252, this system's is " << GetACP();
    namespace fs = std::filesystem;
    const fs::path wideDir(dir);
    std::ofstream(wideDir / L"caf\u00E9.txt", std::ios::binary) << "cafe";
    std::ofstream(wideDir / L"\u0B95.txt", std::ios::binary) << "tamil";
    fs::create_directory(wideDir / L"\u0B95dir");
    std::ofstream(wideDir / L"\u0B95dir" / L"inner.txt", std::ios::binary) << "inner";
    const PackRun run = packWithLibrary(dir, tmp / "names.pak");
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.err, "----name outside the ANSI code page, left out of the pack : " + dir + "\\U+0B95.txt \n"
                       "----directory name outside the ANSI code page, not walked, left out of the pack : " +
                           dir + "\\U+0B95dir \n");
    // 1252 spells U+00E9 as the byte 0xE9.
    EXPECT_EQ(run.pack, buildPack({{"caf\xE9.txt", textBytes("cafe")}, {"plain.txt", textBytes("plain")}}, 1));
#else
    writeText(dir + "/caf\xC3\xA9.txt", "cafe");
    writeText(dir + "/\xE0\xAE\x95.txt", "tamil");
    const PackRun run = packWithLibrary(dir, tmp / "names.pak");
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.pack, buildPack({{"caf\xC3\xA9.txt", textBytes("cafe")},
                                   {"plain.txt", textBytes("plain")},
                                   {"\xE0\xAE\x95.txt", textBytes("tamil")}}));
#endif
}

// A directory whose own path is longer than MAX_PATH (260) is searched and
// its files read whole: on Windows through the paths' long forms.
TEST(PackWriter, TreeBelowAPathLongerThanMaxPathIsPackedWhole)
{
    namespace fs = std::filesystem;
    TempDir tmp;
    std::string dir = tmp / "deep";
    for (int i = 0; i < 7; ++i)
        dir += "/" + std::string(40, static_cast<char>('a' + i));
    ASSERT_GT(dir.size(), 300u);
    // Made through the long forms too, or Windows would refuse to make them.
    const auto longForm = [](const std::string &path) {
        return fs::path(ZT::longPathForm(fs::path(path).wstring()));
    };
    std::error_code ec;
    fs::create_directories(longForm(dir + "/sub"), ec);
    ASSERT_FALSE(ec) << ec.message();
    std::ofstream(longForm(dir + "/one.txt"), std::ios::binary) << "first";
    std::ofstream(longForm(dir + "/sub/two.txt"), std::ios::binary) << "second";

    const PackRun run = packWithLibrary(dir, tmp / "deep.pak");
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.pack, buildPack({{"one.txt", textBytes("first")}, {"sub\\two.txt", textBytes("second")}}, 1));
    EXPECT_NE(run.out.find("---Successed save " + dir + "\\sub\\two.txt !---size: 6 byte---\n"), std::string::npos);
}

} // namespace

namespace {

// A pack begun beside its path: finished, it replaces the file there;
// closed (or destroyed) unfinished, it is gone and the path keeps what it
// held. The temporary name never takes over a file that was already there.
// So too where the path is longer than MAX_PATH (260): created, renamed,
// removed and read again there, never stopping at the plain calls' limit.
TEST(PackWriter, PackBegunBesideItsPathReplacesItOnlyWhenFinished)
{
    const Bytes earlier = textBytes("an earlier pack");
    const Bytes unrelated = textBytes("someone's own file");
    const Bytes whole = concat({packHead(0, 1), packInfo(1), packEntry(276, 428, 0, 1, 1, 1, "a.txt"), textBytes("a")});
    const struct {
        const char *ending;
        bool finish;
        bool placed;
        Bytes atPath;
    } rows[] = {{"finished", true, true, whole}, {"closed unfinished", false, false, earlier}};
    const std::string deep = "/" + std::string(120, 'm') + "/" + std::string(120, 'n');
    for (const std::string &below : {std::string(), deep}) {
        for (const auto &row : rows) {
            SCOPED_TRACE(std::string(row.ending) + (below.empty() ? "" : ", beyond MAX_PATH"));
            TempDir tmp;
            const std::string base = tmp / "" + below;
            makeDirs(base + "/d");
            if (!below.empty()) {
                ASSERT_GT(base.size() + std::string("/x.pak.~0").size(), 260u);
            }
            writeText(base + "/d/a.txt", "a");
            writeFile(base + "/x.pak", earlier);
            writeFile(base + "/x.pak.~0", unrelated);
            RecordingConsole console;
            bool placed = false;
            {
                ZT::CZTBinaryPackerSave saver(console);
                ASSERT_TRUE(saver.openReplacing(base + "/x.pak"));
                EXPECT_TRUE(saver.packDirectory(base + "/d", ZT::Stored));
                EXPECT_EQ(readFile(base + "/x.pak"), earlier) << "nothing at the path changes while packing";
                if (row.finish)
                    placed = saver.finish();
                EXPECT_FALSE(saver.writeFailed());
            }
            EXPECT_EQ(placed, row.placed);
            EXPECT_EQ(console.errText, "");
            const std::vector<std::pair<std::string, Bytes>> files = {
                {"d/a.txt", textBytes("a")}, {"x.pak", row.atPath}, {"x.pak.~0", unrelated}};
            EXPECT_EQ(listTree(base), files);

            ZT::CZTBinarySearchPacker reader(console);
            EXPECT_EQ(reader.open(base + "/x.pak"), row.placed);
            if (row.placed) {
                ZT::CAutoMemManager<char, ZT::CSimpleAlloc> bytes;
                EXPECT_TRUE(reader.readInto("a.txt", bytes));
                EXPECT_EQ(std::string(bytes.data(), bytes.size()), "a");
            }
        }
    }
}

} // namespace
