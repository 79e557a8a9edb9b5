// VemPackerWin under faults: the disk fills while packing or unpacking (a
// file size limit set in the child that runs the program), a file shrinks,
// grows or goes while being packed and a directory disappears mid-walk
// (through the console the program prints on, which hears each step as it
// happens), and a pack cut short at every boundary of its records. After
// each: a message that names the fault, exit status -1, and nothing
// reported or found as written that was not.
#include "packer/format/packrecords.h"
#include "packer/pack/binarysearchpacker.h"
#include "packer/pack/packconsole.h"
#include "packer/pack/packerprogram.h"
#include "tests/packer/pack/packtestsupport.h"
#include "tests/support/zttest/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#if !defined(_WIN32)
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using packtest::Bytes;
namespace fs = std::filesystem;

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

#if !defined(_WIN32)
// Runs VemPackerWin in cwd with every file it writes limited to
// fileSizeLimit bytes: a write past it fails (EFBIG) as on a full disk.
// The program's output goes to pipes, which the limit does not touch.
packtest::RunResult runWithFileSizeLimit(const std::vector<std::string> &args, const std::string &cwd,
                                         rlim_t fileSizeLimit)
{
    packtest::RunResult result;
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        const struct rlimit limit = {fileSizeLimit, fileSizeLimit};
        std::signal(SIGXFSZ, SIG_IGN);
        if (chdir(cwd.c_str()) != 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(126);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(VEMPACKERWIN_PATH));
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(VEMPACKERWIN_PATH, argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    struct pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string *texts[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0 && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : zttest::kKilledBySignal;
    return result;
}
#endif

// Every entry of the pack at path that reads, by name; empty when it does
// not open.
std::vector<std::pair<std::string, Bytes>> readableEntries(const std::string &path)
{
    class CQuiet : public ZT::IPackConsole {
    public:
        void out(const std::string &) override {}
        void err(const std::string &) override {}
    } quiet;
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
#if defined(_WIN32)
    GTEST_SKIP() << "a POSIX fact: the full disk is RLIMIT_FSIZE in a forked child";
#else
    const struct {
        const char *where;
        rlim_t limit;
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
    for (const bool hadPrevious : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.where) + (hadPrevious ? ", over an earlier pack" : ""));
            fs::remove(tmp / "t.pak");
            if (hadPrevious)
                packtest::writeFile(tmp / "t.pak", previous);
            const packtest::RunResult r = runWithFileSizeLimit({"-p", "tree", "t.pak"}, tmp.path(), c.limit);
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
    const packtest::RunResult whole = runWithFileSizeLimit({"-p", "tree", "t.pak"}, tmp.path(), kPackSize);
    EXPECT_EQ(0, whole.status) << whole.err;
    EXPECT_TRUE(contains(whole.out, "Successed save FileAttrib !\n"));
    EXPECT_EQ(kPackSize, fs::file_size(tmp / "t.pak"));
    EXPECT_EQ(treeEntries(), readableEntries(tmp / "t.pak"));
#endif
}

TEST_F(PackFaults, DiskFullWhileUnpackingNamesTheEntryAndLeavesNoPartFile)
{
#if defined(_WIN32)
    GTEST_SKIP() << "a POSIX fact: the full disk is RLIMIT_FSIZE in a forked child";
#else
    ASSERT_EQ(0, packtest::runPacker({"-p", "tree", "t.pak"}, tmp.path()).status);
    // Each file may hold 4000 bytes: sub\b.bin (5000) does not fit.
    const packtest::RunResult r = runWithFileSizeLimit({"-u", "t.pak"}, tmp.path(), 4000);
    EXPECT_EQ(255, r.status);
    EXPECT_EQ("*****cannot write entry :sub\\b.bin\n", r.err);
    EXPECT_EQ((std::vector<std::pair<std::string, Bytes>>{{"a.bin", first}, {"c.txt", packtest::textBytes("hello")}}),
              packtest::listTree(tmp / "t"));
#endif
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
#if defined(_WIN32)
    GTEST_SKIP() << "a POSIX fact: the walk's trigger is a FIFO";
#else
    // The walk reads a\ first; the FIFO in it is reported while the root's
    // listing, which holds b\, is in hand; then b\ goes.
    packtest::makeDir(tmp / "tree/a");
    packtest::writeText(tmp / "tree/a/x.txt", "x");
    ASSERT_EQ(0, mkfifo((tmp / "tree/a/pipe").c_str(), 0600));
    packtest::makeDir(tmp / "tree/b");
    packtest::writeText(tmp / "tree/b/y.txt", "y");
    const std::string gone = tmp / "tree/b";
    CFaultConsole console("not a regular file", [gone] { fs::remove_all(gone); });
    EXPECT_EQ(-1, packInProcess(tmp.path(), console));
    EXPECT_EQ("----not a regular file, left out of the pack : tree\\a\\pipe \n"
              "----search dir failed : tree\\b \n",
              console.errText);
    EXPECT_EQ((std::vector<std::pair<std::string, Bytes>>{{"a.bin", first},
                                                          {"a\\x.txt", packtest::textBytes("x")},
                                                          {"c.txt", packtest::textBytes("hello")},
                                                          {"sub\\b.bin", last}}),
              readableEntries(tmp / "t.pak"));
#endif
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
