/*
 * Pins down what runProgram gives back: exit status, ending signal, both output streams and the
 * text of a failed start, and how stdin, directory, argv[0] and address limit reach the program.
 * The portable tests drive a helper program whose arguments are commands; those that need Unix
 * tools, signals or exact strerror texts are marked for POSIX only. Several move megabytes, far
 * more than a pipe usually holds, so that a runner serving one stream at a time would hang.
 */
#include "tests/support/zttest/runprogram.h"

#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using zttest::ProgramResult;
using zttest::runProgram;

// testsupport_child: runs its arguments as commands (runprogramchild.cpp).
ProgramResult child(const std::vector<std::string> &commands, const std::optional<std::string> &input = std::nullopt)
{
    return runProgram(ZT_TESTSUPPORT_CHILD, commands, "", input);
}

// Needs /bin/sh, so it is called only from tests marked ZTTEST_POSIX_ONLY.
ProgramResult shell(const std::string &script, const std::optional<std::string> &input = std::nullopt)
{
    return runProgram("/bin/sh", {"-c", script}, "", input);
}

TEST(RunProgram, GivesStatusAndBothStreamsApart)
{
    struct Row {
        std::vector<std::string> commands;
        int status;
        std::string out;
        std::string err;
    };
    // 256 is 0x100, whose low byte is 0; -1 has all bits set, which leaves 0xFF, or 255. The last
    // row gives its length of 3 because the text starts with a NUL.
    const Row rows[] = {
        {{"out:to out", "err:to err"}, 0, "to out", "to err"},
        {{"out:a", "err:b", "out:c", "exit:1"}, 1, "ac", "b"},
        {{"exit:255"}, 255, "", ""},
        {{"exit:256"}, 0, "", ""}, // only the low byte is an exit status
        {{"exit:-1"}, 255, "", ""},
        {{"nul:out", "out:x\n"}, 0, std::string("\0x\n", 3), ""},
    };
    for (const Row &row : rows) {
        const ProgramResult r = child(row.commands);
        // Names the row in a failure message by its last command.
        SCOPED_TRACE(row.commands.back());
        EXPECT_EQ(r.status, row.status);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.out, row.out);
        EXPECT_EQ(r.err, row.err);
    }
}

TEST(RunProgram, KeepsNulBytes)
{
    const ProgramResult r = child({"out:a", "nul:out", "out:b", "nul:err"});
    // Without the length the string would end at the NUL and be just "a".
    EXPECT_EQ(r.out, std::string("a\0b", 3));
    EXPECT_EQ(r.err, std::string("\0", 1));
}

// Either pipe filling up while the runner waits on the other would hang.
TEST(RunProgram, DrainsLargeOutputOnBothStreams)
{
    // stderr gets 1 MiB before and after the 2 MiB on stdout, so reading either stream to its end
    // first would hang. The two halves add up to 2097152 bytes.
    const ProgramResult r = child({"zeros:err:1048576", "zeros:out:2097152", "zeros:err:1048576"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string(2097152, '\0'));
    EXPECT_EQ(r.err, std::string(2097152, '\0'));
}

TEST(RunProgram, FeedsInputWhileReadingOutput)
{
    std::string input;
    // Counting lines differ from each other, so a lost, doubled or swapped chunk shows, which one
    // repeated character would hide.
    for (int i = 0; input.size() < 3 * 1048576; ++i)
        input += std::to_string(i) + '\n';
    const ProgramResult r = child({"cat"}, input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, input);
    EXPECT_EQ(r.err, "");
}

TEST(RunProgram, WithoutInputStdinIsEmpty)
{
    const ProgramResult r = child({"cat", "out:end"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "end");
    // No input and empty input take different ways through the runner, the null device and a pipe
    // closed unwritten. The program must see end of file in both.
    const ProgramResult empty = child({"cat", "out:end"}, std::string());
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "end");
}

// The runner must survive a program that ignores its input (SIGPIPE on
// POSIX, a broken pipe on Windows).
TEST(RunProgram, ProgramThatStopsReadingInput)
{
    // Only 3 bytes of the 4 MiB are read, so the runner's write fails midway; that must not
    // disturb the status or the output.
    const ProgramResult r = child({"read:3", "exit:4"}, std::string(4 * 1048576, 'x'));
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.out, "xxx");
}

// The child ends with SIGTERM on POSIX and an access violation on Windows.
TEST(RunProgram, ProgramEndedByACrash)
{
    const ProgramResult r = child({"out:partial", "crash", "out:never"});
    EXPECT_EQ(r.status, zttest::kKilledBySignal);
    // On Windows the runner stores the whole exception code in signal as an int, hence the cast.
    EXPECT_EQ(r.signal, zttest::kWindows ? static_cast<int>(0xC0000005u) : SIGTERM);
    EXPECT_EQ(r.out, "partial");
}

TEST(RunProgram, RunsInTheGivenDirectory)
{
    const zttest::TempDir dir;
    const ProgramResult r = runProgram(ZT_TESTSUPPORT_CHILD, {"cwd"}, dir.path());
    EXPECT_EQ(r.status, 0);
    // On POSIX a temporary directory reached through a symbolic link is reported by its resolved
    // path, so the expected one is resolved too.
    if (zttest::kWindows)
        EXPECT_EQ(r.out, dir.path());
    else
        EXPECT_EQ(r.out, std::filesystem::canonical(dir.path()).string());
}

// On Windows the arguments travel as one command line; quoting must bring
// back blanks, empty arguments, quotes and backslashes as they were.
TEST(RunProgram, ArgumentsArePassedUntouched)
{
    // The argument made of a backslash and a quote is the hardest: the Windows runner writes three
    // backslashes before the quote, two for the real one and one to escape the quote.
    const std::vector<std::string> args = {"args", "a b", "", "$HOME", "'q'", "\\", "x\"y", "tail\\",
                                           "\\\"", "two  spaces", "tab\there", "%PATH%", "*"};
    // The brackets make an empty argument visible, as [], and show where blanks belong.
    std::string expected = std::string("[") + ZT_TESTSUPPORT_CHILD + "]";
    for (const std::string &arg : args)
        expected += "[" + arg + "]";
    EXPECT_EQ(child(args).out, expected);
}

TEST(RunProgram, ArgvZeroCanBeChosen)
{
    zttest::RunOptions options;
    // The blank makes the Windows runner quote argv[0] as well.
    options.argv0 = "renamed name";
    EXPECT_EQ(runProgram(ZT_TESTSUPPORT_CHILD, {"args", "x"}, options).out, "[renamed name][args][x]");
}

// Text written in text mode ends its lines with CR LF on Windows.
TEST(RunProgram, TextModeLineEnds)
{
    EXPECT_EQ(child({"text:one", "out:two\n"}).out, zttest::kWindows ? "one\r\ntwo\n" : "one\ntwo\n");
}

TEST(RunProgram, ProgramThatCannotBeStartedOnEverySystem)
{
    const zttest::TempDir dir;
    // errStart holds just the part of the message that is the same everywhere; the system's reason
    // follows it.
    struct Row {
        std::string executable;
        std::string cwd;
        std::string errStart;
    };
    const Row rows[] = {
        {dir.file("absent"), "", "cannot run " + dir.file("absent") + ": "},
        {"zt-no-such-program-anywhere", "", "cannot run zt-no-such-program-anywhere: "},
        {dir.path(), "", "cannot run " + dir.path() + ": "},
        {ZT_TESTSUPPORT_CHILD, dir.file("absent"), "cannot change to " + dir.file("absent") + ": "},
    };
    for (const Row &row : rows) {
        const ProgramResult r = runProgram(row.executable, {"out:x"}, row.cwd);
        EXPECT_EQ(r.status, zttest::kNotStarted) << row.executable;
        EXPECT_EQ(r.out, "") << row.executable;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(r.err.rfind(row.errStart, 0), 0u) << r.err;
        EXPECT_GT(r.err.size(), row.errStart.size()) << r.err; // and the reason
    }
}

TEST(RunProgram, ProgramThatCannotBeStarted)
{
    ZTTEST_POSIX_ONLY("the reasons are the C library's strerror texts");
    const zttest::TempDir dir;
    struct Row {
        std::string executable;
        std::string cwd;
        std::string err;
    };
    // Executing a directory fails with EACCES, hence "Permission denied". The last row names a
    // program that does exist, so only the directory can be at fault.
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

TEST(RunProgram, FindsProgramsOnThePathAndRunsThemWithInput)
{
    ZTTEST_POSIX_ONLY("runs cat and /bin/sh");
    // "cat" has no slash, so execvp has to find it on PATH.
    const ProgramResult r = runProgram("cat", {}, "", std::string("typed"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "typed");
    const ProgramResult s = shell("printf a; printf b >&2; exit 3");
    EXPECT_EQ(s.status, 3);
    EXPECT_EQ(s.out, "a");
    EXPECT_EQ(s.err, "b");
    // head takes 3 bytes and the shell exits, leaving the runner with input it cannot deliver; the
    // output must still arrive.
    EXPECT_EQ(shell("head -c 3; exit 4", std::string(4 * 1048576, 'x')).out, "xxx");
}

TEST(RunProgram, ProgramEndedBySignal)
{
    ZTTEST_POSIX_ONLY("signals");
    // $$ is the shell's own process id, so the program started by the runner is itself killed by
    // the signal, rather than exiting with a status that stands for one.
    const ProgramResult r = shell("printf partial; kill -TERM $$");
    EXPECT_EQ(r.status, zttest::kKilledBySignal);
    EXPECT_EQ(r.signal, SIGTERM);
    EXPECT_EQ(r.out, "partial");
}

TEST(RunProgram, ArgvZeroIsTheProgramsOwn)
{
    ZTTEST_POSIX_ONLY("reads /proc/self/cmdline");
    zttest::RunOptions options;
    options.argv0 = "renamed";
    const ProgramResult r = runProgram("cat", {"/proc/self/cmdline"}, options);
    // Each argument in cmdline ends with a NUL: 7 + 1 for "renamed" and 18 + 1 for the path make
    // 27. With "cat" it is 3 + 1 + 18 + 1 = 23.
    EXPECT_EQ(r.out, std::string("renamed\0/proc/self/cmdline\0", 27));
    EXPECT_EQ(runProgram("cat", {"/proc/self/cmdline"}, "").out, std::string("cat\0/proc/self/cmdline\0", 23));
}

TEST(RunProgram, AddressLimitAppliesToTheProgram)
{
    ZTTEST_POSIX_ONLY("RLIMIT_AS");
    zttest::RunOptions options;
    options.addressLimit = 256u * 1024 * 1024;
    // ulimit -v counts in units of 1024 bytes: 268435456 / 1024 = 262144.
    EXPECT_EQ(runProgram("/bin/sh", {"-c", "ulimit -v"}, options).out, "262144\n");
}

// Windows has no address-space limit: a test that asks for one must not
// run its program unlimited.
TEST(RunProgram, AddressLimitRefusedWhereThereIsNone)
{
    ZTTEST_WINDOWS_ONLY("POSIX has the limit");
    zttest::RunOptions options;
    options.addressLimit = 256u * 1024 * 1024;
    const ProgramResult r = runProgram(ZT_TESTSUPPORT_CHILD, {"out:ran"}, options);
    EXPECT_EQ(r.status, zttest::kNotStarted);
    // Empty output shows that the program was not run at all, as it would have printed "ran".
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "cannot limit the address space: Windows has no address-space limit");
}

} // namespace
