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

// The configuration describe() writes by default: the packet, then the flash, then the one form
// file. The order matters, since a flash before the packet is refused.
const char kConfig[] = "<hmi>\n"
                       "  <imagepacket name=\"img.pak\"/>\n"
                       "  <flash name=\"intro.xml\"/>\n"
                       "  <file name=\"forms.xml\"/>\n"
                       "</hmi>\n";
// WarnsOnceForEachValueInReadingOrder swaps the 100 here by searching for it with the brackets on
// either side, so the value must keep that form.
const char kFlash[] = "<hmi>\n"
                      "  <widget name=\"flash\" class=\"CStartupFlash\">\n"
                      "    <property class=\"string\" name=\"images\">flash\\0.png</property>\n"
                      "    <property class=\"zt_uint16\" name=\"switchtime\">100</property>\n"
                      "  </widget>\n"
                      "</hmi>\n";

// Runs the program on descriptions laid out in the test's own folder; the tests then look at its
// exit status, its two outputs and the files it leaves.
class HmiconvertProgram : public ConvertTest
{
protected:
    zttest::ProgramResult run(const std::vector<std::string> &args) const
    {
        // Started in the test folder, so that hmi/main.xml and out in the arguments mean the
        // test's own files and the messages can be compared with relative paths.
        return zttest::runProgram(ZT_HMICONVERT, args, dir.path());
    }
    void describe(const std::string &forms, const std::string &config = kConfig,
                  const std::string &flash = kFlash) const
    {
        // writePackets() makes out/res as well, so out is removed after it and not before. A file
        // found below out later was then written by the program, and a loop that calls describe()
        // for each row starts without the output of the row before.
        writePackets();
        std::filesystem::remove_all(dir / "out");
        write("hmi/main.xml", config);
        write("hmi/intro.xml", flash);
        write("hmi/forms.xml", "<hmi>\n" + forms + "</hmi>\n");
    }
};

TEST_F(HmiconvertProgram, WritesTheCompactTextOfADescription)
{
    // tabs is entered twice, the deco names a widget gone that nothing makes, and city comes into
    // being only by the map entry; each shows in the ids checked below. The active="true" of main
    // comes out as active="1".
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
    // The output folder does not exist at this point; the program has to make it.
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
    // The flash stands under id 0 in its own text, and the first form object has 0 as well:
    // main.map lists only the objects of the form file.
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
    // Six objects: tabs is listed once although it is entered twice, and gone is not listed.
    EXPECT_EQ("0 main\n1 tabs\n2 go\n3 page\n4 view\n5 city\n", zttest::readFile(dir / "out/main.map"));

    // The same input again, over the files just written. Each id moves up by 7: main from 0 to 7,
    // city from 5 to 12.
    const zttest::ProgramResult reserved = run({typed("hmi/main.xml"), "out", "--reserve", "7"});
    EXPECT_EQ(0, reserved.status) << reserved.err;
    EXPECT_EQ("7 main\n8 tabs\n9 go\n10 page\n11 view\n12 city\n", zttest::readFile(dir / "out/main.map"));
    // 31 is the length of the expected first line with its line break, so only that line is
    // compared.
    EXPECT_EQ("<w \"7\" \"CPanel\" \"\" active=\"1\">\n", zttest::readFile(dir / "out/forms.txt").substr(0, 31));
}

// Without a flash in the XML, the compact configuration still has its
// flash entry (no form file is read before it), with an empty text; and
// without a packet, no packet entries.
TEST_F(HmiconvertProgram, WritesAnEmptyFlashWhenThereIsNone)
{
    // This configuration names neither a packet nor a flash. describe() still writes intro.xml,
    // but nothing refers to it, so the empty text gets the name flash.txt and not intro.txt.
    describe("  <widget name=\"main\" class=\"CPanel\" active=\"1\"/>\n",
             "<hmi>\n  <file name=\"forms.xml\"/>\n</hmi>\n");
    const zttest::ProgramResult result = run({typed("hmi/main.xml"), "out"});
    EXPECT_EQ(0, result.status) << result.err;
    EXPECT_EQ("<flash \"flash.txt\">\n<file \"forms.txt\">\n", zttest::readFile(dir / "out/main.txt"));
    // main.txt names this file, so it has to be there even with nothing in it.
    EXPECT_TRUE(std::filesystem::exists(dir / "out/flash.txt"));
    EXPECT_EQ("", zttest::readFile(dir / "out/flash.txt"));
    EXPECT_EQ("<w \"0\" \"CPanel\" \"\" active=\"1\">\n</w>\n", zttest::readFile(dir / "out/forms.txt"));
}

// One description the program must refuse. The message is the middle of the expected error text:
// the test puts the program's name before it and the closing line after it. The last three fields
// have defaults, so a row gives them only when its point lies in the configuration, the flash or
// the options.
struct RefusalRow {
    const char *name;
    std::string forms;
    std::string message;
    std::string config = kConfig;
    std::string flash = kFlash;
    std::vector<std::string> options = {};
};

// Each name is different because an entry with a name used before adds no object. widgets(1001)
// would take the ids 0 to 1000, one more than there are.
std::string widgets(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "  <widget name=\"w" + std::to_string(i) + "\" class=\"CPanel\"/>\n";
    return text;
}

// The images are all the same, since only the length of the text counts. 39 of them would give 27
// + 39 * 37 + 5 = 1475 bytes, still within 1500, so 40 is the smallest number that goes over.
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
    // Counting from 10 keeps the numbers at two digits, so that each form file adds an entry of
    // the same length. configOf(36) names forms10.xml to forms45.xml, which the refusal test
    // writes.
    for (int i = 10; i < 10 + forms; ++i)
        text += "  <file name=\"forms" + std::to_string(i) + ".xml\"/>\n";
    return text + "</hmi>\n";
}

// One byte over the 49 a property value may have. kRefusals reads this and kSignal while it is
// initialized, so both must be defined before it: such objects of one source file are set up in
// the order of their definitions.
const std::string kTitle(50, 't');
// 78 letters and the two parentheses make 80 bytes, one over the 79 a signal may have.
const std::string kSignal = std::string(78, 's') + "()";

std::string titled(const std::string &title)
{
    // The title goes in as XML text, so a less-than sign must come as an entity; the message then
    // shows the character it stands for. The property is at 3:5 of forms.xml.
    return "  <widget name=\"a\" class=\"CLabel\">\n    <property class=\"string\" name=\"title\">" + title +
           "</property>\n  </widget>\n";
}

std::string imaged(const std::string &image)
{
    return "  <widget name=\"a\" class=\"CImageBox\">\n    <property class=\"image\" name=\"image\">" + image +
           "</property>\n  </widget>\n";
}

// Positions follow from the text: in the second row two blanks and a start tag of 32 characters
// put the end tag at column 35, its 8 characters reach column 42, and the missing '>' is reported
// at 43. With --reserve 1, 1000 objects would need the ids 1 to 1000, past the last one, 999.
// map\007.png gives the number 7, which already stands for icons\7.png in the packet. Rows about
// the configuration or the flash leave the forms empty.
const RefusalRow kRefusals[] = {
    {"a class no producer makes", "  <widget name=\"a\" class=\"CPanl\"/>\n",
     "hmi/forms.xml:2:3: widget entry 'a' of class 'CPanl' makes no object: the description does not load in full "
     "(see hmicheck)"},
    {"a file that does not parse", "  <widget name=\"a\" class=\"CPanel\"></widget\n",
     "hmi/forms.xml:2:43: does not parse: the end tag </widget opened at hmi/forms.xml:2:35 is not closed: '>' is "
     "missing"},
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
        // Only the row with 36 form files names these, forms10 to forms45. They are there so that
        // the row is refused for its length and not for a file that cannot be opened.
        for (int i = 10; i < 46; ++i)
            write("hmi/forms" + std::to_string(i) + ".xml", "<hmi/>\n");
        // The output folder is one that does not exist, so a refusal must leave it unmade and not
        // just empty.
        std::vector<std::string> args = {typed("hmi/main.xml"), typed("out/compact")};
        args.insert(args.end(), row.options.begin(), row.options.end());
        const zttest::ProgramResult result = run(args);
        EXPECT_EQ(1, result.status);
        // The whole error text is compared, so a warning or a second complaint would fail the row
        // too.
        EXPECT_EQ(consolePaths("hmiconvert: " + row.message + "\nhmiconvert: nothing written\n"), result.err);
        EXPECT_EQ("", result.out);
        EXPECT_FALSE(std::filesystem::exists(dir / "out/compact"));
    }
}

// Values written as they stand that the quick loader will not read: each
// is a warning on standard error, and the conversion is written with the
// value as it was.
struct UnreadableRow {
    const char *name;
    std::string type;
    std::string property;
    std::string value;
    // The full error text with its line break, unlike the message of a RefusalRow: a warning
    // carries no program name.
    std::string message;
    // Last, so that rows can leave it out; the image rows give CImageBox.
    std::string widgetClass = "CLabel";
};

std::string valued(const UnreadableRow &row)
{
    // Takes three lines, with the property on the second, which is 3:5 of forms.xml when this is
    // the first widget. The value is not escaped.
    return "  <widget name=\"a\" class=\"" + row.widgetClass + "\">\n    <property class=\"" + row.type + "\" name=\"" +
           row.property + "\">" + row.value + "</property>\n  </widget>\n";
}

// Rows 0 and 3, the colour of five digits and the rect of three numbers, are also used by index in
// the tests below, so a new row must not go before them. In the row with the tab the value holds
// the real character, while the message shows it as \x09.
const UnreadableRow kUnreadable[] = {
    {"a colour of five digits", "color", "background", "#20304",
     "hmi/forms.xml:3:5: warning: color value '#20304' of property 'background' is malformed, and the loader will "
     "not parse it: write #RRGGBB or #RRGGBBAA\n"},
    {"a colour of seven digits", "color", "background", "#1020304",
     "hmi/forms.xml:3:5: warning: color value '#1020304' of property 'background' is malformed, and the loader will "
     "not parse it: write #RRGGBB or #RRGGBBAA\n"},
    {"a colour with a tab inside", "color", "textColor", "#10\t2030",
     "hmi/forms.xml:3:5: warning: color value '#10\\x092030' of property 'textColor' is malformed, and the loader "
     "will not parse it: write #RRGGBB or #RRGGBBAA\n"},
    {"a rect of three numbers", "rect", "rect", "1,2,3",
     "hmi/forms.xml:3:5: warning: rect value '1,2,3' of property 'rect' is malformed, and the loader will not parse "
     "it: write x,y,width,height\n"},
    {"a rect of negative width", "rect", "rect", "1,2,-3,4",
     "hmi/forms.xml:3:5: warning: rect value '1,2,-3,4' of property 'rect' is malformed, and the loader will not "
     "parse it: write x,y,width,height\n"},
    {"a font of size 0", "font", "font", "0",
     "hmi/forms.xml:3:5: warning: font value '0' of property 'font' is malformed, and the loader will not parse it: "
     "write a size from 1 to 512, or size,bold\n"},
    {"a font in italics", "font", "font", "16,italic",
     "hmi/forms.xml:3:5: warning: font value '16,italic' of property 'font' is malformed, and the loader will not "
     "parse it: write a size from 1 to 512, or size,bold\n"},
    {"an int with a unit", "int", "width", "12px",
     "hmi/forms.xml:3:5: warning: value '12px' of property 'width' does not convert to int: the loader will not "
     "read it\n"},
    {"a type no one knows", "colour", "background", "#102030",
     "hmi/forms.xml:3:5: warning: type 'colour' of property 'background' is unknown to the loader: write a type the "
     "variant knows (int, bool, string, zt_uint16, ...) or image, color, rect, font\n"},
    {"an image number without its entry", "image", "image", "9",
     "hmi/forms.xml:3:5: warning: image number '9' of property 'image' names nothing: the image packet img.pak has "
     "no entry numbered 9 (a file named 9.png, for one)\n",
     "CImageBox"},
};

TEST_F(HmiconvertProgram, WarnsAboutEveryValueTheLoaderWillNotRead)
{
    for (const UnreadableRow &row : kUnreadable) {
        SCOPED_TRACE(row.name);
        describe(valued(row));
        const zttest::ProgramResult result = run({typed("hmi/main.xml"), "out"});
        // Warnings alone leave the status at 0; only --strict turns them into a refusal.
        EXPECT_EQ(0, result.status);
        EXPECT_EQ(consolePaths(row.message), result.err);
        EXPECT_EQ(consolePaths("hmiconvert: wrote out/main.txt\nhmiconvert: wrote out/intro.txt\n"
                               "hmiconvert: wrote out/forms.txt\nhmiconvert: wrote out/main.map\n"),
                  result.out);
        // The value is compared exactly as it was given, the real tab of row 2 included. The
        // single widget is object 0.
        EXPECT_EQ("<w \"0\" \"" + row.widgetClass + "\" \"\">\n<p \"" + row.property + "\" \"" + row.type + "\">" +
                      row.value + "</p>\n</w>\n",
                  zttest::readFile(dir / "out/forms.txt"));
    }
}

// Every one in one run, in reading order: the flash's before the forms'.
TEST_F(HmiconvertProgram, WarnsOnceForEachValueInReadingOrder)
{
    std::string flash = kFlash;
    // 5 is the length of the old text; the new one is a character longer. The brackets around 100
    // tie the match to the content of the element.
    flash.replace(flash.find(">100<"), 5, ">soon<");
    describe("  <widget name=\"a\" class=\"CLabel\">\n"
             "    <property class=\"color\" name=\"background\">#20304</property>\n"
             "  </widget>\n"
             "  <widget name=\"b\" class=\"CImageBox\">\n"
             "    <property class=\"image\" name=\"image\">9</property>\n"
             "    <property class=\"color\" name=\"background\">#20304</property>\n"
             "  </widget>\n",
             kConfig, flash);
    const zttest::ProgramResult result = run({typed("hmi/main.xml"), "out"});
    EXPECT_EQ(0, result.status);
    EXPECT_EQ(consolePaths("hmi/intro.xml:4:5: warning: value 'soon' of property 'switchtime' does not convert to "
                           "zt_uint16: the loader will not read it\n"
                           "hmi/forms.xml:3:5: warning: color value '#20304' of property 'background' is malformed, "
                           "and the loader will not parse it: write #RRGGBB or #RRGGBBAA\n"
                           "hmi/forms.xml:6:5: warning: image number '9' of property 'image' names nothing: the image "
                           "packet img.pak has no entry numbered 9 (a file named 9.png, for one)\n"
                           "hmi/forms.xml:7:5: warning: color value '#20304' of property 'background' is malformed, "
                           "and the loader will not parse it: write #RRGGBB or #RRGGBBAA\n"),
              result.err);
}

TEST_F(HmiconvertProgram, WarnsInJsonLines)
{
    describe(valued(kUnreadable[0]) + "  <widget name=\"b\" class=\"CImageBox\">\n"
                                      "    <property class=\"image\" name=\"image\">9</property>\n"
                                      "  </widget>\n");
    const zttest::ProgramResult result = run({typed("hmi/main.xml"), "out", "--format", "json"});
    EXPECT_EQ(0, result.status);
    // Each finding is one object on a line of its own. The check field tells the kinds apart:
    // bad-value for a value that does not parse, image-missing for a number without a packet
    // entry. The second argument is two backslash characters, the way JSON text writes one.
    EXPECT_EQ(consolePaths("{\"file\":\"hmi/forms.xml\",\"line\":3,\"column\":5,\"severity\":\"warning\","
                           "\"check\":\"bad-value\",\"message\":\"color value '#20304' of property 'background' is "
                           "malformed, and the loader will not parse it: write #RRGGBB or #RRGGBBAA\"}\n"
                           "{\"file\":\"hmi/forms.xml\",\"line\":6,\"column\":5,\"severity\":\"warning\","
                           "\"check\":\"image-missing\",\"message\":\"image number '9' of property 'image' names "
                           "nothing: the image packet img.pak has no entry numbered 9 (a file named 9.png, for "
                           "one)\"}\n",
                           "\\\\"),
              result.err);
    EXPECT_TRUE(std::filesystem::exists(dir / "out/forms.txt"));
}

// --strict: the same findings as errors, and a refusal like any other.
TEST_F(HmiconvertProgram, StrictRefusesWhatItWouldWarnAbout)
{
    // The rect of three numbers, which without --strict gives a warning and status 0.
    describe(valued(kUnreadable[3]));
    const zttest::ProgramResult result = run({typed("hmi/main.xml"), typed("out/compact"), "--strict"});
    EXPECT_EQ(1, result.status);
    // Against the row's own message only the word error is different. The finding itself is the
    // reason for the refusal, so only the closing line follows it.
    EXPECT_EQ(consolePaths("hmi/forms.xml:3:5: error: rect value '1,2,3' of property 'rect' is malformed, and the "
                           "loader will not parse it: write x,y,width,height\nhmiconvert: nothing written\n"),
              result.err);
    EXPECT_EQ("", result.out);
    EXPECT_FALSE(std::filesystem::exists(dir / "out/compact"));

    // The closing line stays plain text after the JSON, so not every line of this output parses as
    // JSON.
    const zttest::ProgramResult json =
        run({typed("hmi/main.xml"), typed("out/compact"), "--format", "json", "--strict"});
    EXPECT_EQ(1, json.status);
    EXPECT_EQ(consolePaths("{\"file\":\"hmi/forms.xml\",\"line\":3,\"column\":5,\"severity\":\"error\",\"check\":"
                           "\"bad-value\",\"message\":\"rect value '1,2,3' of property 'rect' is malformed, and the "
                           "loader will not parse it: write x,y,width,height\"}\nhmiconvert: nothing written\n",
                           "\\\\"),
              json.err);
    EXPECT_FALSE(std::filesystem::exists(dir / "out/compact"));

    // An earlier conversion stays as it was.
    describe(valued({"", "rect", "rect", "1,2,3,4", ""}));
    // Without this first conversion there would be nothing to compare with, so a failure ends the
    // test here.
    ASSERT_EQ(0, run({typed("hmi/main.xml"), "out", "--strict"}).status);
    const std::string earlier = zttest::readFile(dir / "out/forms.txt");
    // Written directly, since describe() would remove out and the earlier conversion with it.
    write("hmi/forms.xml", "<hmi>\n" + valued(kUnreadable[3]) + "</hmi>\n");
    EXPECT_EQ(1, run({typed("hmi/main.xml"), "out", "--strict"}).status);
    EXPECT_EQ(earlier, zttest::readFile(dir / "out/forms.txt"));
}

// Refused for another reason, the values' findings come too, before it.
TEST_F(HmiconvertProgram, WarnsAboutValuesOfADescriptionItRefuses)
{
    describe(valued(kUnreadable[0]) + titled(kTitle));
    const zttest::ProgramResult result = run({typed("hmi/main.xml"), "out"});
    EXPECT_EQ(1, result.status);
    // The row's message already ends with a line break, so the reason for the refusal can follow
    // it directly.
    EXPECT_EQ(consolePaths(kUnreadable[0].message + "hmiconvert: hmi/forms.xml:6:5: property value '" + kTitle +
                           "' is 50 bytes, over the 49 compact text holds\nhmiconvert: nothing written\n"),
              result.err);
    EXPECT_FALSE(std::filesystem::exists(dir / "out/forms.txt"));
}

// Values the loader reads give no warning, with --strict too: the forms the
// parsers take, blanks around them, and image numbers the packet holds.
TEST_F(HmiconvertProgram, ReadableValuesGiveNoWarning)
{
    // The message field is not used here. The values lie at edges of what is read: 512 is the
    // largest font size, a rect may have a negative x though not a negative width, blanks may
    // stand around a value and around the numbers of a rect, and hex digits may be of either case.
    // #20304 passes as a string though not as a colour, because the check goes by the type.
    const UnreadableRow rows[] = {
        {"a colour", "color", "background", "#102030", ""},
        {"a colour with alpha, blanks around", "color", "background", " #102030Ff\n", ""},
        {"a rect", "rect", "rect", "-1, 2 ,3,4", ""},
        {"a font", "font", "font", "512,bold", ""},
        {"an int", "int", "width", "-12", ""},
        {"a string of anything", "string", "title", "#20304", ""},
        {"an image number the packet holds", "image", "image", "12", "", "CImageBox"},
        {"an image number with zeros", "image", "image", "007", "", "CImageBox"},
        {"an image by its name", "image", "image", "map\\20.png", "", "CImageBox"},
    };
    for (const UnreadableRow &row : rows) {
        SCOPED_TRACE(row.name);
        describe(valued(row));
        // With --strict a finding fails the run, so an undue warning would show in the status and
        // in the absence of the file as well as in the error text.
        const zttest::ProgramResult result = run({typed("hmi/main.xml"), "out", "--strict"});
        EXPECT_EQ(0, result.status);
        EXPECT_EQ("", result.err);
        EXPECT_TRUE(std::filesystem::exists(dir / "out/forms.txt"));
    }
}

TEST_F(HmiconvertProgram, BadCommandLinesEndWithStatus2)
{
    // Expected after each message below, so a change to the options or their help has to be made
    // here too.
    const std::string usage =
        "usage: hmiconvert <configuration file> <output folder> [--reserve N] [--strict] [--format text|json]\n"
        "  --reserve N    ids start at N (the application gives N objects with registerEntityEx)\n"
        "  --strict       refuse values the loader will not read, instead of warning and writing them as they "
        "stand\n"
        "  --format json  those warnings as JSON lines: file, line, column, severity, check, message\n";
    // 1000 and -1 lie just outside the range 0 to 999. This test writes no a.xml, and the expected
    // texts do not speak of one: the arguments must be refused before the file is missed.
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        {{}, "hmiconvert: a configuration file and an output folder, please\n"},
        {{"a.xml"}, "hmiconvert: a configuration file and an output folder, please\n"},
        {{"a.xml", "out", "more"}, "hmiconvert: a configuration file and an output folder, please\n"},
        {{"a.xml", "out", "--reserve"}, "hmiconvert: --reserve needs a value\n"},
        {{"a.xml", "out", "--reserve", "1000"}, "hmiconvert: --reserve takes a number from 0 to 999, not 1000\n"},
        {{"a.xml", "out", "--reserve", "-1"}, "hmiconvert: --reserve takes a number from 0 to 999, not -1\n"},
        {{"a.xml", "out", "--fast"}, "hmiconvert: unknown option --fast\n"},
        {{"a.xml", "out", "--format"}, "hmiconvert: --format needs a value\n"},
        {{"a.xml", "out", "--format", "xml"}, "hmiconvert: unknown format xml (text or json)\n"},
    };
    for (const auto &row : rows) {
        const zttest::ProgramResult result = run(row.first);
        // Status 2 sets a bad command line apart from status 1, a description that is refused.
        EXPECT_EQ(2, result.status) << row.second;
        EXPECT_EQ(zttest::consoleText(row.second + usage), result.err);
    }
}

} // namespace
