/*
 * Runs the packer program as a user would and checks its exit status, both output streams and the
 * files it leaves. Each test starts from a fresh directory holding the same small tree; most start
 * the built program there, while the full disk and letter case tests can also run it inside the
 * test process. Packs come either from the program itself or from buildPack when a test needs
 * entries that packing this tree would not give. Tests of the search option share one fixed output
 * file and are skipped where its drive does not exist.
 */
#include "tests/packer/pack/fulldisk.h"
#include "tests/packer/pack/ignorecase.h"
#include "tests/packer/pack/packtestsupport.h"
#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/unopenablefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace packtest;

const std::string kUsageTail = " - Vem Resource File Packer\n"
                               "Version: 1.0.0\n"
                               "\n"
                               "Syntax: %s  [OPTIONS] <Dir> <file> . . .\n"
                               "\t-p             Pack all files in dir to file.\n"
                               "\t-s <name>      Search the file in packer from input filename.\n"
                               "\t-h             exp: -p d:\\sample d:\\sample.pak.\n"
                               "\t               exp: -s d:\\sample.pak \\exc\\sample.png.\n"
                               "***************************************************\n";

std::string usage(const std::string &programName)
{
    std::string text = "Name: VemPacker" + kUsageTail;
    // The usage text names the program in its syntax line; the two characters of the placeholder
    // give way to that name.
    text.replace(text.find("%s"), 2, programName);
    return text;
}

// The pack of the tree "sample" below, method Stored.
Bytes samplePack()
{
    // One directory (exc) and three files. The index takes 3 * 152 = 456 bytes after the first
    // 276, so data starts at 732; a.png has 11 bytes, so b.png starts at 743, and after its 6
    // bytes x.png starts at 749. The pack ends at 754.
    Bytes expected = packHead(1, 3);
    for (const Bytes &part :
         {packInfo(1), packEntry(276, 732, 0, 11, 11, 1, "exc\\a.png"), packEntry(428, 743, 0, 6, 6, 1, "exc\\b.png"),
          packEntry(580, 749, 0, 5, 5, 1, "x.png"), textBytes("first imagesecondPNG!!")})
        expected.insert(expected.end(), part.begin(), part.end());
    return expected;
}

const std::string kParameterError = "\t  optional parameters error !\n";

// A working directory with the tree "sample": x.png (5 bytes) and exc\a.png, exc\b.png.
class VemPackerWin : public testing::Test {
protected:
    void SetUp() override
    {
        // The directories come first because writeText does not create them.
        makeDir(tmp / "sample");
        writeText(tmp / "sample/x.png", "PNG!!");
        makeDir(tmp / "sample/exc");
        writeText(tmp / "sample/exc/a.png", "first image");
        writeText(tmp / "sample/exc/b.png", "second");
    }
    RunResult run(const std::vector<std::string> &args) { return runPacker(args, tmp.path()); }
    // Each test has a fixture object of its own, so files made under this directory do not carry
    // over from one test to another.
    TempDir tmp;
};

TEST_F(VemPackerWin, PacksADirectory)
{
    const RunResult r = run({"-p", "sample", "sample.pak"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, zttest::consoleText("Successed Search Dir : sample \n"
                     "Successed save FileHead !\n"
                     "Successed save FileInfor !\n"
                     "---Successed save sample\\exc\\a.png !---size: 11 byte---\n"
                     "---Successed save sample\\exc\\b.png !---size: 6 byte---\n"
                     "---Successed save sample\\x.png !---size: 5 byte---\n"
                     "Successed save FileAttrib !\n"));
    // The whole file is compared, so the zero padding and the order of entries are checked as well
    // as the data.
    EXPECT_EQ(readFile(tmp / "sample.pak"), samplePack());
}

TEST_F(VemPackerWin, MissingValueIsAParameterErrorAndCreatesNothing)
{
    // In the last row the "-u" ends the values of "-p", which is left with one instead of two; the
    // run fails as a whole and "-u" is not carried out either.
    const std::vector<std::vector<std::string>> rows = {
        {"-p", "sample"}, {"-p"}, {"-s", "sample.pak"}, {"-s"}, {"-p", "sample", "-u", "x.pak"}};
    for (const auto &args : rows) {
        const RunResult r = run(args);
        EXPECT_EQ(r.status, 255) << args[0] << " " << args.size();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, zttest::consoleText(kParameterError));
        // Only the three files of the sample tree may be there, so even an empty pack or output
        // file would be noticed.
        EXPECT_EQ(listTree(tmp.path()).size(), 3u) << "nothing created";
        EXPECT_FALSE(exists(tmp / "d:"));
    }
}

TEST_F(VemPackerWin, UsageText)
{
    // "-h" wins over the "-p" after it: the usage is printed and no pack is written.
    const RunResult help = run({"-h", "-p", "sample", "sample.pak"});
    EXPECT_EQ(help.status, 1);
    EXPECT_EQ(help.out, zttest::consoleText(usage(VEMPACKERWIN_PATH)));
    EXPECT_EQ(help.err, "");
    EXPECT_FALSE(exists(tmp / "sample.pak"));

    // No arguments, a plain value without an option, and a digit after the dash all end in the
    // usage text. Here it carries a fixed program name, whereas "-h" prints the path the program
    // was started with.
    for (const std::vector<std::string> &args : {std::vector<std::string>{}, {"sample"}, {"-5", "sample"}}) {
        const RunResult none = run(args);
        EXPECT_EQ(none.status, 1);
        EXPECT_EQ(none.out, zttest::consoleText(usage("TovaPacker.exe")));
    }
}

TEST_F(VemPackerWin, UnknownOptionDoesNothing)
{
    // Unlike "-5" above, a letter that is no known option is passed over in silence and the run
    // counts as a success.
    const RunResult r = run({"-x"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(listTree(tmp.path()).size(), 3u);
}

TEST_F(VemPackerWin, RepeatedOptionKeepsItsFirstValueAndLaterPlainValues)
{
    // "-p sample -p other sample.pak": "-p" has the values sample and sample.pak.
    const RunResult r = run({"-p", "sample", "-p", "other", "sample.pak"});
    EXPECT_EQ(r.status, 0);
    // 276 + 456 + 22 = 754 bytes, the size of a pack of the three sample files.
    EXPECT_EQ(readFile(tmp / "sample.pak").size(), 276u + 3 * 152 + 22);
    // Had "other" been taken as the second value of "-p", the pack would have been written under
    // that name.
    EXPECT_FALSE(exists(tmp / "other"));
}

TEST_F(VemPackerWin, SearchWritesTheEntryToTheFixedOutput)
{
    if (!searchOutputDriveExists())
        GTEST_SKIP() << "no drive D: for the fixed output d:\\sample.jpg";
    ASSERT_EQ(run({"-p", "sample", "sample.pak"}).status, 0);
    const RunResult r = run({"-s", "sample.pak", "exc\\a.png"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // d:\sample.jpg: over POSIX, through the backslash rule, below the
    // working directory.
    EXPECT_EQ(readFile(searchOutput(tmp.path())), textBytes("first image"));
}

TEST_F(VemPackerWin, SearchForAMissingEntryLeavesTheOutputEmpty)
{
    if (!searchOutputDriveExists())
        GTEST_SKIP() << "no drive D: for the fixed output d:\\sample.jpg";
    ASSERT_EQ(run({"-p", "sample", "sample.pak"}).status, 0);
    // Entry names are stored without a leading backslash, so this spelling finds nothing. The
    // output file is created all the same and stays empty.
    const RunResult r = run({"-s", "sample.pak", "\\exc\\a.png"});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, zttest::consoleText("*****no find :\\exc\\a.png\n"));
    EXPECT_TRUE(exists(searchOutput(tmp.path())));
    EXPECT_TRUE(readFile(searchOutput(tmp.path())).empty());

    // A missing entry is reported on the normal output, a pack that cannot be opened on the error
    // stream; both end with 255.
    const RunResult noPack = run({"-s", "none.pak", "x.png"});
    EXPECT_EQ(noPack.status, 255);
    EXPECT_EQ(noPack.out, "");
    EXPECT_EQ(noPack.err, zttest::consoleText("*****open pack failed :none.pak\n"));
    EXPECT_TRUE(readFile(searchOutput(tmp.path())).empty());
}

TEST_F(VemPackerWin, PackThenSearchInOneRun)
{
    if (!searchOutputDriveExists())
        GTEST_SKIP() << "no drive D: for the fixed output d:\\sample.jpg";
    // The pack does not exist before this run, so the search can succeed only if packing is
    // finished first.
    const RunResult r = run({"-p", "sample", "sample.pak", "-s", "sample.pak", "x.png"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(readFile(searchOutput(tmp.path())), textBytes("PNG!!"));
}

TEST_F(VemPackerWin, UnpackMakesTheDirectoryNamedAfterThePack)
{
    ASSERT_EQ(run({"-p", "sample", "sample.pak"}).status, 0);
    makeDir(tmp / "unpacked");
    // Moved and renamed after packing, to show that the output directory follows the pack's
    // present path: unpacked\copy.pak gives unpacked/copy, not a directory called sample.
    ASSERT_EQ(::rename((tmp / "sample.pak").c_str(), (tmp / "unpacked/copy.pak").c_str()), 0);
    const RunResult r = run({"-u", "unpacked\\copy.pak"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(listTree(tmp / "unpacked/copy"), listTree(tmp / "sample"));
}

TEST_F(VemPackerWin, UnpackOfAPathWithoutDotUsesTheWorkingDirectory)
{
    ASSERT_EQ(run({"-p", "sample", "packed"}).status, 0);
    makeDir(tmp / "work");
    ASSERT_EQ(::rename((tmp / "packed").c_str(), (tmp / "work/packed").c_str()), 0);
    const RunResult r = runPacker({"-u", "packed"}, tmp / "work");
    EXPECT_EQ(r.status, 0);
    // The pack itself is part of the listing, since the output directory is the one it lies in.
    // The rows stand in the order listTree gives, with the files of exc first.
    const std::vector<std::pair<std::string, Bytes>> expected = {
        {"exc/a.png", textBytes("first image")},
        {"exc/b.png", textBytes("second")},
        {"packed", readFile(tmp / "work/packed")},
        {"x.png", textBytes("PNG!!")},
    };
    EXPECT_EQ(listTree(tmp / "work"), expected);
}

// A pack holding an entry named like the pack, unpacked beside itself (a
// pack path without a dot extracts into the current directory): the pack
// must not be replaced while it is read.
TEST_F(VemPackerWin, UnpackDoesNotOverwriteThePackItReads)
{
    // The colliding entry stands in the middle, so the checks at the end cover one entry before it
    // and one after it.
    const Bytes pack = buildPack({{"exc\\a.png", textBytes("first image")},
                                  {"packed", textBytes("an older pack")},
                                  {"x.png", textBytes("PNG!!")}});
    writeFile(tmp / "sample/packed", pack);
    const RunResult r = runPacker({"-u", "packed"}, tmp / "sample");
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, zttest::consoleText("*****refused, would overwrite the pack :packed\n"));
    // The bytes must be those of the whole pack, not the 13 bytes of the entry that shares its
    // name.
    EXPECT_EQ(readFile(tmp / "sample/packed"), pack);
    EXPECT_EQ(readFile(tmp / "sample/exc/a.png"), textBytes("first image"));
    EXPECT_EQ(readFile(tmp / "sample/x.png"), textBytes("PNG!!"));
}

// The walk meets the pack being written (under its temporary name) and, on
// a second run, the earlier pack it replaces: neither goes into the pack,
// so packs do not nest run after run, and no temporary file stays.
TEST_F(VemPackerWin, PackWrittenInsideThePackedTreeIsLeftOut)
{
    const std::string writing = "----the pack being written, left out of the pack : .\\packed \n";
    const struct {
        const char *run;
        // The first run meets only the pack it is writing. The second also meets the finished pack
        // of the first run, whose message comes before the other.
        std::string err;
    } runs[] = {{"first", writing},
                {"again, over the earlier pack", "----the earlier pack being replaced, left out of the pack : .\\packed \n" + writing}};
    for (const auto &row : runs) {
        SCOPED_TRACE(row.run);
        const RunResult r = runPacker({"-p", ".", "packed"}, tmp / "sample");
        // Leaving the pack out of itself counts as a file left out, so the status is 255 although
        // the pack is complete.
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.err, zttest::consoleText(row.err));
        const Bytes pack = readFile(tmp / "sample/packed");
        // The size is 754 bytes after both runs; a nested pack would make the second one larger.
        EXPECT_EQ(pack.size(), 276u + 3 * 152 + 22);
        EXPECT_EQ(u32At(pack, 260), 3u);
        EXPECT_EQ(listTree(tmp / "sample").size(), 4u) << "the three files and the pack";
    }
}

// A full disk (fulldisk.h): the entry that does not fit is named and
// leaves no file cut short, not even under a temporary name; the others
// are written whole.
TEST_F(VemPackerWin, UnpackOnAFullDiskLeavesNoFileCutShort)
{
    // 200000 bytes are well above the limit of 65536 used below, while the 4 bytes of small.txt
    // fit.
    Bytes big(200000);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<unsigned char>(i % 251);
    writeFile(tmp / "full.pak", buildPack({{"big.bin", big}, {"small.txt", textBytes("fits")}}));
    for (const FullDisk way : fullDiskWays()) {
        SCOPED_TRACE(nameOf(way));
        const RunResult r = runPackerOnFullDisk(way, {"-u", "full.pak"}, tmp.path(), 64 * 1024);
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.out, "");
        // Compared without consoleText, because this runner returns its texts with LF on every
        // system.
        EXPECT_EQ(r.err, "*****cannot write entry :big.bin\n");
        const std::vector<std::pair<std::string, Bytes>> written = {{"small.txt", textBytes("fits")}};
        // Where there is more than one way, a later run unpacks over the tree left by the earlier
        // one and must end with the same single file.
        EXPECT_EQ(listTree(tmp / "full"), written);
    }
}

TEST_F(VemPackerWin, UnpackRefusesEntriesOutsideAndEndsWithFailure)
{
    makeDir(tmp / "in");
    // The output directory is in/evil, so two steps up lead to the test's own directory; that is
    // where escape.txt is looked for below.
    writeFile(tmp / "in/evil.pak", buildPack({{"..\\..\\escape.txt", textBytes("evil")}, {"ok.txt", textBytes("ok")}}));
    const RunResult r = run({"-u", "in/evil.pak"});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, zttest::consoleText("*****refused, would leave the output directory :..\\..\\escape.txt\n"));
    EXPECT_EQ(readFile(tmp / "in/evil/ok.txt"), textBytes("ok"));
    EXPECT_FALSE(exists(tmp / "escape.txt"));
    // The pack and evil/ok.txt, nothing else.
    EXPECT_EQ(listTree(tmp / "in").size(), 2u);
}

TEST_F(VemPackerWin, UnpackOfSomethingThatIsNoPackFails)
{
    // It begins with the format's opening text but is shorter than the 268-byte head, so matching
    // the first bytes is not enough to be accepted.
    writeText(tmp / "bad.pak", "Vem-Pack-1.8.0.1!and more bytes than that, but no pack");
    const RunResult r = run({"-u", "bad.pak"});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, zttest::consoleText("*****open pack failed :bad.pak\n"));
}

TEST_F(VemPackerWin, PackThatCannotBeCreatedIsReported)
{
    const RunResult r = run({"-p", "sample", "nodir\\x.pak"});
    EXPECT_EQ(r.status, 255);
    // Not even the line about the searched directory is printed, so creating the pack comes before
    // the walk.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, zttest::consoleText("----create pack file failed : nodir\\x.pak \n"));
}

TEST_F(VemPackerWin, PackThatLeavesAFileOutEndsWithFailure)
{
    if (!searchOutputDriveExists())
        GTEST_SKIP() << "no drive D: for the fixed output d:\\sample.jpg";
    // The file is present when the directory is walked but cannot be opened. It has to stay alive
    // until the program has run.
    const zttest::UnopenableFile broken(tmp / "sample/broken.png");
    ASSERT_TRUE(broken.ok());
    const RunResult r = run({"-p", "sample", "sample.pak"});
    EXPECT_EQ(r.status, 255);
    // The same failure appears on both streams in different words, and the walk goes on to finish
    // the index.
    EXPECT_NE(r.out.find(zttest::consoleText("----open file failed : sample\\broken.png \n")), std::string::npos);
    EXPECT_NE(r.out.find(zttest::consoleText("Successed save FileAttrib !\n")), std::string::npos);
    EXPECT_EQ(r.err, zttest::consoleText("----cannot open file, left out of the pack : sample\\broken.png \n"));
    // The pack holds the three other files, consistently.
    EXPECT_EQ(readFile(tmp / "sample.pak").size(), 276u + 3 * 152 + 22);
    // Finding x.png by its index entry shows that the offsets are right despite the file left out.
    ASSERT_EQ(run({"-s", "sample.pak", "x.png"}).status, 0);
    EXPECT_EQ(readFile(searchOutput(tmp.path())), textBytes("PNG!!"));
}

TEST_F(VemPackerWin, PackOfAMissingDirectoryEndsWithFailure)
{
    const RunResult r = run({"-p", "nothere", "n.pak"});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, zttest::consoleText("Successed save FileHead !\nSuccessed save FileInfor !\nSuccessed save FileAttrib !\n"));
    EXPECT_EQ(r.err, zttest::consoleText("----search dir failed : nothere \n"));
    // The head and the info record alone, 268 + 8 bytes: an empty pack is still written, while the
    // status reports the failure.
    EXPECT_EQ(readFile(tmp / "n.pak").size(), 276u);
}

// A pack whose path is longer than MAX_PATH (260), given relative to a
// short working directory: packed there twice (the second run replacing
// the first pack), searched and unpacked, with the entries' own paths
// past the limit too. No temporary file is left beside the pack.
TEST_F(VemPackerWin, PackPathsBeyondMaxPathArePackedReadAndUnpacked)
{
    // As the test names it, and as the program is given it.
    const std::string deep = std::string(100, 'k') + "/" + std::string(100, 'l') + "/" + std::string(60, 'n');
    makeDirs(tmp / deep);
    std::string pack = deep + "\\sample.pak";
    std::replace(pack.begin(), pack.end(), '/', '\\');
    ASSERT_GT(tmp.path().size() + 1 + pack.size(), 260u);
    for (const char *run : {"first", "again, over the earlier pack"}) {
        SCOPED_TRACE(run);
        const RunResult r = runPacker({"-p", "sample", pack}, tmp.path());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        // A list with this one file also proves that nothing else was left in the directory.
        const std::vector<std::pair<std::string, Bytes>> packed = {{"sample.pak", samplePack()}};
        EXPECT_EQ(listTree(tmp / deep), packed);
    }

    const RunResult unpacked = run({"-u", pack});
    EXPECT_EQ(unpacked.status, 0);
    EXPECT_EQ(unpacked.out, "");
    EXPECT_EQ(unpacked.err, "");
    EXPECT_EQ(listTree(tmp / deep + "/sample"), listTree(tmp / "sample"));

    // Returns instead of skipping, because packing and unpacking have already been checked and a
    // skip would hide that.
    if (!searchOutputDriveExists())
        return;
    const RunResult found = run({"-s", pack, "exc\\b.png"});
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.err, "");
    EXPECT_EQ(readFile(searchOutput(tmp.path())), textBytes("second"));
}

// A.txt and a.txt, as a pack made on Linux may hold them, unpacked where
// letter case is ignored: a.txt is refused by name and not written over
// A.txt, whose bytes stay; b.txt is still written, and the run fails. Case
// is ignored by Windows' file systems (the program runs as it is), and
// elsewhere through the file layer's seam (the program run in this
// process); where case counts, both are written.
TEST_F(VemPackerWin, UnpackRefusesACaseOnlyCollision)
{
    // The order matters: A.txt is written first, so a.txt is the entry that gets refused, and
    // b.txt shows that unpacking goes on after it.
    writeFile(tmp / "case.pak", buildPack({{"A.txt", textBytes("first")},
                                           {"a.txt", textBytes("second, longer")},
                                           {"b.txt", textBytes("other")}}));
    const std::vector<std::pair<std::string, Bytes>> kept = {{"A.txt", textBytes("first")},
                                                             {"b.txt", textBytes("other")}};
    const std::string refused = "*****refused, case-only collision with an earlier entry :a.txt\n";
    // A directory of its own keeps the probe file away from the trees compared below.
    makeDir(tmp / "probe");
    if (ignoresCase(tmp / "probe")) {
        const RunResult r = run({"-u", "case.pak"});
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, zttest::consoleText(refused));
        EXPECT_EQ(listTree(tmp / "case"), kept);
        return;
    }
    RunResult r;
    {
        // Lives only for this block; its destructor restores the usual treatment of names for
        // whatever else runs in this process.
        const CaseInsensitiveNames ignoringCase;
        r = runPackerInThisProcess({"-u", "case.pak"}, tmp.path());
    }
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, refused);
    EXPECT_EQ(listTree(tmp / "case"), kept);

    // This run is a separate process, which the seam does not reach. It unpacks over the A.txt and
    // b.txt of the run before, and files already on disk are no collision: only entries of the
    // same pack count.
    const RunResult both = run({"-u", "case.pak"});
    EXPECT_EQ(both.status, 0);
    EXPECT_EQ(both.err, "");
    const std::vector<std::pair<std::string, Bytes>> all = {
        {"A.txt", textBytes("first")}, {"a.txt", textBytes("second, longer")}, {"b.txt", textBytes("other")}};
    EXPECT_EQ(listTree(tmp / "case"), all);
}

} // namespace
