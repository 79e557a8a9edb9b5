/*
 * Checks how an argument list becomes a table of options with their values, and how a pack's path
 * becomes the prefix its files are unpacked under. The table cases parse into a new CCommandLine
 * and rebuild the result through hasOption and value, so they test what callers can see and not
 * how it is stored. That rebuilding relies on value throwing out_of_range past the last value,
 * which a test of its own confirms. Further cases cover reuse of one object and the rule that
 * tells an option from a plain value.
 */
#include "packer/pack/commandline.h"
#include "packer/pack/packerprogram.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ZT::CCommandLine;

using Table = std::map<std::string, std::vector<std::string>>;

// An option without values is expected to hold one empty string, not an empty list, so
// value(option, 0) works for it too.
struct ParseCase {
    std::vector<std::string> args; // after the program name
    Table expected;
};

// Looks up only the options named in args, so an unexpected extra option stays invisible here. The
// count returned by parse is compared separately to catch that.
Table tableOf(const CCommandLine &commandLine, const std::vector<std::string> &args)
{
    Table table;
    for (const std::string &arg : args) {
        if (!CCommandLine::isOption(arg) || !commandLine.hasOption(arg))
            continue;
        std::vector<std::string> values;
        // The loop has no bound of its own: it ends when value throws for the first index past the
        // list.
        for (std::size_t i = 0;; ++i) {
            try {
                values.push_back(commandLine.value(arg, i));
            } catch (const std::out_of_range &) {
                break;
            }
        }
        table[arg] = values;
    }
    return table;
}

TEST(CommandLine, ParseFillsTheOptionTable)
{
    // Values before the first option are dropped. A repeated option keeps its list but loses the
    // value right after the repeat: -p a -p b c gives a and c. "-5" and "-" are values, so they
    // follow -p instead of starting an option.
    const std::vector<ParseCase> cases = {
        {{"-p", "d:\\sample", "d:\\sample.pak"}, {{"-p", {"d:\\sample", "d:\\sample.pak"}}}},
        {{"-h"}, {{"-h", {""}}}},
        {{"-p", "a", "-p", "b", "c"}, {{"-p", {"a", "c"}}}},
        {{"-x"}, {{"-x", {""}}}},
        {{"d:\\sample"}, {}},
        {{"-5", "-", "x"}, {}},
        {{"-p", "-5", "-"}, {{"-p", {"-5", "-"}}}},
        {{"-p", "-s", "pak", "name"}, {{"-p", {""}}, {"-s", {"pak", "name"}}}},
        {{"-h", "-p", "d", "f"}, {{"-h", {""}}, {"-p", {"d", "f"}}}},
        {{"-u", "res.pak", "-s", "res.pak", "a.png"}, {{"-u", {"res.pak"}}, {"-s", {"res.pak", "a.png"}}}},
    };
    for (const ParseCase &c : cases) {
        // argv starts with a program name, which parse skips, and borrows its other pointers from
        // c.args, so that row must outlive the call.
        std::vector<const char *> argv = {"VemPackerWin"};
        for (const std::string &arg : c.args)
            argv.push_back(arg.c_str());
        CCommandLine commandLine;
        const int count = commandLine.parse(static_cast<int>(argv.size()), argv.data());
        // The message reads args[0], so each row needs at least one argument.
        EXPECT_EQ(count, static_cast<int>(c.expected.size())) << c.args.size() << " args starting " << c.args[0];
        EXPECT_EQ(tableOf(commandLine, c.args), c.expected) << "args starting " << c.args[0];
    }
}

TEST(CommandLine, ParseStartsFromAnEmptyTable)
{
    const char *first[] = {"prog", "-p", "a"};
    const char *second[] = {"prog", "-s", "b"};
    CCommandLine commandLine;
    commandLine.parse(3, first);
    // The result is 1 and not 2, since the -p of the first call is gone.
    EXPECT_EQ(commandLine.parse(3, second), 1);
    EXPECT_FALSE(commandLine.hasOption("-p"));
    EXPECT_EQ(commandLine.value("-s", 0), "b");
}

TEST(CommandLine, ValueOfAMissingOptionOrIndexThrows)
{
    const char *argv[] = {"prog", "-p", "dir"};
    CCommandLine commandLine;
    commandLine.parse(3, argv);
    EXPECT_EQ(commandLine.value("-p", 0), "dir");
    EXPECT_THROW(commandLine.value("-p", 1), std::out_of_range);
    EXPECT_THROW(commandLine.value("-s", 0), std::out_of_range);
}

// The rows amount to a dash followed by a character that is no digit, which leaves negative
// numbers usable as values.
TEST(CommandLine, IsOption)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"-p", true}, {"-h", true}, {"-x", true}, {"--", true}, {"-abc", true}, {"-5", false},
        {"-0x", false}, {"-", false}, {"", false}, {"p", false}, {"d:\\sample", false}, {"+p", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CCommandLine::isOption(c.first), c.second) << '"' << c.first << '"';
}

TEST(UnpackPrefix, FollowsThePackPathWithoutItsExtension)
{
    struct Row {
        std::string pack;
        std::string prefix;
        bool makeDirectory;
    };
    // Only a dot in the last path component starts an extension, so "my.dir/packed" has none. With
    // nothing before the dot, as in "dir\.pak", there is no name for a new directory and the files
    // go into "dir\". The added separator is a backslash even after "./".
    const std::vector<Row> rows = {
        {"d:\\sample.pak", "d:\\sample\\", true},
        {"res.pak", "res\\", true},
        {"packed", "", false},
        {"./res.pak", "./res\\", true},
        {".\\res.pak", ".\\res\\", true},
        {"..\\out\\res.pak", "..\\out\\res\\", true},
        {"a.b.pak", "a.b\\", true},
        {"my.dir/packed", "", false},
        {"dir\\.pak", "dir\\", false},
        {".pak", "", false},
    };
    for (const Row &row : rows) {
        // Starts with the opposite of the expected flag, so a call that never sets it fails.
        bool make = !row.makeDirectory;
        EXPECT_EQ(ZT::unpackPrefix(row.pack, &make), row.prefix) << row.pack;
        EXPECT_EQ(make, row.makeDirectory) << row.pack;
    }
}

} // namespace
