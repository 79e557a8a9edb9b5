// extractAll: every entry written below the prefix, whole or not at all,
// and every entry it does not write named on the console's err.

#include "packer/format/packmethod.h"
#include "packer/pack/binarysearchpacker.h"

#include "tests/packer/pack/ignorecase.h"
#include "tests/packer/pack/packtestsupport.h"
#include "tests/packer/pack/recordingconsole.h"
#include "tests/support/zttest/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace {

using namespace packtest;

TEST(PackReaderHostile, ExtractAllRefusesNamesThatLeaveThePrefix)
{
    TempDir tmp;
    const std::vector<std::string> hostile = {"..\\x", "\\abs", "/abs", "C:\\x", "c:x", "a/../../x",
                                              "sub\\..\\..\\x", "..", ""};
    std::vector<StoredFile> files;
    for (const std::string &name : hostile)
        files.push_back({name, textBytes("evil")});
    files.push_back({"ok.txt", textBytes("fine")});
    files.push_back({"sub\\deep\\deeper\\f.txt", textBytes("deep")});
    files.push_back({"x..y\\..z", textBytes("dots")});
    writeFile(tmp / "h.pak", buildPack(files));
    makeDir(tmp / "out");

    RecordingConsole console;
    ZT::CZTBinarySearchPacker reader(console);
    ASSERT_TRUE(reader.open(tmp / "h.pak"));
    reader.extractAll(tmp / "out" + "\\");
    const std::string err = console.errText;
    EXPECT_EQ(reader.failedEntries(), hostile.size());

    // In key order, each refused name on its own line.
    EXPECT_EQ(err, "*****refused, would leave the output directory :\n"
                   "*****refused, would leave the output directory :..\n"
                   "*****refused, would leave the output directory :..\\x\n"
                   "*****refused, would leave the output directory :/abs\n"
                   "*****refused, would leave the output directory :C:\\x\n"
                   "*****refused, would leave the output directory :\\abs\n"
                   "*****refused, would leave the output directory :a/../../x\n"
                   "*****refused, would leave the output directory :c:x\n"
                   "*****refused, would leave the output directory :sub\\..\\..\\x\n");
    const auto tree = listTree(tmp.path());
    const std::vector<std::pair<std::string, Bytes>> expected = {
        {"h.pak", readFile(tmp / "h.pak")},
        {"out/ok.txt", textBytes("fine")},
        {"out/sub/deep/deeper/f.txt", textBytes("deep")},
        {"out/x..y/..z", textBytes("dots")},
    };
    EXPECT_EQ(tree, expected);
}

// Links someone left in the output directory, to directories and to a file
// outside it: extracting through them would write outside the prefix. Links
// to directories (which wine can show) and to files (which it cannot) apart.
TEST(PackReaderHostile, ExtractAllDoesNotFollowLinksInTheOutput)
{
    TempDir tmp;
    makeDir(tmp / "outside");
    writeFile(tmp / "outside/victim", textBytes("keep me"));
    makeDir(tmp / "out");
    makeDir(tmp / "out/real");
    ZTTEST_SYMLINK_OR_SKIP("../outside", tmp / "out/exc");
    ZTTEST_SYMLINK_OR_SKIP("../../outside", tmp / "out/real/deeper");
    writeFile(tmp / "l.pak", buildPack({{"exc\\b.png", textBytes("evil")},
                                        {"exc\\victim", textBytes("evil")},
                                        {"real\\deeper\\c.png", textBytes("evil")},
                                        {"real\\ok.png", textBytes("fine")}}));

    RecordingConsole console;
    ZT::CZTBinarySearchPacker reader(console);
    ASSERT_TRUE(reader.open(tmp / "l.pak"));
    reader.extractAll(tmp / "out" + "\\");
    EXPECT_EQ(console.errText, "*****refused, would leave the output directory :exc\\b.png\n"
                               "*****refused, would leave the output directory :exc\\victim\n"
                               "*****refused, would leave the output directory :real\\deeper\\c.png\n");
    EXPECT_EQ(reader.failedEntries(), 3u);
    const std::vector<std::pair<std::string, Bytes>> outside = {{"victim", textBytes("keep me")}};
    EXPECT_EQ(listTree(tmp / "outside"), outside);
    EXPECT_EQ(readFile(tmp / "out/real/ok.png"), textBytes("fine"));
}

TEST(PackReaderHostile, ExtractAllDoesNotFollowFileLinksInTheOutput)
{
    TempDir tmp;
    makeDir(tmp / "outside");
    writeFile(tmp / "outside/victim", textBytes("keep me"));
    makeDir(tmp / "out");
    ZTTEST_SYMLINK_OR_SKIP("../outside/victim", tmp / "out/a.txt");
    writeFile(tmp / "l.pak", buildPack({{"a.txt", textBytes("evil")}, {"ok.png", textBytes("fine")}}));

    RecordingConsole console;
    ZT::CZTBinarySearchPacker reader(console);
    ASSERT_TRUE(reader.open(tmp / "l.pak"));
    reader.extractAll(tmp / "out" + "\\");
    EXPECT_EQ(console.errText, "*****refused, would leave the output directory :a.txt\n");
    EXPECT_EQ(reader.failedEntries(), 1u);
    EXPECT_EQ(readFile(tmp / "outside/victim"), textBytes("keep me"));
    EXPECT_EQ(readFile(tmp / "out/ok.png"), textBytes("fine"));
}

TEST(PackReaderHostile, ExtractAllSkipsDamagedEntriesAndWritesTheRest)
{
    TempDir tmp;
    Bytes pack = buildPack({{"a.txt", textBytes("alpha")}, {"b.txt", textBytes("bravo")}});
    pack[276 + 20] = 7; // a.txt: unknown method
    writeFile(tmp / "d.pak", pack);
    makeDir(tmp / "out");
    RecordingConsole console;
    ZT::CZTBinarySearchPacker reader(console);
    ASSERT_TRUE(reader.open(tmp / "d.pak"));
    reader.extractAll(tmp / "out" + "/");
    EXPECT_EQ(console.errText, "*****damaged entry, not read :a.txt\n");
    EXPECT_EQ(reader.failedEntries(), 1u);
    EXPECT_FALSE(exists(tmp / "out/a.txt"));
    EXPECT_EQ(readFile(tmp / "out/b.txt"), textBytes("bravo"));
}

TEST(PackReaderPaths, ExtractsBeyondTwoHundredFiftyFiveBytes)
{
    TempDir tmp;
    const std::string longDir = std::string(200, 'p');
    const std::string name = "sub\\" + std::string(90, 'q') + "\\" + std::string(20, 'r') + ".png";
    writeFile(tmp / "long.pak", buildPack({{name, textBytes("long way down")}}));
    makeDir(tmp / longDir);
    const std::string prefix = (tmp / longDir) + "\\";
    ASSERT_GT(prefix.size() + name.size(), 255u);

    RecordingConsole console;
    ZT::CZTBinarySearchPacker reader(console);
    ASSERT_TRUE(reader.open(tmp / "long.pak"));
    reader.extractAll(prefix);
    const std::string written = tmp / longDir + "/sub/" + std::string(90, 'q') + "/" + std::string(20, 'r') + ".png";
    // Past MAX_PATH (260) too, where Windows takes such paths only in their
    // long form: every directory and file is made through it.
    ASSERT_GT(prefix.size() + name.size(), 260u);
    EXPECT_EQ(console.errText, "");
    EXPECT_EQ(reader.failedEntries(), 0u);
    EXPECT_EQ(readFile(written), textBytes("long way down"));
    EXPECT_EQ(listTree(tmp / longDir).size(), 1u) << "no temporary file left";
}

// Entries that cannot be written where their names say: each is named on
// err and counted, the others are written whole, and no temporary file is
// left behind.
TEST(ExtractAll, EntriesThatCannotBeWrittenAreNamed)
{
    const struct {
        const char *what;
        std::vector<StoredFile> files;
        bool outputIsAFile;
        std::string err;
        std::vector<std::pair<std::string, Bytes>> written; // below out/
    } rows[] = {
        {"a file entry before an entry below it",
         {{"a", textBytes("file")}, {"a\\b", textBytes("below")}, {"c", textBytes("after")}},
         false,
         "*****cannot write entry :a\\b\n",
         {{"a", textBytes("file")}, {"c", textBytes("after")}}},
        {"a file where the output directory should be",
         {{"sub\\y.txt", textBytes("y")}, {"x.txt", textBytes("x")}},
         true,
         "*****cannot write entry :sub\\y.txt\n*****cannot write entry :x.txt\n",
         {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        TempDir tmp;
        writeFile(tmp / "w.pak", buildPack(row.files));
        if (row.outputIsAFile)
            writeText(tmp / "out", "not a directory");
        else
            makeDir(tmp / "out");
        RecordingConsole console;
        ZT::CZTBinarySearchPacker reader(console);
        ASSERT_TRUE(reader.open(tmp / "w.pak"));
        reader.extractAll(tmp / "out" + "\\");
        EXPECT_EQ(console.errText, row.err);
        EXPECT_EQ(console.outText, "");
        EXPECT_EQ(reader.failedEntries(), static_cast<std::uint32_t>(std::count(row.err.begin(), row.err.end(), '\n')));
        EXPECT_EQ(listTree(tmp / "out"), row.written);
        if (row.outputIsAFile) {
            EXPECT_EQ(readFile(tmp / "out"), textBytes("not a directory"));
        }
    }
}

// What already stands at an entry's name: a regular file is replaced, and
// a hard link to a file elsewhere leaves that file as it was; a directory
// or a FIFO is refused and left alone (writing into a FIFO would block).
// Windows file systems hold no FIFOs.
TEST(ExtractAll, ExistingNamesAreReplacedNeverWrittenInto)
{
    TempDir tmp;
    makeDir(tmp / "outside");
    writeText(tmp / "outside/victim", "keep me");
    makeDir(tmp / "out");
    std::filesystem::create_hard_link(tmp / "outside/victim", tmp / "out/linked.txt");
    ASSERT_EQ(hardLinkCount(tmp / "outside/victim"), 2u);
    writeText(tmp / "out/plain.txt", "old bytes, longer than the new");
    makeDir(tmp / "out/dir.txt");
    writeText(tmp / "out/dir.txt/inner", "inner");
    std::vector<StoredFile> entries = {
        {"dir.txt", textBytes("new")}, {"linked.txt", textBytes("new")}, {"plain.txt", textBytes("new")}};
    std::string refused = "*****refused, not a regular file :dir.txt\n";
#if !defined(_WIN32)
    ASSERT_EQ(::mkfifo((tmp / "out/pipe.txt").c_str(), 0666), 0);
    entries.push_back({"pipe.txt", textBytes("new")});
    refused += "*****refused, not a regular file :pipe.txt\n";
#endif
    writeFile(tmp / "e.pak", buildPack(entries));

    RecordingConsole console;
    ZT::CZTBinarySearchPacker reader(console);
    ASSERT_TRUE(reader.open(tmp / "e.pak"));
    reader.extractAll(tmp / "out" + "\\");
    EXPECT_EQ(console.errText, refused);
    EXPECT_EQ(reader.failedEntries(), static_cast<std::uint32_t>(std::count(refused.begin(), refused.end(), '\n')));
    EXPECT_EQ(readFile(tmp / "outside/victim"), textBytes("keep me"));
    EXPECT_EQ(readFile(tmp / "out/linked.txt"), textBytes("new"));
    EXPECT_EQ(readFile(tmp / "out/plain.txt"), textBytes("new"));
    EXPECT_EQ(hardLinkCount(tmp / "out/linked.txt"), 1u);
    EXPECT_EQ(hardLinkCount(tmp / "outside/victim"), 1u);
#if !defined(_WIN32)
    struct stat st {
    };
    ASSERT_EQ(::lstat((tmp / "out/pipe.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
#endif
    EXPECT_EQ(readFile(tmp / "out/dir.txt/inner"), textBytes("inner"));
}

// Where the file system takes two names for one file (letter case where
// case is ignored, and '/' for '\\' everywhere), the later entry is not
// written over the earlier one's file: it is refused by name, the others
// are written, and the first entry's bytes stay. Case is ignored here
// through the file layer's seam, as Windows' file systems ignore it.
TEST(ExtractAll, EntriesNamingAFileWrittenEarlierAreRefused)
{
    const struct {
        const char *what;
        std::vector<StoredFile> files;
        std::string err;
        std::vector<std::pair<std::string, Bytes>> written; // below out/
    } rows[] = {
        {"names differing in case only",
         {{"A.txt", textBytes("first")}, {"a.txt", textBytes("second")}, {"b.txt", textBytes("other")}},
         "*****refused, case-only collision with an earlier entry :a.txt\n",
         {{"A.txt", textBytes("first")}, {"b.txt", textBytes("other")}}},
        {"three spellings, the directory's case too",
         {{"Sub\\X.txt", textBytes("one")}, {"sub\\X.txt", textBytes("two")}, {"sub\\x.TXT", textBytes("three")}},
         "*****refused, case-only collision with an earlier entry :sub\\X.txt\n"
         "*****refused, case-only collision with an earlier entry :sub\\x.TXT\n",
         {{"Sub/X.txt", textBytes("one")}}},
        {"one directory in two cases, different files",
         {{"Sub\\x.txt", textBytes("x")}, {"sub\\y.txt", textBytes("y")}},
         "",
         {{"Sub/x.txt", textBytes("x")}, {"Sub/y.txt", textBytes("y")}}},
        {"names differing in their separators only",
         {{"sub/x.txt", textBytes("slash")}, {"sub\\x.txt", textBytes("backslash")}},
         "*****refused, the same file as an earlier entry :sub\\x.txt\n",
         {{"sub/x.txt", textBytes("slash")}}},
    };
    const CaseInsensitiveNames ignoringCase;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        TempDir tmp;
        writeFile(tmp / "c.pak", buildPack(row.files));
        makeDir(tmp / "out");
        RecordingConsole console;
        ZT::CZTBinarySearchPacker reader(console);
        ASSERT_TRUE(reader.open(tmp / "c.pak"));
        reader.extractAll(tmp / "out" + "\\");
        EXPECT_EQ(console.errText, row.err);
        EXPECT_EQ(console.outText, "");
        EXPECT_EQ(reader.failedEntries(), static_cast<std::uint32_t>(std::count(row.err.begin(), row.err.end(), '\n')));
        EXPECT_EQ(listTree(tmp / "out"), row.written);
    }
}

// Names are told apart by the file system, not by their spelling: where
// case counts, A.txt and a.txt are two files and both are written.
TEST(ExtractAll, NamesDifferingInCaseAreTwoFilesWhereCaseCounts)
{
    TempDir tmp;
    makeDir(tmp / "out");
    if (ignoresCase(tmp / "out"))
        GTEST_SKIP() << "this file system ignores case";
    writeFile(tmp / "c.pak", buildPack({{"A.txt", textBytes("first")}, {"a.txt", textBytes("second")}}));
    RecordingConsole console;
    ZT::CZTBinarySearchPacker reader(console);
    ASSERT_TRUE(reader.open(tmp / "c.pak"));
    reader.extractAll(tmp / "out" + "\\");
    EXPECT_EQ(console.errText, "");
    EXPECT_EQ(reader.failedEntries(), 0u);
    const std::vector<std::pair<std::string, Bytes>> both = {{"A.txt", textBytes("first")},
                                                             {"a.txt", textBytes("second")}};
    EXPECT_EQ(listTree(tmp / "out"), both);
}

} // namespace
