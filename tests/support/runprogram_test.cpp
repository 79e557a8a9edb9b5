#include "tests/support/zttest/runprogram.h"

#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using zttest::ProgramResult;
using zttest::runProgram;

ProgramResult shell(const std::string &script, const std::optional<std::string> &input = std::nullopt)
{
    return runProgram("/bin/sh", {"-c", script}, "", input);
}

TEST(RunProgram, GivesStatusAndBothStreamsApart)
{
    struct Row {
        std::string script;
        int status;
        std::string out;
        std::string err;
    };
    const Row rows[] = {
        {"printf 'to out'; printf 'to err' >&2", 0, "to out", "to err"},
        {"printf a; printf b >&2; printf c; exit 1", 1, "ac", "b"},
        {"exit 255", 255, "", ""},
        {"exit 256", 0, "", ""}, // the shell keeps the low byte
        {"printf '\\000x\\n'", 0, std::string("\0x\n", 3), ""},
    };
    for (const Row &row : rows) {
        const ProgramResult r = shell(row.script);
        SCOPED_TRACE(row.script);
        EXPECT_EQ(r.status, row.status);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.out, row.out);
        EXPECT_EQ(r.err, row.err);
    }
}

TEST(RunProgram, KeepsNulBytes)
{
    const ProgramResult r = shell("printf 'a\\000b'; printf '\\000' >&2");
    EXPECT_EQ(r.out, std::string("a\0b", 3));
    EXPECT_EQ(r.err, std::string("\0", 1));
}

// Either pipe filling up while the runner waits on the other would hang.
TEST(RunProgram, DrainsLargeOutputOnBothStreams)
{
    const ProgramResult r = shell("head -c 1048576 /dev/zero >&2; head -c 2097152 /dev/zero; "
                                  "head -c 1048576 /dev/zero >&2");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string(2097152, '\0'));
    EXPECT_EQ(r.err, std::string(2097152, '\0'));
}

TEST(RunProgram, FeedsInputWhileReadingOutput)
{
    std::string input;
    for (int i = 0; input.size() < 3 * 1048576; ++i)
        input += std::to_string(i) + '\n';
    const ProgramResult r = runProgram("cat", {}, "", input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, input);
    EXPECT_EQ(r.err, "");
}

TEST(RunProgram, WithoutInputStdinIsEmpty)
{
    const ProgramResult r = runProgram("cat", {}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    const ProgramResult empty = runProgram("cat", {}, "", std::string());
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
}

// The runner must survive SIGPIPE when the program ignores its input.
TEST(RunProgram, ProgramThatStopsReadingInput)
{
    const ProgramResult r = shell("head -c 3; exit 4", std::string(4 * 1048576, 'x'));
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.out, "xxx");
}

TEST(RunProgram, ProgramEndedBySignal)
{
    const ProgramResult r = shell("printf partial; kill -TERM $$");
    EXPECT_EQ(r.status, zttest::kKilledBySignal);
    EXPECT_EQ(r.signal, SIGTERM);
    EXPECT_EQ(r.out, "partial");
}

TEST(RunProgram, RunsInTheGivenDirectory)
{
    const zttest::TempDir dir;
    dir.write("here.txt", "found");
    const ProgramResult r = runProgram("cat", {"here.txt"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "found");
    EXPECT_EQ(runProgram("/bin/pwd", {"-P"}, dir.path()).out,
              std::filesystem::canonical(dir.path()).string() + "\n");
}

TEST(RunProgram, ArgumentsArePassedUntouched)
{
    const ProgramResult r = runProgram("printf", {"[%s]", "a b", "", "$HOME", "'q'", "\\"}, "");
    EXPECT_EQ(r.out, "[a b][][$HOME]['q'][\\]");
}

TEST(RunProgram, ArgvZeroCanBeChosen)
{
    zttest::RunOptions options;
    options.argv0 = "renamed";
    const ProgramResult r = runProgram("cat", {"/proc/self/cmdline"}, options);
    EXPECT_EQ(r.out, std::string("renamed\0/proc/self/cmdline\0", 27));
    EXPECT_EQ(runProgram("cat", {"/proc/self/cmdline"}, "").out, std::string("cat\0/proc/self/cmdline\0", 23));
}

TEST(RunProgram, AddressLimitAppliesToTheProgram)
{
    zttest::RunOptions options;
    options.addressLimit = 256u * 1024 * 1024;
    EXPECT_EQ(runProgram("/bin/sh", {"-c", "ulimit -v"}, options).out, "262144\n");
}

TEST(RunProgram, ProgramThatCannotBeStarted)
{
    const zttest::TempDir dir;
    struct Row {
        std::string executable;
        std::string cwd;
        std::string err;
    };
    const Row rows[] = {
        {dir.file("absent"), "", "cannot run " + dir.file("absent") + ": No such file or directory"},
        {"zt-no-such-program-anywhere", "", "cannot run zt-no-such-program-anywhere: No such file or directory"},
        {dir.path(), "", "cannot run " + dir.path() + ": Permission denied"},
        {"/bin/sh", dir.file("absent"), "cannot change to " + dir.file("absent") + ": No such file or directory"},
    };
    for (const Row &row : rows) {
        const ProgramResult r = runProgram(row.executable, {}, row.cwd);
        EXPECT_EQ(r.status, zttest::kNotStarted) << row.executable;
        EXPECT_EQ(r.out, "") << row.executable;
        EXPECT_EQ(r.err, row.err) << row.executable;
    }
}

} // namespace
