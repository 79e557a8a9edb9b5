// The hmicheck program: its output, its exit status, --format json,
// --load and bad command lines; and a description of five mistakes, all
// told in one run.
#include "tests/tools/hmicheck/checkfixture.h"

#include "tests/platform/vitrine/resources/testpacks.h"
#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/runprogram.h"
#include "tests/tools/typedpaths.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using hctest::CheckTest;
using tooltest::consolePaths;
using tooltest::typed;

// There is no flash entry, so the findings of tests built on this come from the form file. The
// names carry no folder: forms.xml is found as hmi/forms.xml and img.pak as res/img.pak, the
// spelling the expected messages use.
const char kConfig[] = "<hmi>\n  <imagepacket name=\"img.pak\"/>\n  <file name=\"forms.xml\"/>\n</hmi>\n";

// Both helpers work on the fixture's dir: the description has to be laid there, by describe or by
// a test's own writes, before run starts the program.
class HmicheckProgram : public CheckTest
{
protected:
    // The program starts inside the test's directory, so relative names in the arguments resolve
    // there and the findings show short names such as hmi/forms.xml instead of a path that differs
    // from run to run.
    zttest::ProgramResult run(const std::vector<std::string> &args) const
    {
        return zttest::runProgram(ZT_HMICHECK, args, dir.path());
    }
    void describe(const std::string &forms) const
    {
        writePacket();
        write("hmi/main.xml", kConfig);
        write("hmi/forms.xml", "<hmi>\n" + forms + "</hmi>\n");
    }
};

// One run of the program: forms goes through describe, while out and err are spelt with forward
// slashes and pass through consolePaths before they are compared.
struct StatusRow {
    const char *name;
    const char *forms;
    int status;
    const char *out;
    const char *err;
};

// The status is 0 without findings, 1 with warnings alone and 2 as soon as there is an error. In
// the last row the unknown class CPnl gives two findings, the error and the warning that reading
// stops there; with the warning for active that makes 1 error, 2 warnings.
const StatusRow kStatusRows[] = {
    {"clean", "  <widget name=\"m\" class=\"CPanel\" active=\"1\"/>\n", 0, "",
     "hmicheck: hmi/main.xml: no problems found\n"},
    {"a warning", "  <widget name=\"m\" class=\"CPanel\" active=\"yes\"/>\n", 1,
     "hmi/forms.xml:2:3: warning: active value 'yes' does not count: write 1, true or TRUE\n",
     "hmicheck: hmi/main.xml: 0 errors, 1 warning\n"},
    {"an error and warnings",
     "  <widget name=\"m\" class=\"CPanel\" active=\"yes\"/>\n  <widget name=\"n\" class=\"CPnl\"/>\n", 2,
     "hmi/forms.xml:2:3: warning: active value 'yes' does not count: write 1, true or TRUE\n"
     "hmi/forms.xml:3:3: error: no producer is registered for class 'CPnl' (did you mean 'CPanel'?)\n"
     "hmi/forms.xml:3:3: warning: the loader stops reading hmi/forms.xml here: the rest is checked as if this entry, "
     "and those under it, were left out\n",
     "hmicheck: hmi/main.xml: 1 error, 2 warnings\n"},
};

TEST_F(HmicheckProgram, PrintsEachFindingAndEndsWithTheWorstSeverity)
{
    for (const StatusRow &row : kStatusRows) {
        SCOPED_TRACE(row.name);
        describe(row.forms);
        // Findings go to stdout and the summary to stderr, so a clean description leaves stdout
        // empty but still gets its summary line.
        const zttest::ProgramResult result = run({typed("hmi/main.xml")});
        EXPECT_EQ(row.status, result.status);
        EXPECT_EQ(consolePaths(row.out), result.out);
        EXPECT_EQ(consolePaths(row.err), result.err);
    }
}

TEST_F(HmicheckProgram, JsonGivesOneObjectALine)
{
    // The image name in the file is icons\"x".png, chosen because it holds both characters that
    // JSON must escape: the backslash comes out doubled and each quote gets a backslash before it.
    describe("  <widget name=\"m\" class=\"CImageBox\" active=\"yes\">\n"
             "    <property class=\"image\" name=\"image\">icons\\\"x\".png</property>\n"
             "  </widget>\n");
    const zttest::ProgramResult result = run({typed("hmi/main.xml"), "--format", "json"});
    EXPECT_EQ(2, result.status);
    // The second argument is two backslashes, which is how one backslash is spelt inside a JSON
    // string; paths in the JSON form need that spelling, unlike those in the text form.
    EXPECT_EQ(
        consolePaths("{\"file\":\"hmi/forms.xml\",\"line\":2,\"column\":3,\"severity\":\"warning\",\"check\":"
                     "\"active-value\",\"message\":\"active value 'yes' does not count: write 1, true or TRUE\"}\n"
                     "{\"file\":\"hmi/forms.xml\",\"line\":3,\"column\":5,\"severity\":\"error\",\"check\":"
                     "\"image-missing\",\"message\":\"image 'icons\\\\\\\"x\\\".png' is not in the image packet "
                     "res/img.pak, which holds 'flash\\\\0.png', 'icons\\\\7.png', 'icons\\\\home.png' and "
                     "'map\\\\20.png'\"}\n",
                     "\\\\"),
        result.out);
    // Unlike the text form, JSON output comes without a summary on stderr.
    EXPECT_EQ("", result.err);
}

// Bytes that are not UTF-8 stay as they are in the text form and become
// U+FFFD in JSON; control bytes are shown escaped in both.
TEST_F(HmicheckProgram, JsonStaysUtf8)
{
    writePacket();
    write("main.txt", "<imagepacket \"img.pak\">\n<flash \"intro.txt\">\n<file \"forms.txt\">\n");
    write("intro.txt", "");
    // The property name is made of three cases: ff, which is no valid UTF-8, then c3 a9, a valid
    // two-byte character, then a tab. Its element starts at column 20, right after the 19
    // characters of the opening w tag.
    write("forms.txt", "<w \"1\" \"CPanel\" \"\"><p \"\xff\xc3\xa9\t\" \"int\">1</p></w>\n");
    const zttest::ProgramResult text = run({"main.txt", "--compact"});
    EXPECT_EQ(2, text.status);
    EXPECT_EQ(zttest::consoleText("forms.txt:1:20: error: CPanel has no property '\xff\xc3\xa9\\x09'\n"), text.out);
    // The options stand before the file name here and after it in the run above, so both orders
    // are covered. In the expected line the tab's escape \x09 has its own backslash doubled, since
    // a bare \x is not a valid JSON escape.
    const zttest::ProgramResult json = run({"--format", "json", "--compact", "main.txt"});
    EXPECT_EQ(
        zttest::consoleText("{\"file\":\"forms.txt\",\"line\":1,\"column\":20,\"severity\":\"error\",\"check\":"
                            "\"unknown-property\",\"message\":\"CPanel has no property '\\ufffd\xc3\xa9\\\\x09'\"}\n"),
        json.out);
}

TEST_F(HmicheckProgram, ClassesOfALoadedLibraryAreKnown)
{
    describe("  <widget name=\"g\" class=\"CGauge\" active=\"1\">\n"
             "    <property class=\"int\" name=\"level\">5</property>\n"
             "  </widget>\n");
    // The same description is checked twice, so the difference between the results comes from
    // --load alone.
    const zttest::ProgramResult without = run({typed("hmi/main.xml")});
    EXPECT_EQ(2, without.status);
    EXPECT_EQ(
        consolePaths(
            "hmi/forms.xml:2:3: error: no producer is registered for class 'CGauge' (misspelt, or its library not "
            "given with --load?)\n"
            "hmi/forms.xml:2:3: warning: the loader stops reading hmi/forms.xml here: the rest is checked as if this "
            "entry, and those under it, were left out\n"),
        without.out);
    // An empty stdout shows more than a known class: the int property level is accepted as well,
    // which the checker can learn only from the loaded library.
    const zttest::ProgramResult with = run({typed("hmi/main.xml"), "--load", hctest::gaugeLibrary()});
    EXPECT_EQ(0, with.status);
    EXPECT_EQ("", with.out);
}

// A misspelt class is told the nearest of every class registered, those of
// a loaded library among them.
TEST_F(HmicheckProgram, ClassesOfALoadedLibraryAreSuggested)
{
    describe("  <widget name=\"g\" class=\"CGuage\" active=\"1\"/>\n");
    // Both runs expect this warning, because loading the library makes CGauge known but not
    // CGuage: reading stops at the entry either way, and just the hint in the error changes.
    const std::string stops = "hmi/forms.xml:2:3: warning: the loader stops reading hmi/forms.xml here: the rest is "
                              "checked as if this entry, and those under it, were left out\n";
    EXPECT_EQ(consolePaths("hmi/forms.xml:2:3: error: no producer is registered for class 'CGuage' (misspelt, or its "
                           "library not given with --load?)\n" +
                           stops),
              run({typed("hmi/main.xml")}).out);
    EXPECT_EQ(consolePaths("hmi/forms.xml:2:3: error: no producer is registered for class 'CGuage' (did you mean "
                           "'CGauge'?)\n" +
                           stops),
              run({typed("hmi/main.xml"), "--load", hctest::gaugeLibrary()}).out);
}

// The description of tests/tools/hmicheck/fivemistakes, as an author would
// make five mistakes: a malformed colour, a misspelt class, a misspelt
// parent, an image the packet lacks (under a misspelt name), an end tag
// without its '>' (in another file). Every one is told in the first run, at
// its place, and where the loader stops reading.
TEST_F(HmicheckProgram, FiveMistakesAreToldInOneRun)
{
    std::filesystem::create_directories(dir / "hmi");
    // The files are copied so that the program runs in the test's own directory, next to the
    // packet laid below, and the source folder needs no packet.
    for (const char *file : {"main.xml", "forms.xml", "extra.xml"})
        std::filesystem::copy_file(std::string(ZT_FIVE_MISTAKES) + "/hmi/" + file, dir / ("hmi/" + std::string(file)));
    std::filesystem::create_directories(dir / "res");
    // The packet holds icons\route.png but not icons\rout.png, which is what makes the image
    // finding appear and gives it a name to suggest. Adding the short name here would remove one
    // of the five errors.
    vrtest::layPack(dir / "res/nav.pak",
                    {{"icons\\back.png", "back"}, {"icons\\home.png", "home"}, {"icons\\route.png", "route"}});

    const zttest::ProgramResult text = run({typed("hmi/main.xml")});
    EXPECT_EQ(2, text.status);
    EXPECT_EQ(consolePaths(
                  "hmi/forms.xml:3:5: error: color value '#20304' of property 'background' is malformed: write "
                  "#RRGGBB or #RRGGBBAA\n"
                  "hmi/forms.xml:5:3: error: no producer is registered for class 'CLable' (did you mean 'CLabel'?)\n"
                  "hmi/forms.xml:5:3: warning: the loader stops reading hmi/forms.xml here: the rest is checked as if "
                  "this entry, and those under it, were left out\n"
                  "hmi/forms.xml:8:3: error: parent 'mian' of 'list' is not defined before it (did you mean 'main'?)\n"
                  "hmi/forms.xml:10:5: error: image 'icons\\rout.png' is not in the image packet res/nav.pak (did you "
                  "mean 'icons\\route.png'?)\n"
                  "hmi/extra.xml:5:61: error: the end tag </widget opened at hmi/extra.xml:5:53 is not closed: '>' is "
                  "missing (the file does not parse: the loader reads none of it)\n"),
              text.out);
    EXPECT_EQ(consolePaths("hmicheck: hmi/main.xml: 5 errors, 1 warning\n"), text.err);

    const zttest::ProgramResult json = run({typed("hmi/main.xml"), "--format", "json"});
    EXPECT_EQ(2, json.status);
    // One fragment for each finding, in the order of the text output; the file name and message
    // are left out because the text run has compared them.
    const std::string lines[] = {
        "\"line\":3,\"column\":5,\"severity\":\"error\",\"check\":\"bad-value\"",
        "\"line\":5,\"column\":3,\"severity\":\"error\",\"check\":\"unknown-class\"",
        "\"line\":5,\"column\":3,\"severity\":\"warning\",\"check\":\"reading-stops\"",
        "\"line\":8,\"column\":3,\"severity\":\"error\",\"check\":\"missing-parent\"",
        "\"line\":10,\"column\":5,\"severity\":\"error\",\"check\":\"image-missing\"",
        "\"line\":5,\"column\":61,\"severity\":\"error\",\"check\":\"file-malformed\"",
    };
    std::size_t from = 0;
    for (const std::string &line : lines) {
        // Each search starts where the last match ended, so the findings must also come in this
        // order. The assertion has to stop the test on a miss, as adding to npos would wrap round
        // to a small offset and the next searches would mean nothing.
        const std::size_t at = json.out.find(line, from);
        ASSERT_NE(std::string::npos, at) << line << " in\n" << json.out;
        from = at + line.size();
    }
    // With one object a line, six newlines mean that nothing was reported beyond the six findings
    // matched above.
    EXPECT_EQ(6, std::count(json.out.begin(), json.out.end(), '\n'));
}

// message is just the first line of the expected stderr; the test appends the usage text, which is
// the same for each row.
struct UsageRow {
    std::vector<std::string> args;
    const char *message;
};

TEST_F(HmicheckProgram, BadCommandLinesEndWithStatus3)
{
    const std::string usage =
        "usage: hmicheck <configuration file> [--compact] [--load lib.so]... [--format text|json]\n"
        "  --compact      read the compact text (loadEx) instead of XML\n"
        "  --load lib.so  load a library of widget classes first (its producers and meta-objects)\n"
        "  --format json  one JSON object a line: file, line, column, severity, check, message\n";
    // None of the files named here is written, yet the expected message is about the command line:
    // such mistakes are told before the configuration is opened. Two rows end with an option that
    // takes a value, to cover a value lacking at the end of the list.
    const UsageRow rows[] = {
        {{}, "hmicheck: no configuration file\n"},
        {{"a.xml", "b.xml"}, "hmicheck: more than one configuration file\n"},
        {{"a.xml", "--format"}, "hmicheck: --format needs a value\n"},
        {{"a.xml", "--format", "xml"}, "hmicheck: unknown format xml (text or json)\n"},
        {{"a.xml", "--quick"}, "hmicheck: unknown option --quick\n"},
        {{"a.xml", "--load"}, "hmicheck: --load needs a value\n"},
    };
    for (const UsageRow &row : rows) {
        const zttest::ProgramResult result = run(row.args);
        // Status 3 is kept apart from 0, 1 and 2, which grade a description, so a caller can tell
        // that nothing was checked.
        EXPECT_EQ(3, result.status) << row.message;
        EXPECT_EQ(zttest::consoleText(row.message + usage), result.err);
        EXPECT_EQ("", result.out);
    }
    const zttest::ProgramResult missing = run({"hmi/main.xml", "--load", dir / "none.so"});
    EXPECT_EQ(3, missing.status);
    // Only the start is compared, since the text after the colon is the reason for the failed load
    // and may differ between systems.
    EXPECT_EQ(0u, missing.err.find("hmicheck: cannot load " + (dir / "none.so") + ": ")) << missing.err;
}

} // namespace
