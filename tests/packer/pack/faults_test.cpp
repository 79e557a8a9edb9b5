// VemPackerWin under faults: the disk fills while packing or unpacking (a
// file size limit, fulldisk.h), a file shrinks, grows or goes while being
// packed and a directory disappears mid-walk (through the console the
// program prints on, which hears each step as it happens), and a pack cut
// short at every boundary of its records. After each: a message that names
// the fault, exit status -1, and nothing reported or found as written that
// was not.
#include "packer/format/packrecords.h"
#include "packer/pack/binarysearchpacker.h"
#include "packer/pack/packconsole.h"
#include "packer/pack/packerprogram.h"
#include "packer/pack/silentpackconsole.h"
#include "tests/packer/pack/fulldisk.h"
#include "tests/packer/pack/packtestsupport.h"
#include "tests/support/zttest/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using packtest::Bytes;
namespace fs = std::filesystem;

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// Every entry of the pack at path that reads, by name; empty when it does
// not open.
std::vector<std::pair<std::string, Bytes>> readableEntries(const std::string &path)
{
    ZT::CSilentPackConsole quiet;
    ZT::CZTBinarySearchPacker reader(quiet);
    std::vector<std::pair<std::string, Bytes>> found;
    if (!reader.open(path))
        return found;
    std::vector<std::string> names;
    reader.forEachEntryName([&names](const std::string &name) { names.push_back(name); });
    for (const std::string &name : names) {
        char *data = nullptr;
        std::uint32_t size = 0;
        if (reader.read(name, &data, &size)) {
            found.emplace_back(name, Bytes(data, data + size));
            reader.release(data);
        }
    }
    return found;
}

class PackFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        packtest::makeDir(tmp / "tree");
        packtest::makeDir(tmp / "tree/sub");
        for (std::size_t i = 0; i < 3000; ++i)
            first.push_back(static_cast<unsigned char>(i * 7 + 1));
        for (std::size_t i = 0; i < 5000; ++i)
            last.push_back(static_cast<unsigned char>(i * 13 + 5));
        packtest::writeFile(tmp / "tree/a.bin", first);
        packtest::writeText(tmp / "tree/c.txt", "hello");
        packtest::writeFile(tmp / "tree/sub/b.bin", last);
    }

    // The tree's files as the pack names them.
    std::vector<std::pair<std::string, Bytes>> treeEntries() const
    {
        return {{"a.bin", first}, {"c.txt", packtest::textBytes("hello")}, {"sub\\b.bin", last}};
    }

    packtest::TempDir tmp;
    Bytes first;
    Bytes last;
};

// What a pack of the tree holds: head, info, three index entries, then the
// data in name order (a.bin, c.txt, sub\b.bin).
constexpr std::size_t kIndexEnd = ZT::kIndexOffset + 3 * ZT::kFileAttribSize;
constexpr std::size_t kPackSize = kIndexEnd + 3000 + 5 + 5000;

TEST_F(PackFaults, DiskFullWhilePackingFailsAndReportsNoIndexWritten)
{
    const struct {
        const char *where;
        std::uint64_t limit;
    } cases[] = {
        {"before the first byte", 0},
        {"inside the head", 100},
        {"at the end of the head", ZT::kFileHeadSize},
        {"inside the index", ZT::kIndexOffset + 200},
        {"at the end of the index", kIndexEnd},
        {"inside the first file's data", kIndexEnd + 1000},
        {"inside the last file's data", kIndexEnd + 3005 + 2500},
        {"one byte short", kPackSize - 1},
    };
    // A pack already at the target, a few bytes shorter than any limit
    // above but the first, so that the limit alone does not decide.
    const Bytes previous = packtest::textBytes("an earlier pack, kept");
    for (const packtest::FullDisk way : packtest::fullDiskWays()) {
        for (const bool hadPrevious : {false, true}) {
            for (const auto &c : cases) {
                SCOPED_TRACE(std::string(c.where) + (hadPrevious ? ", over an earlier pack" : "") + ", by " +
                             packtest::nameOf(way));
                fs::remove(tmp / "t.pak");
                if (hadPrevious)
                    packtest::writeFile(tmp / "t.pak", previous);
                const packtest::RunResult r =
                    packtest::runPackerOnFullDisk(way, {"-p", "tree", "t.pak"}, tmp.path(), c.limit);
                EXPECT_EQ(255, r.status);
                EXPECT_TRUE(contains(r.err, "----write pack file failed !\n")) << r.err;
                EXPECT_TRUE(contains(r.err, "----pack file not written : t.pak \n")) << r.err;
                // The index is reported as saved only once it is.
                EXPECT_FALSE(contains(r.out, "Successed save FileAttrib !")) << r.out;
                // No part of the new pack is left anywhere: the target is as it
                // was and no temporary file stays beside it.
                std::vector<std::string> names;
                for (const auto &item : fs::directory_iterator(tmp.path()))
                    names.push_back(item.path().filename().string());
                std::sort(names.begin(), names.end());
                const std::vector<std::string> expected =
                    hadPrevious ? std::vector<std::string>{"t.pak", "tree"} : std::vector<std::string>{"tree"};
                EXPECT_EQ(names, expected);
                if (hadPrevious) {
                    EXPECT_EQ(packtest::readFile(tmp / "t.pak"), previous);
                }
            }
        }
        // With room for the whole pack it is written whole.
        SCOPED_TRACE(std::string("room for the pack, by ") + packtest::nameOf(way));
        const packtest::RunResult whole =
            packtest::runPackerOnFullDisk(way, {"-p", "tree", "t.pak"}, tmp.path(), kPackSize);
        EXPECT_EQ(0, whole.status) << whole.err;
        EXPECT_TRUE(contains(whole.out, "Successed save FileAttrib !\n"));
        EXPECT_EQ(kPackSize, fs::file_size(tmp / "t.pak"));
        EXPECT_EQ(treeEntries(), readableEntries(tmp / "t.pak"));
    }
}

TEST_F(PackFaults, DiskFullWhileUnpackingNamesTheEntryAndLeavesNoPartFile)
{
    ASSERT_EQ(0, packtest::runPacker({"-p", "tree", "t.pak"}, tmp.path()).status);
    for (const packtest::FullDisk way : packtest::fullDiskWays()) {
        SCOPED_TRACE(packtest::nameOf(way));
        fs::remove_all(tmp / "t");
        // Each file may hold 4000 bytes: sub\b.bin (5000) does not fit.
        const packtest::RunResult r = packtest::runPackerOnFullDisk(way, {"-u", "t.pak"}, tmp.path(), 4000);
        EXPECT_EQ(255, r.status);
        EXPECT_EQ("", r.out);
        EXPECT_EQ("*****cannot write entry :sub\\b.bin\n", r.err);
        EXPECT_EQ(
            (std::vector<std::pair<std::string, Bytes>>{{"a.bin", first}, {"c.txt", packtest::textBytes("hello")}}),
            packtest::listTree(tmp / "t"));
    }
}

// Runs VemPackerWin in this process in dir, its console calling fault
// once, on the first text (out or err) that holds trigger.
class CFaultConsole : public ZT::IPackConsole {
public:
    CFaultConsole(std::string triggerText, std::function<void()> faultAction)
        : trigger(std::move(triggerText)), fault(std::move(faultAction))
    {
    }
    void out(const std::string &text) override
    {
        outText += text;
        hear(text);
    }
    void err(const std::string &text) override
    {
        errText += text;
        hear(text);
    }

    std::string outText;
    std::string errText;

private:
    void hear(const std::string &text)
    {
        if (fault && contains(text, trigger)) {
            fault();
            fault = nullptr;
        }
    }
    std::string trigger;
    std::function<void()> fault;
};

int packInProcess(const std::string &dir, CFaultConsole &console)
{
    const std::string previous = fs::current_path().string();
    fs::current_path(dir);
    const char *argv[] = {"VemPackerWin", "-p", "tree", "t.pak"};
    const int status = ZT::runVemPacker(4, argv, console);
    fs::current_path(previous);
    return status;
}

TEST_F(PackFaults, FileChangedAfterTheWalkIsLeftOutAndThePackStaysConsistent)
{
    const std::string c = tmp / "tree/c.txt";
    const struct {
        const char *what;
        std::function<void()> fault;
        const char *message;
    } cases[] = {
        {"shrinks", [c] { fs::resize_file(c, 2); }, "----cannot read file whole, left out of the pack : tree\\c.txt \n"},
        {"grows", [c] { packtest::writeText(c, "hello, and more"); },
         "----file grew while packing, left out of the pack : tree\\c.txt \n"},
        {"goes", [c] { fs::remove(c); }, "----cannot open file, left out of the pack : tree\\c.txt \n"},
    };
    for (const auto &fault : cases) {
        SCOPED_TRACE(fault.what);
        packtest::writeText(c, "hello");
        // The walk has listed every file when it says so; the data pass follows.
        CFaultConsole console("Successed Search Dir", fault.fault);
        EXPECT_EQ(-1, packInProcess(tmp.path(), console));
        EXPECT_EQ(fault.message, console.errText);
        EXPECT_FALSE(contains(console.outText, "Successed save tree\\c.txt"));
        EXPECT_TRUE(contains(console.outText, "Successed save FileAttrib !\n"));
        EXPECT_EQ((std::vector<std::pair<std::string, Bytes>>{{"a.bin", first}, {"sub\\b.bin", last}}),
                  readableEntries(tmp / "t.pak"));
        const Bytes pack = packtest::readFile(tmp / "t.pak");
        ASSERT_GE(pack.size(), ZT::kIndexOffset);
        EXPECT_EQ(2u, packtest::u32At(pack, 260)); // fileCount
        EXPECT_EQ(ZT::kIndexOffset + 2 * ZT::kFileAttribSize + 3000 + 5000, pack.size());
    }
}

TEST_F(PackFaults, DirectoryGoneMidWalkIsNamedAndLeftOut)
{
    // The walk reads a\ first; the file in it whose entry name would be too
    // long is reported while the root's listing, which holds b\, is in
    // hand; then b\ goes.
    const std::string tooLong(126, 'n'); // "a\" and it: 128 bytes
    packtest::makeDir(tmp / "tree/a");
    packtest::writeText(tmp / "tree/a/x.txt", "x");
    packtest::writeText(tmp / "tree/a/" + tooLong, "too long a name");
    packtest::makeDir(tmp / "tree/b");
    packtest::writeText(tmp / "tree/b/y.txt", "y");
    const std::string gone = tmp / "tree/b";
    CFaultConsole console("name of 128 bytes or more", [gone] { fs::remove_all(gone); });
    EXPECT_EQ(-1, packInProcess(tmp.path(), console));
    EXPECT_EQ("----name of 128 bytes or more, left out of the pack : tree\\a\\" + tooLong +
                  " \n"
                  "----search dir failed : tree\\b \n",
              console.errText);
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_EQ((std::vector<std::pair<std::string, Bytes>>{{"a.bin", first},
                                                          {"a\\x.txt", packtest::textBytes("x")},
                                                          {"c.txt", packtest::textBytes("hello")},
                                                          {"sub\\b.bin", last}}),
              readableEntries(tmp / "t.pak"));
}

TEST_F(PackFaults, PackCutShortAtEveryRecordBoundary)
{
    ASSERT_EQ(0, packtest::runPacker({"-p", "tree", "t.pak"}, tmp.path()).status);
    const Bytes whole = packtest::readFile(tmp / "t.pak");
    ASSERT_EQ(kPackSize, whole.size());
    const std::size_t dataEnd[] = {kIndexEnd + 3000, kIndexEnd + 3005, kPackSize};
    const char *names[] = {"a.bin", "c.txt", "sub\\b.bin"};

    std::vector<std::size_t> cuts = {0, 1, ZT::kFileHeadSize - 1, ZT::kFileHeadSize, ZT::kIndexOffset - 1};
    for (std::size_t k = 0; k <= 3; ++k) {
        cuts.push_back(ZT::kIndexOffset + k * ZT::kFileAttribSize);
        cuts.push_back(ZT::kIndexOffset + k * ZT::kFileAttribSize + 21); // inside an entry, at its name
    }
    for (std::size_t end : dataEnd) {
        cuts.push_back(end - 1);
        cuts.push_back(end);
    }
    for (std::size_t cut : cuts) {
        if (cut > kPackSize)
            continue;
        SCOPED_TRACE("cut at " + std::to_string(cut));
        packtest::TempDir run;
        packtest::writeFile(run / "x.pak", Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        const packtest::RunResult r = packtest::runPacker({"-u", "x.pak"}, run.path());
        if (cut < kIndexEnd) {
            EXPECT_EQ(255, r.status);
            EXPECT_EQ(zttest::consoleText("*****open pack failed :x.pak\n"), r.err);
            EXPECT_TRUE(packtest::listTree(run / "x").empty());
            continue;
        }
        std::string damaged;
        std::vector<std::pair<std::string, Bytes>> kept;
        const std::vector<std::pair<std::string, Bytes>> files = {
            {"a.bin", first}, {"c.txt", packtest::textBytes("hello")}, {"sub/b.bin", last}};
        for (std::size_t i = 0; i < 3; ++i) {
            if (dataEnd[i] <= cut)
                kept.push_back(files[i]);
            else
                damaged += std::string("*****damaged entry, not read :") + names[i] + "\n";
        }
        EXPECT_EQ(damaged.empty() ? 0 : 255, r.status);
        EXPECT_EQ(zttest::consoleText(damaged), r.err);
        EXPECT_EQ(kept, packtest::listTree(run / "x"));
    }
}

} // namespace
