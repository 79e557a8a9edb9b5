// The hmiview program: --help, --load, the findings of a description that
// does not load in full, the inspector's line (--inspect-at), --screens
// and --compare. Each test runs it in a folder of its own holding the
// description, as an author would.
#include "platform/basalt/sdl.h"
#include "tests/platform/vitrine/resources/testpacks.h"
#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/runprogram.h"
#include "tests/support/zttest/tempdir.h"
#include "tests/tools/typedpaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using tooltest::consolePaths;
using tooltest::typed;

// Special values (colours, rectangles) need an image packet.
const char kConfig[] = "<hmi>\n  <imagepacket name=\"img.pak\"/>\n  <file name=\"forms.xml\"/>\n</hmi>\n";

// Lines 2, 7, 10, 12, 14 and 17 begin the entries the rows below name.
const char kForms[] = "<hmi>\n"
                      "  <widget name=\"m\" class=\"CPanel\" active=\"1\">\n"
                      "    <property class=\"int\" name=\"width\">200</property>\n"
                      "    <property class=\"int\" name=\"height\">100</property>\n"
                      "    <property class=\"color\" name=\"background\">#101010</property>\n"
                      "  </widget>\n"
                      "  <widget name=\"b\" class=\"CButton\" parent=\"m\">\n"
                      "    <property class=\"rect\" name=\"rect\">10,20,50,30</property>\n"
                      "    <property class=\"color\" name=\"background\">#204060</property>\n"
                      "  </widget>\n"
                      "  <widget name=\"p\" class=\"CPanel\" parent=\"m\">\n"
                      "    <property class=\"rect\" name=\"rect\">100,10,80,40</property>\n"
                      "  </widget>\n"
                      "  <widget name=\"c\" class=\"CLabel\" parent=\"p\">\n"
                      "    <property class=\"rect\" name=\"rect\">5,5,20,10</property>\n"
                      "  </widget>\n"
                      "  <widget name=\"t\" class=\"CTabControl\" parent=\"m\">\n"
                      "    <property class=\"rect\" name=\"rect\">0,60,200,40</property>\n"
                      "    <property class=\"int\" name=\"barHeight\">15</property>\n"
                      "    <widget><property class=\"color\" name=\"background\">#303030</property></widget>\n"
                      "  </widget>\n"
                      "</hmi>\n";

// Each test is given a temporary folder of its own, and the program runs as a separate process
// with that folder as its working directory. A test therefore judges the program from outside:
// exit status, standard output, standard error and the files left behind. Tests of an XML
// description call describe() before run().
class HmiviewProgram : public ::testing::Test
{
protected:
    // The arguments go to the program as given, without its own name. Relative paths among them,
    // such as golden or shot.png, resolve inside the test's folder, which is where the tests look
    // for the results through dir.
    zttest::ProgramResult run(const std::vector<std::string> &args) const
    {
        return zttest::runProgram(ZT_HMIVIEW, args, dir.path());
    }
    // Lays a whole description: the configuration, the form file it names beside it, and the image
    // packet under res. It may be called again within a test to change the forms: the files are
    // written anew, while other folders, such as a golden set, stay as they are.
    void describe(const std::string &forms) const
    {
        dir.write("hmi/main.xml", kConfig);
        dir.write("hmi/forms.xml", forms);
        // This does not fail when the folder is already there, as on a second describe() in the
        // same test.
        std::filesystem::create_directories(dir / "res");
        vrtest::layPack(dir / "res/img.pak", {{"icons\\7.png", "seven"}});
    }
    // The files of a folder below the test's, by name.
    std::set<std::string> filesIn(const std::string &relative) const
    {
        // A set, because a directory is iterated in no particular order. Folders are listed by
        // name too, but what lies inside them is not, so filesIn(".") gives golden, hmi and res
        // without their contents. A folder that does not exist makes the iterator throw, which
        // fails the test.
        std::set<std::string> names;
        for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(dir / relative))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::string config() const { return typed("hmi/main.xml"); }

    zttest::TempDir dir{"hmiview"};
};

TEST_F(HmiviewProgram, HelpGoesToStandardOutput)
{
    // Two spellings, each alone and beside a configuration, make four runs. No description is laid
    // here, so hmi/main.xml does not exist and help must be given without opening it.
    for (const char *flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        // Help is given even beside a configuration.
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{flag}, std::vector<std::string>{"hmi/main.xml", flag}}) {
            const zttest::ProgramResult result = run(args);
            EXPECT_EQ(0, result.status);
            EXPECT_EQ("", result.err);
            // Position 0 means that the output begins with the usage line; finding it further down
            // would fail.
            EXPECT_EQ(0u, result.out.find(zttest::consoleText("usage: hmiview <configuration file>")));
            // The blank after --inspect matters: without it the entry for --inspect-at would
            // satisfy the search as well, and a missing --inspect would go unnoticed.
            for (const char *option : {"--load LIB", "--inspect ", "--inspect-at X,Y", "--screens DIR", "--compare DIR",
                                       "--tolerance N", "--diffs DIR", "-h, --help", "Escape or q closes it"})
                EXPECT_NE(std::string::npos, result.out.find(option)) << option;
        }
    }
}

// One command line to refuse. The reason is the whole first line expected on standard error, its
// newline included, so that text trailing the message is noticed.
struct BadLine {
    std::vector<std::string> args;
    const char *reason;
};

// The description laid here is sound, so a refusal can come from the command line alone.
TEST_F(HmiviewProgram, RefusesABadCommandLineWithTheUsageOnStandardError)
{
    describe(kForms);
    // The tolerances 256 and -1 lie just outside the range 0 to 255, and -1 must be taken as the
    // value of --tolerance, not as an unknown option. The folders g, a and b are not created: the
    // refusal has to name the misuse of the options, not a folder that cannot be found.
    const BadLine rows[] = {
        {{"hmi/main.xml", "--bogus"}, "hmiview: unknown option --bogus\n"},
        {{"hmi/main.xml", "--load"}, "hmiview: --load needs a value\n"},
        {{"hmi/main.xml", "--inspect-at", "3"}, "hmiview: --inspect-at takes X,Y, not 3\n"},
        {{"hmi/main.xml", "--inspect-at", "3,y"}, "hmiview: --inspect-at takes X,Y, not 3,y\n"},
        {{"hmi/main.xml", "--compare", "g", "--tolerance", "256"},
         "hmiview: --tolerance takes a number from 0 to 255, not 256\n"},
        {{"hmi/main.xml", "--compare", "g", "--tolerance", "-1"},
         "hmiview: --tolerance takes a number from 0 to 255, not -1\n"},
        {{"hmi/main.xml", "--tolerance", "3"}, "hmiview: --tolerance and --diffs go with --compare\n"},
        {{"hmi/main.xml", "--screens", "a", "--compare", "b"}, "hmiview: --screens and --compare do not go together\n"},
        {{"hmi/main.xml", "--watch", "--inspect"}, "hmiview: --inspect and --inspect-at do not go with --watch\n"},
        {{"hmi/main.xml", "--screens", "a", "--form", "m"},
         "hmiview: --screens and --compare draw every form: they take no --form, --screenshot, --inspect, "
         "--inspect-at or --watch\n"},
    };
    for (const BadLine &row : rows) {
        SCOPED_TRACE(row.reason);
        const zttest::ProgramResult result = run(row.args);
        // Status 2 stands for a request that cannot be carried out. The tests below expect 1 where
        // the program did its work but the description has errors, no widget stands at the point,
        // or screens differ.
        EXPECT_EQ(2, result.status);
        EXPECT_EQ("", result.out);
        // The reason must come first, at position 0. The usage may follow anywhere after it.
        EXPECT_EQ(0u, result.err.find(zttest::consoleText(row.reason)));
        EXPECT_NE(std::string::npos, result.err.find("usage: hmiview"));
    }
}

// The two entries fail in different ways. An active value of yes does not count, which is only a
// warning but leaves the description without an active form; the unknown parent is the error that
// stops the reading.
TEST_F(HmiviewProgram, ADescriptionThatDoesNotLoadInFullTellsHmichecksFindings)
{
    describe("<hmi>\n"
             "  <widget name=\"m\" class=\"CPanel\" active=\"yes\"/>\n"
             "  <widget name=\"x\" class=\"CLabel\" parent=\"mian\"/>\n"
             "</hmi>\n");
    const std::string findings =
        "hmi/forms.xml:2:3: warning: active value 'yes' does not count: write 1, true or TRUE\n"
        "hmi/forms.xml:3:3: error: parent 'mian' of 'x' is not defined before it\n"
        "hmi/forms.xml:3:3: warning: the loader stops reading hmi/forms.xml here: the rest is checked as if this "
        "entry, and those under it, were left out\n";
    // With no active form and no --form there is nothing to show, so the run ends with status 1
    // and a hint at --form after the count of errors and warnings.
    const zttest::ProgramResult result = run({config(), "--offscreen"});
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(consolePaths(findings + "hmiview: hmi/main.xml did not load in full: 1 error, 2 warnings\n" +
                           "hmiview: the description has no active form: use --form NAME\n"),
              result.err);

    // The very lines hmicheck prints for the same description.
    const zttest::ProgramResult checked = zttest::runProgram(ZT_HMICHECK, {config()}, dir.path());
    // hmicheck is expected to write the findings to standard output, whereas hmiview writes them
    // to standard error. The comparison is exact, so an added summary line on that stream would
    // fail it.
    EXPECT_EQ(consolePaths(findings), checked.out);
}

// The same description is run three times: without the library, with it, and with a library that
// does not exist. Only the command line changes between the runs.
TEST_F(HmiviewProgram, LoadsALibraryOfWidgetClassesFirst)
{
    describe("<hmi>\n"
             "  <widget name=\"m\" class=\"CPanel\" active=\"1\">\n"
             "    <property class=\"rect\" name=\"rect\">0,0,100,100</property>\n"
             "  </widget>\n"
             "  <widget name=\"g\" class=\"CGauge\" parent=\"m\">\n"
             "    <property class=\"rect\" name=\"rect\">10,10,30,20</property>\n"
             "  </widget>\n"
             "</hmi>\n");
    // The point 15,15 lies inside the gauge's box, which spans 10,10 to 39,29, and inside the form
    // as well. The answer therefore shows whether the gauge was made: the form's line without it,
    // the gauge's with it.
    const zttest::ProgramResult without = run({config(), "--inspect-at", "15,15"});
    // An answer on standard output does not make the run a success: the inspection still takes
    // place, but the error of the load decides the status.
    EXPECT_EQ(1, without.status);
    EXPECT_EQ(consolePaths("hmi/forms.xml:5:3: error: no producer is registered for class 'CGauge' (misspelt, or "
                           "its library not given with --load?)\n"
                           "hmi/forms.xml:5:3: warning: the loader stops reading hmi/forms.xml here: the rest is "
                           "checked as if this entry, and those under it, were left out\n"
                           "hmiview: hmi/main.xml did not load in full: 1 error, 1 warning\n"),
              without.err);
    // What stands there without the gauge is the form.
    EXPECT_EQ(consolePaths("m CPanel 0,0,100,100 hmi/forms.xml:2:3\n"), without.out);

    const zttest::ProgramResult with = run({config(), "--load", ZT_GAUGE_LIBRARY, "--inspect-at", "15,15"});
    EXPECT_EQ(0, with.status) << with.err;
    EXPECT_EQ(consolePaths("g CGauge 10,10,30,20 hmi/forms.xml:5:3\n"), with.out);

    // A library that cannot be loaded ends the run with status 2 and nothing on standard output,
    // unlike an unknown class, which is a finding about the description.
    const zttest::ProgramResult missing = run({config(), "--load", "no-such-library", "--offscreen"});
    EXPECT_EQ(2, missing.status);
    EXPECT_EQ("", missing.out);
    // Only the beginning is compared, since the text after the colon gives the cause and is left
    // open here.
    EXPECT_EQ(0u, missing.err.find("hmiview: cannot load no-such-library: "));
}

// One point to inspect and the line expected for it, without the newline that the test adds.
struct PointRow {
    const char *point;
    const char *line; // "" when no described widget stands there
};

TEST_F(HmiviewProgram, InspectAtNamesTheWidgetAndTheEntryThatMadeIt)
{
    describe(kForms);
    // The box of b is 50 by 30 from 10,20, so its last pixel is 59,49 (10 + 50 - 1, 20 + 30 - 1),
    // and 60,50 already belongs to the form. The label c lies at 5,5 inside p, which is at 100,10,
    // giving 105,15 on the screen. The tab control's bar is 15 high from y 60, so 65 hits the bar
    // and 90 the control below it. The points 250,50 and -1,0 miss the form, which spans 0,0 to
    // 199,99.
    const PointRow rows[] = {
        {"5,5", "m CPanel 0,0,200,100 hmi/forms.xml:2:3"},
        {"10,20", "b CButton 10,20,50,30 hmi/forms.xml:7:3"},
        {"59,49", "b CButton 10,20,50,30 hmi/forms.xml:7:3"},
        {"60,50", "m CPanel 0,0,200,100 hmi/forms.xml:2:3"},
        // A child's rectangle is on the screen, its parent's offset added.
        {"110,20", "c CLabel 105,15,20,10 hmi/forms.xml:14:3"},
        {"150,40", "p CPanel 100,10,80,40 hmi/forms.xml:11:3"},
        // An own child widget is named by the block that addressed it.
        {"100,65", "t[0] CPanel 0,60,200,15 hmi/forms.xml:20:5"},
        {"100,90", "t CTabControl 0,60,200,40 hmi/forms.xml:17:3"},
        {"250,50", ""},
        {"-1,0", ""},
    };
    for (const PointRow &row : rows) {
        SCOPED_TRACE(row.point);
        const zttest::ProgramResult result = run({config(), "--inspect-at", row.point});
        // An empty line selects the case of no widget: status 1, nothing on standard output, and a
        // message on standard error that repeats the point as it was typed.
        if (row.line[0] != '\0') {
            EXPECT_EQ(0, result.status);
            EXPECT_EQ(consolePaths(std::string(row.line) + "\n"), result.out);
            EXPECT_EQ("", result.err);
        } else {
            EXPECT_EQ(1, result.status);
            EXPECT_EQ("", result.out);
            EXPECT_EQ(consolePaths(std::string("hmiview: no described widget at ") + row.point + "\n"), result.err);
        }
    }
    // Several points, one line each, in the order given.
    const zttest::ProgramResult both = run({config(), "--inspect-at", "5,5", "--inspect-at", "10,20"});
    EXPECT_EQ(consolePaths("m CPanel 0,0,200,100 hmi/forms.xml:2:3\nb CButton 10,20,50,30 hmi/forms.xml:7:3\n"),
              both.out);
}

// In compact text a widget is known by its id, so the first word of each expected line is 2 or 1
// instead of a name.
TEST_F(HmiviewProgram, InspectAtReadsCompactTextToo)
{
    // describe() lays an XML description, so this test puts down the packet and the files itself.
    // The configuration is in the test's folder itself here, not under hmi, while the packet is
    // again under res.
    std::filesystem::create_directories(dir / "res");
    vrtest::layPack(dir / "res/img.pak", {{"icons\\7.png", "seven"}});
    dir.write("main.txt", "<imagepacket \"img.pak\">\n<flash \"flash.txt\">\n<file \"forms.txt\">\n");
    // The configuration names this file, so it is laid although it holds nothing.
    dir.write("flash.txt", "");
    // The first line is plain text outside any entry, yet it counts as a line: the form begins at
    // 2:1. The button's entry is indented by two blanks, so it is expected at 5:3, which shows
    // that the column is that of the opening bracket.
    dir.write("forms.txt", "A form and a button.\n"
                           "<w \"1\" \"CPanel\" \"\" active=\"1\">\n"
                           "<p \"rect\" \"rect\">0,0,100,80</p>\n"
                           "</w>\n"
                           "  <w \"2\" \"CButton\" \"1\">\n"
                           "<p \"rect\" \"rect\">20,30,40,10</p>\n"
                           "</w>\n");
    // 25,35 lies in the button's box, 20,30 to 59,39, and 1,1 only in the form. The button's line
    // comes first because the lines follow the order of the points, not that of the entries.
    const zttest::ProgramResult result = run({"main.txt", "--compact", "--inspect-at", "25,35", "--inspect-at", "1,1"});
    EXPECT_EQ(0, result.status) << result.err;
    EXPECT_EQ(zttest::consoleText("2 CButton 20,30,40,10 forms.txt:5:3\n1 CPanel 0,0,100,80 forms.txt:2:1\n"),
              result.out);
}

TEST_F(HmiviewProgram, InspectDrawsTheOutlineOfTheWidgetAtThePoint)
{
    describe(kForms);
    // The point 20,30 is inside b and away from its edges, so an outline along the box shows that
    // the widget was marked, not just the pixel pointed at.
    const zttest::ProgramResult result =
        run({config(), "--inspect", "--inspect-at", "20,30", "--screenshot", "shot.png"});
    ASSERT_EQ(0, result.status) << result.err;
    SDL_Surface *loaded = IMG_Load((dir / "shot.png").c_str());
    ASSERT_TRUE(loaded != NULL);
    // A PNG may load in one of several pixel formats. In RGBA32 the bytes of a pixel lie in memory
    // as red, green, blue, alpha on any byte order, which is what the lambda below relies on.
    SDL_Surface *shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(shot != NULL);
    const auto rgb = [shot](int x, int y) {
        // Rows are stepped by the pitch, not by four times the width, because SDL may pad the end
        // of a row.
        const Uint8 *p = static_cast<const Uint8 *>(shot->pixels) + y * shot->pitch + x * 4;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    // The frame lies inside b's box, 10,20 to 59,49; the form around it is as drawn.
    EXPECT_EQ(0xff00ff, rgb(10, 20));
    EXPECT_EQ(0xff00ff, rgb(59, 49));
    // x 11 is the second column of the box, so the outline is at least two pixels wide on this
    // side.
    EXPECT_EQ(0xff00ff, rgb(11, 35));
    // These two points are one pixel left and one pixel right of the box. They keep the form's
    // background #101010, so the outline does not spill over the edge.
    EXPECT_EQ(0x101010, rgb(9, 20));
    EXPECT_EQ(0x101010, rgb(60, 49));
    SDL_FreeSurface(shot);
}

// --screens and --compare on the description below: form names that are no
// file names, two that differ in case only, a tab control with two pages.
const char kScreenForms[] = "<hmi>\n"
                            "  <widget name=\"main\" class=\"CPanel\" active=\"1\">\n"
                            "    <property class=\"rect\" name=\"rect\">0,0,160,120</property>\n"
                            "    <property class=\"color\" name=\"background\">#102030</property>\n"
                            "  </widget>\n"
                            "  <widget name=\"t\" class=\"CTabControl\" parent=\"main\">\n"
                            "    <property class=\"rect\" name=\"rect\">0,0,160,120</property>\n"
                            "  </widget>\n"
                            "  <widget name=\"b1\" class=\"CButton\" parent=\"t\">\n"
                            "    <property class=\"rect\" name=\"rect\">0,0,40,20</property>\n"
                            "  </widget>\n"
                            "  <widget name=\"b2\" class=\"CButton\" parent=\"t\">\n"
                            "    <property class=\"rect\" name=\"rect\">40,0,40,20</property>\n"
                            "  </widget>\n"
                            "  <widget name=\"one\" class=\"CPanel\" parent=\"t\">\n"
                            "    <property class=\"rect\" name=\"rect\">0,20,160,100</property>\n"
                            "    <property class=\"color\" name=\"background\">#405060</property>\n"
                            "  </widget>\n"
                            "  <widget name=\"two\" class=\"CPanel\" parent=\"t\">\n"
                            "    <property class=\"rect\" name=\"rect\">0,20,160,100</property>\n"
                            "    <property class=\"color\" name=\"background\">#607080</property>\n"
                            "  </widget>\n"
                            "  <widget name=\"t\" class=\"CTabControl\">\n"
                            "    <page button=\"b1\" panel=\"one\" active=\"1\"/>\n"
                            "    <page button=\"b2\" panel=\"two\"/>\n"
                            "  </widget>\n"
                            "  <widget name=\"../x\" class=\"CPanel\">\n"
                            "    <property class=\"rect\" name=\"rect\">0,0,10,10</property>\n"
                            "  </widget>\n"
                            "  <widget name=\"Main\" class=\"CPanel\">\n"
                            "    <property class=\"rect\" name=\"rect\">0,0,10,10</property>\n"
                            "  </widget>\n"
                            "  <widget name=\"CON\" class=\"CPanel\">\n"
                            "    <property class=\"rect\" name=\"rect\">0,0,10,10</property>\n"
                            "  </widget>\n"
                            "</hmi>\n";

// After the heading, each line holds a picture's file name, a tab, and the form or page it shows,
// in the order of the description. The names show the rules: the slash of ../x becomes an
// underscore, Main gets -2 because it differs from main in case only, and CON, a device name on
// Windows, gets an underscore in front. The second entry for t only adds pages, so it has no
// picture of its own.
const char kIndex[] = "# hmiview --screens: a picture for each form and each page of its tab controls\n"
                      "main.png\tmain\n"
                      "main.one.png\tmain, page 1 of t (one)\n"
                      "main.two.png\tmain, page 2 of t (two)\n"
                      ".._x.png\t../x\n"
                      "Main-2.png\tMain\n"
                      "_CON.png\tCON\n";

// Six pictures come from four forms: main gives one for the form and one for each of its two
// pages, and the others give one each.
TEST_F(HmiviewProgram, ScreensWritesAPictureOfEachFormAndPageInsideTheFolder)
{
    describe(kScreenForms);
    const zttest::ProgramResult result = run({config(), "--screens", "golden"});
    ASSERT_EQ(0, result.status) << result.err;
    EXPECT_EQ(zttest::consoleText("hmiview: wrote golden/main.png (main)\n"
                                  "hmiview: wrote golden/main.one.png (main, page 1 of t (one))\n"
                                  "hmiview: wrote golden/main.two.png (main, page 2 of t (two))\n"
                                  "hmiview: wrote golden/.._x.png (../x)\n"
                                  "hmiview: wrote golden/Main-2.png (Main)\n"
                                  "hmiview: wrote golden/_CON.png (CON)\n"),
              result.out);
    // The six pictures and the index. Comparing the whole set also catches a stray file, which
    // checks for single names would miss.
    const std::set<std::string> expected = {"index.txt", "main.png",   "main.one.png", "main.two.png",
                                            ".._x.png",  "Main-2.png", "_CON.png"};
    EXPECT_EQ(expected, filesIn("golden"));
    // Nothing beside the folder: ../x stayed inside it.
    EXPECT_EQ((std::set<std::string>{"golden", "hmi", "res"}), filesIn("."));
    EXPECT_EQ(kIndex, zttest::readFile(dir / "golden/index.txt"));

    // The pages show their own panels: 0x405060 on page one, 0x607080 on two.
    const auto pixel = [this](const std::string &file, int x, int y) {
        SDL_Surface *loaded = IMG_Load((dir / file).c_str());
        // -1 matches no colour, as a packed colour lies between 0 and 0xffffff. A picture that
        // cannot be loaded thus fails the comparison with its file instead of crashing the test.
        if (loaded == NULL)
            return -1;
        SDL_Surface *rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const Uint8 *p = static_cast<const Uint8 *>(rgba->pixels) + y * rgba->pitch + x * 4;
        // Red goes into the high byte, so the value reads like the #rrggbb of the description. It
        // is computed before the surface that p points into is freed.
        const int value = (p[0] << 16) | (p[1] << 8) | p[2];
        SDL_FreeSurface(rgba);
        return value;
    };
    // The point 100,100 lies in the panels of both pages, which span 0,20 to 159,119, so its
    // colour tells which page is shown. main.png has the colour of page one, the page marked
    // active in the description.
    EXPECT_EQ(0x405060, pixel("golden/main.png", 100, 100));
    EXPECT_EQ(0x405060, pixel("golden/main.one.png", 100, 100));
    EXPECT_EQ(0x607080, pixel("golden/main.two.png", 100, 100));
    // Only the form is drawn: the rest of the screen is black.
    EXPECT_EQ(0x000000, pixel("golden/main.png", 300, 300));
}

// The steps build on one another: the set written first serves each comparison, and the picture of
// differences left by the second comparison must be gone after the third.
TEST_F(HmiviewProgram, CompareTellsEachScreenAndFailsOnOneChangedColour)
{
    describe(kScreenForms);
    ASSERT_EQ(0, run({config(), "--screens", "golden"}).status);

    const zttest::ProgramResult same = run({config(), "--compare", "golden"});
    EXPECT_EQ(0, same.status) << same.err;
    EXPECT_EQ(zttest::consoleText("screen    pixels differing  verdict\n"
                                  "main                     0  same\n"
                                  "main.one                 0  same\n"
                                  "main.two                 0  same\n"
                                  ".._x                     0  same\n"
                                  "Main-2                   0  same\n"
                                  "_CON                     0  same\n"
                                  "hmiview: all 6 screens are the same as in golden\n"),
              same.out);

    // Page two's panel a shade lighter: 160 x 100 pixels of one screen.
    std::string changed = kScreenForms;
    // The 7 is the length of #607080, and the colour occurs once in the description. Only red
    // changes, from 0x60 to 0x61, so the pixels differ by 1 in a single channel, the smallest
    // difference there can be.
    changed.replace(changed.find("#607080"), 7, "#617080");
    describe(changed);
    const zttest::ProgramResult differs = run({config(), "--compare", "golden"});
    // One differing screen is enough for status 1. main itself stays the same, because it is drawn
    // with page one in front and the changed panel is on page two.
    EXPECT_EQ(1, differs.status);
    EXPECT_EQ(zttest::consoleText("screen    pixels differing  verdict\n"
                                  "main                     0  same\n"
                                  "main.one                 0  same\n"
                                  "main.two             16000  differs, see golden/main.two.diff.png\n"
                                  ".._x                     0  same\n"
                                  "Main-2                   0  same\n"
                                  "_CON                     0  same\n"
                                  "hmiview: 1 of 6 screens are not the same as in golden (tolerance 0)\n"),
              differs.out);
    // Without --diffs the picture of the differences is put beside the golden one, under the same
    // name with .diff before the ending.
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "golden/main.two.diff.png"));

    // A channel one apart passes from tolerance 1 on; the marks go.
    const zttest::ProgramResult tolerated = run({config(), "--compare", "golden", "--tolerance", "1"});
    // The tolerance is inclusive: a difference of 1 passes at tolerance 1, though it failed at the
    // default of 0.
    EXPECT_EQ(0, tolerated.status) << tolerated.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "golden/main.two.diff.png"));

    // The marks of differences go where --diffs says, not into the set.
    const zttest::ProgramResult elsewhere = run({config(), "--compare", "golden", "--diffs", "marks"});
    // Without --tolerance the limit is 0 again, so the same change counts as a difference once
    // more.
    EXPECT_EQ(1, elsewhere.status);
    // Only the screen that differs leaves a picture. The test does not create the folder marks;
    // the program does.
    EXPECT_EQ((std::set<std::string>{"main.two.diff.png"}), filesIn("marks"));
    EXPECT_FALSE(std::filesystem::exists(dir / "golden/main.two.diff.png"));

    // The marks: the differing panel magenta, the rest the picture in grey.
    SDL_Surface *loaded = IMG_Load((dir / "marks/main.two.diff.png").c_str());
    ASSERT_TRUE(loaded != NULL);
    SDL_Surface *marks = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto rgb = [marks](int x, int y) {
        const Uint8 *p = static_cast<const Uint8 *>(marks->pixels) + y * marks->pitch + x * 4;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    // The first and the last pixel of page two's panel: it starts at 0,20 and is 160 by 100, so it
    // ends at 159,119.
    EXPECT_EQ(0xff00ff, rgb(0, 20));
    EXPECT_EQ(0xff00ff, rgb(159, 119));
    const int outside = rgb(300, 300);
    EXPECT_NE(0xff00ff, outside);
    // A pixel is grey when its three channels are equal. Blue is compared with green here and with
    // red on the next line, so no particular shade is required.
    EXPECT_EQ(outside & 0xff, (outside >> 8) & 0xff);
    EXPECT_EQ(outside & 0xff, (outside >> 16) & 0xff);
    SDL_FreeSurface(marks);
    // The golden set itself is never written by a comparison.
    EXPECT_EQ(kIndex, zttest::readFile(dir / "golden/index.txt"));
}

// Covers the two ways in which set and description can disagree about which screens exist: a
// picture is lacking for a form that is still there, and a picture is left for a form that is not.
TEST_F(HmiviewProgram, CompareFailsOnAMissingAndOnAGoneScreen)
{
    describe(kScreenForms);
    ASSERT_EQ(0, run({config(), "--screens", "golden"}).status);
    std::filesystem::remove(dir / "golden/Main-2.png");
    // The form "CON" is no more.
    std::string changed = kScreenForms;
    // This cuts from the entry for CON to the end of the text, which works because that entry is
    // the last one. The closing tag goes with it and is put back on the next line.
    changed.erase(changed.find("  <widget name=\"CON\""));
    changed += "</hmi>\n";
    describe(changed);
    const zttest::ProgramResult result = run({config(), "--compare", "golden"});
    EXPECT_EQ(1, result.status);
    // The table covers the screens of both sides, so the gone _CON still has a row and counts
    // among the 6. A dash stands where there is no pair of pictures to count pixels in. Both kinds
    // of disagreement fail the comparison.
    EXPECT_EQ(zttest::consoleText("screen    pixels differing  verdict\n"
                                  "main                     0  same\n"
                                  "main.one                 0  same\n"
                                  "main.two                 0  same\n"
                                  ".._x                     0  same\n"
                                  "Main-2                   -  missing\n"
                                  "_CON                     -  gone\n"
                                  "hmiview: 2 of 6 screens are not the same as in golden (tolerance 0)\n"),
              result.out);

    // Written again, the set loses the gone screen's picture.
    ASSERT_EQ(0, run({config(), "--screens", "golden"}).status);
    EXPECT_FALSE(std::filesystem::exists(dir / "golden/_CON.png"));
    // Writing the set again also restored Main-2.png, which the test had removed, so the
    // comparison now finds no difference.
    EXPECT_EQ(0, run({config(), "--compare", "golden"}).status);
}

// A set drawn from part of a description would lack screens and then serve as the measure for
// later comparisons. --inspect-at, in contrast, still answers for the part that was loaded.
TEST_F(HmiviewProgram, ScreensOfADescriptionThatDoesNotLoadInFullAreNotWritten)
{
    describe("<hmi>\n  <widget name=\"x\" class=\"CLabel\" parent=\"mian\"/>\n</hmi>\n");
    const zttest::ProgramResult result = run({config(), "--screens", "golden"});
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(consolePaths("hmi/forms.xml:2:3: error: parent 'mian' of 'x' is not defined before it\n"
                           "hmi/forms.xml:2:3: warning: the loader stops reading hmi/forms.xml here: the rest is "
                           "checked as if this entry, and those under it, were left out\n"
                           "hmiview: hmi/main.xml did not load in full: 1 error, 1 warning\n"
                           "hmiview: no screens written: the description does not load in full\n"),
              result.err);
    // Not even the folder is created, so a refused run leaves nothing that could be taken for a
    // golden set.
    EXPECT_FALSE(std::filesystem::exists(dir / "golden"));
}

} // namespace
