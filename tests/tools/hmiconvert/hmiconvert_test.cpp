// The hmiconvert program: the compact text it writes for a small
// description, byte for byte; what it refuses, with its message and no
// output; bad command lines.
#include "tests/tools/hmiconvert/convertfixture.h"

#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/runprogram.h"
#include "tests/tools/typedpaths.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using convtest::ConvertTest;
using tooltest::consolePaths;
using tooltest::typed;

const char kConfig[] = "<hmi>\n"
                       "  <imagepacket name=\"img.pak\"/>\n"
                       "  <flash name=\"intro.xml\"/>\n"
                       "  <file name=\"forms.xml\"/>\n"
                       "</hmi>\n";
const char kFlash[] = "<hmi>\n"
                      "  <widget name=\"flash\" class=\"CStartupFlash\">\n"
                      "    <property class=\"string\" name=\"images\">flash\\0.png</property>\n"
                      "    <property class=\"zt_uint16\" name=\"switchtime\">100</property>\n"
                      "  </widget>\n"
                      "</hmi>\n";

class HmiconvertProgram : public ConvertTest
{
protected:
    zttest::ProgramResult run(const std::vector<std::string> &args) const
    {
        return zttest::runProgram(ZT_HMICONVERT, args, dir.path());
    }
    void describe(const std::string &forms, const std::string &config = kConfig,
                  const std::string &flash = kFlash) const
    {
        writePackets();
        std::filesystem::remove_all(dir / "out");
        write("hmi/main.xml", config);
        write("hmi/intro.xml", flash);
        write("hmi/forms.xml", "<hmi>\n" + forms + "</hmi>\n");
    }
};

TEST_F(HmiconvertProgram, WritesTheCompactTextOfADescription)
{
    describe("  <widget name=\"main\" class=\"CPanel\" active=\"true\">\n"
             "    <property class=\"int\" name=\"width\">800</property>\n"
             "  </widget>\n"
             "  <widget name=\"tabs\" class=\"CTabControl\" parent=\"main\">\n"
             "    <widget><property class=\"color\" name=\"background\">#102030</property></widget>\n"
             "  </widget>\n"
             "  <widget name=\"go\" class=\"CButton\" parent=\"tabs\">\n"
             "    <property class=\"image\" name=\"image\">icons\\7.png</property>\n"
             "  </widget>\n"
             "  <widget name=\"page\" class=\"CPanel\" parent=\"tabs\"/>\n"
             "  <widget name=\"tabs\" class=\"CTabControl\">\n"
             "    <page button=\"go\" panel=\"page\" active=\"1\"/>\n"
             "    <deco panel=\"page\" widget=\"gone\"/>\n"
             "  </widget>\n"
             "  <widget name=\"view\" class=\"CMapPanel\" parent=\"page\">\n"
             "    <map name=\"city\" class=\"CMap\"/>\n"
             "  </widget>\n"
             "  <connection><from>go</from><signal>clicked()</signal><to>tabs</to><channel>nextPage()</channel>"
             "</connection>\n");
    const zttest::ProgramResult result = run({typed("hmi/main.xml"), "out"});
    EXPECT_EQ(0, result.status) << result.err;
    EXPECT_EQ(consolePaths("hmiconvert: wrote out/main.txt\nhmiconvert: wrote out/intro.txt\n"
                           "hmiconvert: wrote out/forms.txt\nhmiconvert: wrote out/main.map\n"),
              result.out);
    EXPECT_EQ("", result.err);
    // Both packet entries (the flash plays from the second), the flash, the
    // form file, and a line break after the last entry.
    EXPECT_EQ("<imagepacket \"img.pak\">\n<flashpacket \"img.pak\">\n<flash \"intro.txt\">\n<file \"forms.txt\">\n",
              zttest::readFile(dir / "out/main.txt"));
    EXPECT_EQ("<w \"0\" \"CStartupFlash\" \"\">\n"
              "<p \"images\" \"string\">flash\\0.png</p>\n"
              "<p \"switchtime\" \"zt_uint16\">100</p>\n"
              "</w>\n",
              zttest::readFile(dir / "out/intro.txt"));
    // Ids in the order the objects were made (the map by its panel's
    // entry); a name that is entered again keeps its id; a name of nothing
    // is -1; the image by its number.
    EXPECT_EQ("<w \"0\" \"CPanel\" \"\" active=\"1\">\n"
              "<p \"width\" \"int\">800</p>\n"
              "</w>\n"
              "<w \"1\" \"CTabControl\" \"0\">\n"
              "<w>\n"
              "<p \"background\" \"color\">#102030</p>\n"
              "</w>\n"
              "</w>\n"
              "<w \"2\" \"CButton\" \"1\">\n"
              "<p \"image\" \"image\">7</p>\n"
              "</w>\n"
              "<w \"3\" \"CPanel\" \"1\">\n"
              "</w>\n"
              "<w \"1\" \"CTabControl\" \"\">\n"
              "<page \"2\" \"3\" active=\"1\">\n"
              "<deco \"3\" \"-1\">\n"
              "</w>\n"
              "<w \"4\" \"CMapPanel\" \"3\">\n"
              "<map \"5\" \"CMap\">\n"
              "</w>\n"
              "<con><a>2</a><b>clicked()</b><c>1</c><ch>nextPage()</ch></con>\n",
              zttest::readFile(dir / "out/forms.txt"));
    EXPECT_EQ("0 main\n1 tabs\n2 go\n3 page\n4 view\n5 city\n", zttest::readFile(dir / "out/main.map"));

    const zttest::ProgramResult reserved = run({typed("hmi/main.xml"), "out", "--reserve", "7"});
    EXPECT_EQ(0, reserved.status) << reserved.err;
    EXPECT_EQ("7 main\n8 tabs\n9 go\n10 page\n11 view\n12 city\n", zttest::readFile(dir / "out/main.map"));
    EXPECT_EQ("<w \"7\" \"CPanel\" \"\" active=\"1\">\n", zttest::readFile(dir / "out/forms.txt").substr(0, 31));
}

// Without a flash in the XML, the compact configuration still has its
// flash entry (no form file is read before it), with an empty text; and
// without a packet, no packet entries.
TEST_F(HmiconvertProgram, WritesAnEmptyFlashWhenThereIsNone)
{
    describe("  <widget name=\"main\" class=\"CPanel\" active=\"1\"/>\n",
             "<hmi>\n  <file name=\"forms.xml\"/>\n</hmi>\n");
    const zttest::ProgramResult result = run({typed("hmi/main.xml"), "out"});
    EXPECT_EQ(0, result.status) << result.err;
    EXPECT_EQ("<flash \"flash.txt\">\n<file \"forms.txt\">\n", zttest::readFile(dir / "out/main.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir / "out/flash.txt"));
    EXPECT_EQ("", zttest::readFile(dir / "out/flash.txt"));
    EXPECT_EQ("<w \"0\" \"CPanel\" \"\" active=\"1\">\n</w>\n", zttest::readFile(dir / "out/forms.txt"));
}

struct RefusalRow {
    const char *name;
    std::string forms;
    std::string message;
    std::string config = kConfig;
    std::string flash = kFlash;
    std::vector<std::string> options = {};
};

std::string widgets(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "  <widget name=\"w" + std::to_string(i) + "\" class=\"CPanel\"/>\n";
    return text;
}

std::string flashOf(int images)
{
    std::string text = "<hmi>\n  <widget name=\"flash\" class=\"CStartupFlash\">\n";
    for (int i = 0; i < images; ++i)
        text += "    <property class=\"string\" name=\"images\">flash\\0.png</property>\n";
    return text + "  </widget>\n</hmi>\n";
}

std::string configOf(int forms)
{
    std::string text = "<hmi>\n  <imagepacket name=\"img.pak\"/>\n  <flash name=\"intro.xml\"/>\n";
    for (int i = 10; i < 10 + forms; ++i)
        text += "  <file name=\"forms" + std::to_string(i) + ".xml\"/>\n";
    return text + "</hmi>\n";
}

const std::string kTitle(50, 't');
const std::string kSignal = std::string(78, 's') + "()";

std::string titled(const std::string &title)
{
    return "  <widget name=\"a\" class=\"CLabel\">\n    <property class=\"string\" name=\"title\">" + title +
           "</property>\n  </widget>\n";
}

std::string imaged(const std::string &image)
{
    return "  <widget name=\"a\" class=\"CImageBox\">\n    <property class=\"image\" name=\"image\">" + image +
           "</property>\n  </widget>\n";
}

const RefusalRow kRefusals[] = {
    {"a class no producer makes", "  <widget name=\"a\" class=\"CPanl\"/>\n",
     "hmi/forms.xml:2:3: widget entry 'a' of class 'CPanl' makes no object: the description does not load in full "
     "(see hmicheck)"},
    {"a value over its capacity", titled(kTitle),
     "hmi/forms.xml:3:5: property value '" + kTitle + "' is 50 bytes, over the 49 compact text holds"},
    {"a value holding <", titled("a&lt;b"),
     "hmi/forms.xml:3:5: property value 'a<b' holds '<', which compact text cannot"},
    {"a value holding a double quote", titled("a\"b"),
     "hmi/forms.xml:3:5: property value 'a\"b' holds a double quote, which compact text cannot"},
    {"a signal over its capacity",
     "  <widget name=\"a\" class=\"CButton\"/>\n  <connection><from>a</from><signal>" + kSignal +
         "</signal><to>a</to><channel>click()</channel></connection>\n",
     "hmi/forms.xml:3:3: signal '" + kSignal + "' is 80 bytes, over the 79 compact text holds"},
    {"an image without a number", imaged("icons\\home.png"),
     "hmi/forms.xml:3:5: image 'icons\\home.png' has no number: compact text names images by numbers 0 to 200, the "
     "file names of pack entries (icons\\7.png is 7)"},
    {"an image numbered over 200", imaged("icons\\201.png"),
     "hmi/forms.xml:3:5: image 'icons\\201.png' has no number: compact text names images by numbers 0 to 200, the "
     "file names of pack entries (icons\\7.png is 7)"},
    {"an image the packet lacks", imaged("icons\\9.png"),
     "hmi/forms.xml:3:5: image 'icons\\9.png' is not in the image packet img.pak, so no number stands for it"},
    {"an image whose number names another", imaged("map\\007.png"),
     "hmi/forms.xml:3:5: image 'map\\007.png' cannot be numbered: number 7 stands for 'icons\\7.png' in the "
     "packet"},
    {"more than 1000 ids", widgets(1001),
     "the description makes 1001 objects: from id 0 that is more than the 1000 ids (0 to 999) of compact text"},
    {"1000 ids after one of the application's",
     widgets(1000),
     "the description makes 1000 objects: from id 1 that is more than the 1000 ids (0 to 999) of compact text",
     kConfig,
     kFlash,
     {"--reserve", "1"}},
    // 27 bytes of entry, 40 images of 37 bytes, 5 bytes of end.
    {"a flash text over 1500 bytes", "", "the flash text is 1512 bytes, over the 1500 the loader reads", kConfig,
     flashOf(40)},
    // 68 bytes of packets and flash, 36 form files of 21 bytes each.
    {"a configuration text over 799 bytes", "", "the configuration text is 823 bytes, over the 799 the loader reads",
     configOf(36)},
    {"two flash entries", "", "the configuration has 2 flash entries: compact text plays one flash",
     "<hmi>\n  <imagepacket name=\"img.pak\"/>\n  <flash name=\"intro.xml\"/>\n  <flash name=\"intro.xml\"/>\n"
     "</hmi>\n"},
    {"a flash before the packet", "",
     "hmi/main.xml:2:3: the flash entry stands before the imagepacket entry: put the packet first",
     "<hmi>\n  <flash name=\"intro.xml\"/>\n  <imagepacket name=\"img.pak\"/>\n</hmi>\n"},
    {"a flash description with a panel", "",
     "hmi/intro.xml:2:3: 'w' of class 'CPanel' in the flash description: compact flash text holds the flash alone",
     kConfig, "<hmi>\n  <widget name=\"w\" class=\"CPanel\"/>\n</hmi>\n"},
};

TEST_F(HmiconvertProgram, RefusesWhatCompactTextCannotHoldAndWritesNothing)
{
    for (const RefusalRow &row : kRefusals) {
        SCOPED_TRACE(row.name);
        describe(row.forms, row.config, row.flash);
        for (int i = 10; i < 46; ++i)
            write("hmi/forms" + std::to_string(i) + ".xml", "<hmi/>\n");
        std::vector<std::string> args = {typed("hmi/main.xml"), typed("out/compact")};
        args.insert(args.end(), row.options.begin(), row.options.end());
        const zttest::ProgramResult result = run(args);
        EXPECT_EQ(1, result.status);
        EXPECT_EQ(consolePaths("hmiconvert: " + row.message + "\nhmiconvert: nothing written\n"), result.err);
        EXPECT_EQ("", result.out);
        EXPECT_FALSE(std::filesystem::exists(dir / "out/compact"));
    }
}

TEST_F(HmiconvertProgram, BadCommandLinesEndWithStatus2)
{
    const std::string usage = "usage: hmiconvert <configuration file> <output folder> [--reserve N]\n"
                              "  --reserve N  ids start at N (the application gives N objects with "
                              "registerEntityEx)\n";
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        {{}, "hmiconvert: a configuration file and an output folder, please\n"},
        {{"a.xml"}, "hmiconvert: a configuration file and an output folder, please\n"},
        {{"a.xml", "out", "more"}, "hmiconvert: a configuration file and an output folder, please\n"},
        {{"a.xml", "out", "--reserve"}, "hmiconvert: --reserve needs a value\n"},
        {{"a.xml", "out", "--reserve", "1000"}, "hmiconvert: --reserve takes a number from 0 to 999, not 1000\n"},
        {{"a.xml", "out", "--reserve", "-1"}, "hmiconvert: --reserve takes a number from 0 to 999, not -1\n"},
        {{"a.xml", "out", "--fast"}, "hmiconvert: unknown option --fast\n"},
    };
    for (const auto &row : rows) {
        const zttest::ProgramResult result = run(row.first);
        EXPECT_EQ(2, result.status) << row.second;
        EXPECT_EQ(zttest::consoleText(row.second + usage), result.err);
    }
}

} // namespace
