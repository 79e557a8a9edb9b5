// The checker on broken descriptions, one fault each, and the exact
// findings it gives: one, and for an entry the XML loader stops at, where it
// stops. Every description starts from a clean one: an image
// packet res/img.pak, a flash of one frame and one form file. The same
// descriptions held in memory give the same findings.
#include "tests/tools/hmicheck/checkfixture.h"

#include "src/navi/formloom/descriptionfiles.h"
#include "src/navi/formloom/formloom.h"
#include "tests/tools/typedpaths.h"
#include "tools/hmicheck/checkrun.h"
#include "tools/hmicheck/descriptionchecker.h"
#include "tools/hmicheck/findingwriter.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using hctest::CheckTest;

// hmi/main.xml as the rows take it unless they give their own: line 2 the
// packet, line 3 the flash, line 4 the form file.
const std::string kXmlConfig = "<hmi>\n"
                               "  <imagepacket name=\"img.pak\"/>\n"
                               "  <flash name=\"intro.xml\"/>\n"
                               "  <file name=\"forms.xml\"/>\n"
                               "</hmi>\n";
const std::string kXmlFlash = "<hmi>\n"
                              "  <widget name=\"flash\" class=\"CStartupFlash\">\n"
                              "    <property class=\"string\" name=\"images\">flash\\0.png</property>\n"
                              "  </widget>\n"
                              "</hmi>\n";
// main.txt: line 1 the image packet, 2 the flash's, 3 the flash, 4 the form
// file (87 bytes in all).
const std::string kCompactConfig = "<imagepacket \"img.pak\">\n"
                                   "<flashpacket \"img.pak\">\n"
                                   "<flash \"intro.txt\">\n"
                                   "<file \"forms.txt\">\n";
// Its property entry at column 27.
const std::string kCompactFlash = "<w \"0\" \"CStartupFlash\" \"\"><p \"images\" \"string\">flash\\0.png</p></w>\n";
// Form files that give no finding.
const std::string kXmlForms = "  <widget name=\"main\" class=\"CPanel\" active=\"1\"/>\n";
const std::string kCompactForms = "<w \"1\" \"CPanel\" \"\" active=\"1\"></w>\n";

// Rows are filled by position, so the order of the members is part of the table: a new member
// belongs at the end, with a default, or the existing rows shift. A row that stops after expected
// keeps the word "default" in both config and flash, which describe compares against to put in the
// clean texts. A row that changes only the flash must still write "default" for config.
struct Row {
    // Shown through SCOPED_TRACE when the row fails, so it has to be distinct enough to find the
    // row in the table.
    const char *name;
    // Chooses the whole set of files, not just the syntax: main.txt, intro.txt and forms.txt at
    // the top of the test directory when true, hmi/main.xml, hmi/intro.xml and hmi/forms.xml when
    // false. It is also handed to check, so the format read and the files laid out agree.
    bool compact;
    // The form file: inside <hmi> on the lines after the first (XML), or
    // the whole file (compact).
    std::string forms;
    // The complete output, each finding ending in its line break and in the order the checker
    // gives them. It is compared as one string, so a finding too many fails the row just as a
    // missing one does, and an empty text demands silence.
    std::string expected;
    // Replace the configuration (an empty text: no such file) and the flash.
    std::string config = "default";
    // Unlike config, an empty text has no special meaning here: describe would write an empty
    // flash file, not leave it out.
    std::string flash = "default";
};

// A widget "m" of class around one child line, which stands on line 3 at
// column 5.
std::string inWidget(const std::string &className, const std::string &child)
{
    return "  <widget name=\"m\" class=\"" + className + "\">\n    " + child + "\n  </widget>\n";
}

// A button b and a tab control t, then a connection on line 4, column 3.
std::string connection(const std::string &items)
{
    return "  <widget name=\"b\" class=\"CButton\"/>\n  <widget name=\"t\" class=\"CTabControl\"/>\n  <connection>" +
           items + "</connection>\n";
}

// One byte more than the 49 a property value can hold, so the row that uses it tests the exact
// limit. Its expected text shows what is left as substr(1), 49 letters. The parentheses matter:
// with braces the string would be made of the two characters 50 and 'a' instead of fifty letters.
const std::string kFifty(50, 'a');

// Where the XML loader stops, told once per file, when its first entry is
// one the loader stops at.
const std::string kStopsAt23 = "hmi/forms.xml:2:3: warning: the loader stops reading hmi/forms.xml here: the rest is "
                               "checked as if this entry, and those under it, were left out\n";

// The rows are built at start-up from the string constants above, which are initialised in the
// order they are written in this source, so the table has to stay below them. Columns count from 1
// and can be checked by counting the text: <w "1" "CPanel" ""> is 19 bytes, so an entry right
// after it is at column 20. A value over its capacity is reported where the value begins: with
// CLabel the widget tag is 19 bytes and the property tag 20, hence column 40.
const Row kRows[] = {
    // Clean descriptions give nothing.
    {"xml clean", false, kXmlForms, ""},
    {"compact clean", true, kCompactForms, ""},

    // Files.
    {"configuration missing", false, "", "hmi/main.xml:1:1: error: the configuration file cannot be opened\n", ""},
    {"form file missing", false, "", "hmi/main.xml:3:3: error: the form file hmi/gone.xml cannot be opened\n",
     "<hmi>\n  <imagepacket name=\"img.pak\"/>\n  <file name=\"gone.xml\"/>\n</hmi>\n"},
    // The element left open, told at the end tag that comes before its own.
    {"form file malformed", false, "  <widget name=\"a\" class=\"CPanel\">\n",
     "hmi/forms.xml:3:1: error: element <widget> opened at hmi/forms.xml:2:3 is not closed: </hmi> comes before its "
     "</widget> (the file does not parse: the loader reads none of it)\n"},
    {"compact configuration missing", true, "", "main.txt:1:1: error: the configuration file cannot be opened\n", ""},
    {"compact form file missing", true, "", "main.txt:4:1: error: the form file gone.txt cannot be opened\n",
     "<imagepacket \"img.pak\">\n<flashpacket \"img.pak\">\n<flash \"intro.txt\">\n<file \"gone.txt\">\n"},
    // 87 bytes of entries and 712 blanks: the x is the 800th byte.
    {"compact configuration over 799 bytes", true, "",
     "main.txt:5:713: error: text from here on is never read: the loader scans the first 799 bytes of a "
     "configuration\n",
     kCompactConfig + std::string(712, ' ') + "x\n"},
    // Past its buffer the checker reads a file no further than the loader:
    // text that goes on past it is reported where the buffer ends, here in
    // the middle of blanks (line 5 starts at byte 87 of the configuration,
    // line 2 at byte 35 of the form file).
    {"compact configuration going on past its buffer", true, "",
     "main.txt:5:714: error: text from here on is never read: the loader scans the first 799 bytes of a "
     "configuration\n",
     kCompactConfig + std::string(713 + 5000, ' ') + "x\n"},
    {"compact form file going on past its buffer", true,
     "<w \"1\" \"CPanel\" \"\" active=\"1\"></w>\n" + std::string(200000, ' ') + "x\n",
     "forms.txt:2:109966: error: text from here on is never read: the loader reads the first 110000 bytes of a "
     "form file\n"},
    {"compact configuration ending on its last entry", true, "",
     "main.txt:4:18: warning: the last byte of a configuration is never read: end the file with a line break\n",
     kCompactConfig.substr(0, kCompactConfig.size() - 1)},

    // Configuration entries.
    {"packet missing", false, "", "hmi/main.xml:2:3: error: the image packet res/none.pak cannot be opened\n",
     "<hmi>\n  <imagepacket name=\"none.pak\"/>\n  <flash name=\"intro.xml\"/>\n  <file "
     "name=\"forms.xml\"/>\n</hmi>\n"},
    {"second image packet", false, "",
     "hmi/main.xml:3:3: warning: only the first imagepacket entry counts: this one is not used\n",
     "<hmi>\n  <imagepacket name=\"img.pak\"/>\n  <imagepacket name=\"img.pak\"/>\n  <file name=\"forms.xml\"/>\n"
     "</hmi>\n"},
    {"configuration element not read", false, "",
     "hmi/main.xml:4:3: warning: element <files> is not read here: a configuration reads imagepacket, flash and "
     "file\n",
     "<hmi>\n  <imagepacket name=\"img.pak\"/>\n  <flash name=\"intro.xml\"/>\n  <files name=\"forms.xml\"/>\n"
     "</hmi>\n"},
    {"compact packet missing", true, "", "main.txt:1:1: error: the image packet res/none.pak cannot be opened\n",
     "<imagepacket \"none.pak\">\n<flashpacket \"img.pak\">\n<flash \"intro.txt\">\n<file \"forms.txt\">\n"},
    {"compact third packet", true, "",
     "main.txt:3:1: warning: only the first two packet entries count (the image packet, then the flash's): this "
     "one is not used\n",
     "<imagepacket \"img.pak\">\n<flashpacket \"img.pak\">\n<imagepacket \"img.pak\">\n<flash \"intro.txt\">\n"
     "<file \"forms.txt\">\n"},
    {"compact file before the flash", true, "",
     "main.txt:3:1: error: a <file entry before the <flash entry is never read: put it after\n",
     "<imagepacket \"img.pak\">\n<flashpacket \"img.pak\">\n<file \"forms.txt\">\n<flash \"intro.txt\">\n"},
    {"compact file without a flash", true, "",
     "main.txt:3:1: error: a <file entry is never read: the configuration has no <flash entry, and form files are "
     "read only after it\n",
     "<imagepacket \"img.pak\">\n<flashpacket \"img.pak\">\n<file \"forms.txt\">\n"},
    {"compact packet after the flash", true, "",
     "main.txt:3:1: error: a packet entry after the <flash entry is never read: put it before\n",
     "<imagepacket \"img.pak\">\n<flash \"intro.txt\">\n<flashpacket \"img.pak\">\n<file \"forms.txt\">\n",
     "<w \"0\" \"CStartupFlash\" \"\"></w>\n"},

    // The flash.
    {"flash image not in the packet", false, "",
     "hmi/intro.xml:3:5: error: flash image 'flash\\9.png' is not in the image packet res/img.pak (did you mean "
     "'flash\\0.png'?)\n",
     "default",
     "<hmi>\n  <widget name=\"flash\" class=\"CStartupFlash\">\n"
     "    <property class=\"string\" name=\"images\">flash\\9.png</property>\n  </widget>\n</hmi>\n"},
    {"flash before the image packet", false, "",
     "hmi/intro.xml:3:5: error: the flash plays from the image packet, and no imagepacket entry comes before the "
     "flash entry\n",
     "<hmi>\n  <flash name=\"intro.xml\"/>\n  <imagepacket name=\"img.pak\"/>\n  <file name=\"forms.xml\"/>\n</hmi>\n"},
    {"flash widget of another class", false, "",
     "hmi/intro.xml:2:3: warning: 'w' is made but does not play: only a widget of class CStartupFlash does\n",
     "default", "<hmi>\n  <widget name=\"w\" class=\"CPanel\"/>\n</hmi>\n"},
    {"compact flash without its packet", true, "",
     "intro.txt:1:27: error: the flash plays from the second packet entry, and the configuration has fewer than "
     "two\n",
     "<imagepacket \"img.pak\">\n<flash \"intro.txt\">\n<file \"forms.txt\">\n"},
    {"compact flash without a widget entry", true, "",
     "intro.txt:1:1: warning: the flash description holds no widget entry ('<w '): nothing is applied to the "
     "flash\n",
     "default", "the flash\n"},
    {"compact flash image not in the packet", true, "",
     "intro.txt:1:27: error: flash image 'flash\\9.png' is not in the flash packet res/img.pak (did you mean "
     "'flash\\0.png'?)\n",
     "default",
     "<w \"0\" \"CStartupFlash\" \"\"><p \"images\" \"string\">flash\\9.png</p></w>\n"},

    // Widget entries.
    // The registered class nearest to it, or the two reasons there are.
    {"unknown class", false, "  <widget name=\"main\" class=\"CPanl\"/>\n",
     "hmi/forms.xml:2:3: error: no producer is registered for class 'CPanl' (did you mean 'CPanel'?)\n" + kStopsAt23},
    {"unknown class near no other", false, "  <widget name=\"main\" class=\"CGizmo\"/>\n",
     "hmi/forms.xml:2:3: error: no producer is registered for class 'CGizmo' (misspelt, or its library not given "
     "with --load?)\n" +
         kStopsAt23},
    {"widget without a name", false, "  <widget class=\"CPanel\"/>\n",
     "hmi/forms.xml:2:3: error: widget entry without a name\n" + kStopsAt23},
    {"widget without a class", false, "  <widget name=\"a\"/>\n",
     "hmi/forms.xml:2:3: error: widget entry 'a' has no class\n" + kStopsAt23},
    // The name defined before it nearest to it.
    {"parent not defined before", false,
     "  <widget name=\"main\" class=\"CPanel\"/>\n  <widget name=\"b\" class=\"CButton\" parent=\"mian\"/>\n",
     "hmi/forms.xml:3:3: error: parent 'mian' of 'b' is not defined before it (did you mean 'main'?)\n"
     "hmi/forms.xml:3:3: warning: the loader stops reading hmi/forms.xml here: the rest is checked as if this entry, "
     "and those under it, were left out\n"},
    {"parent near no name defined before", false,
     "  <widget name=\"main\" class=\"CPanel\"/>\n  <widget name=\"b\" class=\"CButton\" parent=\"top\"/>\n",
     "hmi/forms.xml:3:3: error: parent 'top' of 'b' is not defined before it\n"
     "hmi/forms.xml:3:3: warning: the loader stops reading hmi/forms.xml here: the rest is checked as if this entry, "
     "and those under it, were left out\n"},
    {"name defined again with another class", false,
     "  <widget name=\"a\" class=\"CPanel\"/>\n  <widget name=\"a\" class=\"CButton\"/>\n",
     "hmi/forms.xml:3:3: error: 'a' is defined again as 'CButton', but it is a CPanel (made at "
     "hmi/forms.xml:2:3)\n"},
    {"name defined again with a parent", false,
     "  <widget name=\"m\" class=\"CPanel\"/>\n  <widget name=\"b\" class=\"CButton\" parent=\"m\"/>\n"
     "  <widget name=\"b\" class=\"CButton\" parent=\"m\"/>\n",
     "hmi/forms.xml:4:3: warning: 'b' is defined again (first at hmi/forms.xml:3:3): this entry changes that "
     "object\n"},
    {"active value that does not count", false, "  <widget name=\"m\" class=\"CPanel\" active=\"True\"/>\n",
     "hmi/forms.xml:2:3: warning: active value 'True' does not count: write 1, true or TRUE\n"},
    {"active with a parent", false,
     "  <widget name=\"m\" class=\"CPanel\"/>\n  <widget name=\"b\" class=\"CButton\" parent=\"m\" active=\"1\"/>\n",
     "hmi/forms.xml:3:3: warning: active is not read for a widget with a parent\n"},
    {"active on no widget", false, "  <widget name=\"c\" class=\"CMap\" active=\"1\"/>\n",
     "hmi/forms.xml:2:3: warning: 'c' is a CMap, not a widget: it cannot be the active form\n"},
    {"second active form", false,
     "  <widget name=\"a\" class=\"CPanel\" active=\"1\"/>\n  <widget name=\"b\" class=\"CPanel\" active=\"1\"/>\n",
     "hmi/forms.xml:3:3: warning: 'b' replaces 'a' (hmi/forms.xml:2:3) as the active form\n"},
    {"compact id over 999", true, "<w \"1000\" \"CPanel\" \"\"></w>\n",
     "forms.txt:1:1: error: id 1000 is outside 0 to 999 (the entry is skipped)\n"},
    {"compact id that does not rise", true, "<w \"5\" \"CPanel\" \"\"></w>\n<w \"3\" \"CPanel\" \"\"></w>\n",
     "forms.txt:2:1: error: id 3 does not rise above 5, the highest so far, and names no object (the entry is "
     "skipped)\n"},
    {"compact id with letters", true, "<w \"1x\" \"CPanel\" \"\"></w>\n",
     "forms.txt:1:1: warning: id '1x' is not plain digits: the loader reads it as 1\n"},
    {"compact unknown class", true, "<w \"1\" \"CPanl\" \"\"></w>\n",
     "forms.txt:1:1: error: no producer is registered for class 'CPanl' (did you mean 'CPanel'?) (the entry is "
     "skipped)\n"},
    // The skipped entry's property is walked past, and not reported again.
    {"compact parent not defined before", true, "<w \"2\" \"CButton\" \"1\"><p \"title\" \"string\">OK</p></w>\n",
     "forms.txt:1:1: error: parent id 1 of id 2 is not defined before it (the entry is skipped)\n"},
    {"compact id defined again with another class", true,
     "<w \"1\" \"CPanel\" \"\"></w>\n<w \"1\" \"CButton\" \"\"></w>\n",
     "forms.txt:2:1: error: id 1 is defined again as 'CButton', but it is a CPanel (made at forms.txt:1:1)\n"},
    {"compact active value that does not count", true, "<w \"1\" \"CPanel\" \"\" active=\"true\"></w>\n",
     "forms.txt:1:1: warning: active value 'true' does not count: write 1\n"},
    {"compact entry without its end", true, "<w \"1\" \"CPanel\" \"\">\n<p \"x\" \"int\">5</p>\n",
     "forms.txt:1:1: error: widget entry without its closing </w>: its body runs to the end of the file\n"},

    // Properties.
    {"property without a class", false, inWidget("CPanel", "<property name=\"x\">1</property>"),
     "hmi/forms.xml:3:5: warning: property 'x' without a class is skipped\n"},
    {"property the class lacks", false, inWidget("CPanel", "<property class=\"int\" name=\"widht\">8</property>"),
     "hmi/forms.xml:3:5: error: CPanel has no property 'widht' (did you mean 'width'?)\n"},
    {"property without a WRITE accessor", false,
     inWidget("CGauge", "<property class=\"int\" name=\"maximum\">5</property>"),
     "hmi/forms.xml:3:5: error: property 'maximum' of CGauge has no WRITE accessor\n"},
    {"value that is no int", false, inWidget("CPanel", "<property class=\"int\" name=\"x\">12px</property>"),
     "hmi/forms.xml:3:5: error: value '12px' does not convert to int\n"},
    {"malformed colour", false, inWidget("CPanel", "<property class=\"color\" name=\"background\">#12345</property>"),
     "hmi/forms.xml:3:5: error: color value '#12345' of property 'background' is malformed: write #RRGGBB or "
     "#RRGGBBAA\n"},
    {"colour for a string", false, inWidget("CPanel", "<property class=\"color\" name=\"title\">#102030</property>"),
     "hmi/forms.xml:3:5: error: property 'title' of CPanel takes string, not color\n"},
    {"rect for an image", false, inWidget("CPanel", "<property class=\"rect\" name=\"image\">1,2,3,4</property>"),
     "hmi/forms.xml:3:5: error: property 'image' of CPanel takes image, not rect\n"},
    {"text for an int", false, inWidget("CPanel", "<property class=\"string\" name=\"width\">wide</property>"),
     "hmi/forms.xml:3:5: error: value 'wide' does not convert to int, the type of property 'width' of CPanel\n"},
    {"unknown type", false, inWidget("CPanel", "<property class=\"colour\" name=\"background\">#102030</property>"),
     "hmi/forms.xml:3:5: error: unknown type 'colour' of property 'background': write a type the variant knows "
     "(int, bool, string, zt_uint16, ...) or image, color, rect, font\n"},
    {"colour without an image packet", false,
     inWidget("CPanel", "<property class=\"color\" name=\"background\">#102030</property>"),
     "hmi/forms.xml:3:5: error: color value of property 'background' needs an image packet, and no imagepacket "
     "entry comes before it\n",
     "<hmi>\n  <file name=\"forms.xml\"/>\n</hmi>\n"},
    // The entry nearest to it, or what the packet holds.
    {"image not in the packet", false,
     inWidget("CImageBox", "<property class=\"image\" name=\"image\">icons\\hme.png</property>"),
     "hmi/forms.xml:3:5: error: image 'icons\\hme.png' is not in the image packet res/img.pak (did you mean "
     "'icons\\home.png'?)\n"},
    {"image near no entry of the packet", false,
     inWidget("CImageBox", "<property class=\"image\" name=\"image\">pictures\\route.png</property>"),
     "hmi/forms.xml:3:5: error: image 'pictures\\route.png' is not in the image packet res/img.pak, which holds "
     "'flash\\0.png', 'icons\\7.png', 'icons\\home.png' and 'map\\20.png'\n"},
    {"property of a plug-in class misspelt", false,
     inWidget("CGauge", "<property class=\"int\" name=\"levle\">5</property>"),
     "hmi/forms.xml:3:5: error: CGauge has no property 'levle' (did you mean 'level'?)\n"},
    {"compact property without a type", true, "<w \"1\" \"CPanel\" \"\"><p \"x\" \"\">5</p></w>\n",
     "forms.txt:1:20: warning: property 'x' without a type is skipped\n"},
    {"compact image number over 200", true, "<w \"1\" \"CImageBox\" \"\"><p \"image\" \"image\">201</p></w>\n",
     "forms.txt:1:23: error: image number '201' is outside 0 to 200: nothing is set\n"},
    {"compact image number no entry has", true, "<w \"1\" \"CImageBox\" \"\"><p \"image\" \"image\">8</p></w>\n",
     "forms.txt:1:23: error: no entry of the image packet res/img.pak is numbered 8 (a file named 8.png, for "
     "one)\n"},
    {"compact value over its capacity", true,
     "<w \"1\" \"CLabel\" \"\"><p \"title\" \"string\">" + kFifty + "</p></w>\n",
     "forms.txt:1:40: error: property value '" + kFifty +
         "' is 50 bytes, over its capacity of 49: the loader "
         "reads '" +
         kFifty.substr(1) + "'\n"},

    // Child-widget blocks and containers.
    {"child block under a panel", false, inWidget("CPanel", "<widget/>"),
     "hmi/forms.xml:3:5: error: child-widget block 0 of 'm' is skipped: a CPanel has no own child widgets\n"},
    // Each <widget/> is 9 bytes: the fourth starts at column 32.
    {"fourth child block of a scroll bar", false, inWidget("CScrollBar", "<widget/><widget/><widget/><widget/>"),
     "hmi/forms.xml:3:32: error: child-widget block 3 of 'm' is skipped: a CScrollBar has 3 own child widgets "
     "(blocks 0 to 2)\n"},
    {"content under a panel", false, inWidget("CPanel", "<content name=\"m\"/>"),
     "hmi/forms.xml:3:5: error: content entry is not read under class 'CPanel': only a CScrollBar entry reads "
     "it\n"},
    {"button naming nothing", false, inWidget("CButtonGroup", "<button name=\"ok\"/>"),
     "hmi/forms.xml:3:5: error: button 'ok' names no object defined before it\n"},
    {"panel as a group's button", false,
     "  <widget name=\"p\" class=\"CPanel\"/>\n" + inWidget("CButtonGroup", "<button name=\"p\"/>"),
     "hmi/forms.xml:4:5: error: 'p', a CPanel, is no button: a CButtonGroup takes CButton objects\n"},
    {"decoration of no page", false,
     "  <widget name=\"p\" class=\"CPanel\"/>\n  <widget name=\"l\" class=\"CLabel\"/>\n" +
         inWidget("CTabControl", "<deco panel=\"p\" widget=\"l\"/>"),
     "hmi/forms.xml:5:5: error: decoration panel 'p' is no page of 'm': add it with a page entry first\n"},
    {"page active value that does not count", false,
     "  <widget name=\"b\" class=\"CButton\"/>\n  <widget name=\"p\" class=\"CPanel\"/>\n" +
         inWidget("CTabControl", "<page button=\"b\" panel=\"p\" active=\"yes\"/>"),
     "hmi/forms.xml:5:5: warning: page active value 'yes' does not count: write 1\n"},
    {"map of an unknown class", false, inWidget("CMapPanel", "<map name=\"city\" class=\"CMpa\"/>"),
     "hmi/forms.xml:3:5: error: map 'city' cannot be made: no producer is registered for class 'CMpa' (did you mean "
     "'CMap'?)\n"},
    {"element a widget entry does not read", false, inWidget("CPanel", "<prop class=\"int\" name=\"x\">1</prop>"),
     "hmi/forms.xml:3:5: warning: element <prop> is not read here: a widget entry reads property, widget and "
     "container entries\n"},
    {"element a form file does not read", false, "  <widgte name=\"m\" class=\"CPanel\"/>\n",
     "hmi/forms.xml:2:3: warning: element <widgte> is not read here: a form file reads widget and connection "
     "entries\n"},
    {"compact widget entry inside another", true, "<w \"1\" \"CTabControl\" \"\"><w \"2\" \"CButton\" \"1\"></w></w>\n",
     "forms.txt:1:25: warning: a widget entry inside another is read as child-widget block 0 of id 1: close the "
     "outer entry with </w> first\n"},
    {"compact content under a panel", true, "<w \"1\" \"CPanel\" \"\"><content \"1\"></w>\n",
     "forms.txt:1:20: error: content entry is not read under class 'CPanel': only a CScrollBar entry reads it\n"},
    {"compact property outside a widget entry", true, "<p \"x\" \"int\">5</p>\n",
     "forms.txt:1:1: warning: a property entry outside a widget entry is not read\n"},
    {"compact widget entry without its blank", true, "<w\"1\" \"CPanel\" \"\"></w>\n",
     "forms.txt:1:1: warning: '<w' is not read: a widget entry begins with '<w' and a blank\n"},
    {"compact connection inside a widget entry", true,
     "<w \"1\" \"CButton\" \"\"><con><a>1</a><b>clicked()</b><c>1</c><ch>click()</ch></con></w>\n",
     "forms.txt:1:21: warning: a connection inside a widget entry is not read: put it after the entry's </w>\n"},

    // Connections.
    {"connection of two elements", false, connection("<from>b</from><signal>clicked()</signal>"),
     "hmi/forms.xml:4:3: error: a connection needs four elements (sender, signal, receiver, member); this one has "
     "2\n"},
    {"connection to a slot", false,
     connection("<from>b</from><signal>clicked()</signal><to>t</to><slot>nextPage()</slot>"),
     "hmi/forms.xml:4:3: error: the fourth element <slot> is neither <signal> nor <channel>: nothing is "
     "connected\n"},
    {"signal the sender lacks", false,
     connection("<from>b</from><signal>clickd()</signal><to>t</to><channel>nextPage()</channel>"),
     "hmi/forms.xml:4:3: error: CButton has no signal 'clickd()'\n"},
    {"signal written as a channel", false,
     connection("<from>b</from><signal>clicked()</signal><to>t</to><channel>currentChanged(int)</channel>"),
     "hmi/forms.xml:4:3: error: CTabControl has no channel 'currentChanged(int)' (it is a signal: write <signal> "
     "for it)\n"},
    {"channel reading what the signal does not send", false,
     connection("<from>b</from><signal>clicked()</signal><to>t</to><channel>showPage(int)</channel>"),
     "hmi/forms.xml:4:3: error: channel 'showPage(int)' of CTabControl reads arguments the signal 'clicked()' "
     "does not send\n"},
    {"signal forwarded to itself", false,
     connection("<from>b</from><signal>clicked()</signal><to>b</to><signal>clicked()</signal>"),
     "hmi/forms.xml:4:3: error: signal 'clicked()' is forwarded to itself: not connected\n"},
    {"sender naming nothing", false,
     connection("<from>nx</from><signal>clicked()</signal><to>t</to><channel>nextPage()</channel>"),
     "hmi/forms.xml:4:3: error: sender 'nx' names no object defined before it\n"},
    {"compact connection to sl", true,
     "<w \"1\" \"CButton\" \"\"></w>\n<con><a>1</a><b>clicked()</b><c>1</c><sl>click()</sl></con>\n",
     "forms.txt:2:1: error: the fourth tag 'sl' is neither si nor ch: nothing is connected\n"},
    {"compact signal written as a channel", true,
     "<w \"1\" \"CButton\" \"\"></w>\n<w \"2\" \"CTabControl\" \"\"></w>\n"
     "<con><a>1</a><b>clicked()</b><c>2</c><ch>currentChanged(int)</ch></con>\n",
     "forms.txt:3:1: error: CTabControl has no channel 'currentChanged(int)' (it is a signal: tag it si)\n"},
};

// Runs one table twice, from disk and from memory, so that both ways of reading are held to the
// same expected texts. The fixture gives a new directory per test, not per row: all rows of a test
// share one, and describe has to clear what the row before left.
class BrokenDescriptions : public CheckTest
{
protected:
    // Runs once before the first test of this suite, since a registered class serves all the rows.
    // The rows on CGauge depend on it, both the one on maximum and the one on the misspelt level.
    // Tests that use CheckTest directly do not go through here, so they should keep to classes
    // that need no library.
    static void SetUpTestSuite()
    {
        // Handed to the load by address and printed by the assertion, so a failure tells why the
        // library did not load.
        std::string error;
        // Without the library CGauge would have no producer, and its rows would report an unknown
        // class in place of the property findings they are there for. ASSERT_TRUE returns from the
        // function at once, which is allowed because the function returns void.
        ASSERT_TRUE(ZT::loadClassLibrary(hctest::gaugeLibrary(), &error)) << error;
    }

    // Lays out the row's description and gives its configuration as typed:
    // its files on disk, or, with memory, held there over a clean
    // description on disk. A configuration the row leaves out is on
    // neither.
    std::string describe(const Row &row, ZT::CDescriptionFiles *memory) const
    {
        // These names have to match the entries in the clean configurations: an XML configuration
        // that names forms.xml is answered, in the findings, with hmi/forms.xml, while the compact
        // files stand beside main.txt. A row can point its configuration elsewhere, as those
        // naming gone.xml and gone.txt do, and then the form file written here is simply not the
        // one asked for.
        const std::string config = row.compact ? "main.txt" : "hmi/main.xml";
        // The flash gets its own name in each format, the one the clean configurations give in
        // their flash entry.
        const std::string flash = row.compact ? "intro.txt" : "hmi/intro.xml";
        // The findings of most form-file rows begin with this path, so renaming it means changing
        // their expected texts too.
        const std::string forms = row.compact ? "forms.txt" : "hmi/forms.xml";
        // Files of the row before must not survive. The row with a missing configuration comes
        // after clean ones, and would find their main.xml and report nothing. Only hmi is cleared:
        // the packet under res stays, which is why the tests write it just once. For the first row
        // there is no such directory, and remove_all then does nothing.
        std::filesystem::remove_all(dir / "hmi");
        // The compact files are at the top of the directory, beside res, so they are removed by
        // name. Both formats are cleared whatever the row's own, as neighbouring rows often differ
        // in it. Removing a file that is not there is no error.
        for (const char *name : {"main.txt", "intro.txt", "forms.txt"})
            std::filesystem::remove(dir / name);
        // Kept apart from configText because the memory case needs both: the clean text for the
        // disk and the row's text for memory.
        const std::string cleanConfig = row.compact ? kCompactConfig : kXmlConfig;
        // As with the configuration, the clean flash is wanted even when the row brings its own,
        // to lie on disk under the text in memory.
        const std::string cleanFlash = row.compact ? kCompactFlash : kXmlFlash;
        // Only the exact word "default" selects the clean text. An empty config passes through as
        // an empty text and is sorted out below, where it means that no file is made.
        const std::string configText = row.config != "default" ? row.config : cleanConfig;
        // The replacement is taken whole, so the positions in a flash finding count from the first
        // byte the row wrote.
        const std::string flashText = row.flash != "default" ? row.flash : cleanFlash;
        const std::string formsText = row.compact ? row.forms : "<hmi>\n" + row.forms + "</hmi>\n";
        // A null pointer stands for reading from disk, the same convention that check follows for
        // its files argument.
        if (memory == NULL) {
            // Leaving the write out is enough to make the configuration missing, because any
            // earlier one was removed above.
            if (row.config != "")
                write(config, configText);
            // Written even if the row's configuration has no flash entry. The file is then not
            // named anywhere and adds nothing to the findings.
            write(flash, flashText);
            // The form file is laid out even for a row whose configuration is missing or names
            // another file, so that the configuration's fault is the only one.
            write(forms, formsText);
        } else {
            // A clean file on disk would stand in for a configuration that should be missing. For
            // such a row the path is therefore left empty in both places, and the expected finding
            // is that it cannot be opened.
            if (row.config != "") {
                // The disk gets a text that gives no finding, so a checker that read the disk by
                // mistake would come back without the row's finding and fail the comparison.
                write(config, cleanConfig);
                // The text is held under the same relative path that the file on disk has, so the
                // two compete for one name and the one in memory has to win.
                memory->setText(config.c_str(), configText);
            }
            // The flash is paired in the same way: harmless on disk, the row's own in memory.
            write(flash, cleanFlash);
            // Set for each row, even where the row keeps the clean flash. Disk and memory then
            // hold the same text and either gives the same result.
            memory->setText(flash.c_str(), flashText);
            // The XML text needs the same <hmi> wrapping that formsText gets, or the file on disk
            // would be faulty itself.
            write(forms, row.compact ? kCompactForms : "<hmi>\n" + kXmlForms + "</hmi>\n");
            // The wrapped text goes into memory, so line and column come out just as in the disk
            // case, and both tests can share one expected text.
            memory->setText(forms.c_str(), formsText);
        }
        // The XML path, which has a directory in it, is returned through tooltest::typed, as the
        // other tests here pass it to check; the compact one is a bare file name and is returned
        // unchanged. The caller must pass on this value and not put the path together itself.
        return row.compact ? config : tooltest::typed(config);
    }
};

// Each row is laid out, checked and compared in turn within a single test, so a row must not rely
// on what an earlier one left behind.
TEST_F(BrokenDescriptions, GiveExactlyTheFindingsOfTheirFault)
{
    // Once is enough for the whole table: describe clears hmi and the three compact files but not
    // res. Rows that want a missing packet name none.pak and do not remove this one.
    writePacket();
    for (const Row &row : kRows) {
        // The trace lasts until the end of this pass of the loop, so a failure names its own row
        // and no other.
        SCOPED_TRACE(row.name);
        // The files have to be in place before check runs, which reads them from the current
        // directory. The null pointer asks for the row's own texts on disk.
        const std::string config = describe(row, NULL);
        // EXPECT_EQ lets the loop go on after a failing row, so one run shows every row that is
        // off. The paths in the expected text go through tooltest::shownPaths first, because the
        // table writes them in one fixed form.
        EXPECT_EQ(tooltest::shownPaths(row.expected), check(config, row.compact));
    }
}

// Each finding of a text held in memory stands where it stands in the text,
// whatever the disk holds at its path.
TEST_F(BrokenDescriptions, GiveTheSameFindingFromTextsHeldInMemory)
{
    // The packet is on disk in this test too: only the description's texts are held in memory.
    writePacket();
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.name);
        // A new object for each row, so no text of an earlier row can remain under a path that
        // this row leaves empty, such as a missing configuration. It is made before describe fills
        // it and lives until check is done with it.
        ZT::CDescriptionFiles memory;
        // Passing the object switches describe to its second layout, with clean files on disk and
        // the row's texts in memory.
        const std::string config = describe(row, &memory);
        // The expected text is the same as in the disk test, line and column included. Since the
        // disk holds only clean texts, a finding can come only from what memory holds.
        EXPECT_EQ(tooltest::shownPaths(row.expected), check(config, row.compact, &memory));
    }
}

// Read past the entries the loader stops at: each mistake after them is
// told, where the loader stops once a file, and nothing of what only
// follows from an entry left out (the entries under it, connections from
// it).
TEST_F(CheckTest, MistakesAfterAStopAreToldAndWhatFollowsFromItIsNot)
{
    writePacket();
    // With no flash and no imagepacket entry, every finding has to come from the form file. That
    // is fine as long as the forms use no image or colour, which would be reported for want of a
    // packet.
    write("hmi/main.xml", "<hmi>\n  <file name=\"forms.xml\"/>\n</hmi>\n");
    write("hmi/forms.xml",
          "<hmi>\n"
          "  <widget name=\"main\" class=\"CPanel\" active=\"1\"/>\n"
          "  <widget name=\"t\" class=\"CLabl\" parent=\"main\"/>\n"
          "  <widget name=\"c\" class=\"CButton\" parent=\"t\">\n"
          "    <property class=\"int\" name=\"widht\">1</property>\n"
          "  </widget>\n"
          "  <widget name=\"g\" class=\"CButon\" parent=\"main\"/>\n"
          "  <widget name=\"b\" class=\"CButton\" parent=\"main\"/>\n"
          "  <connection><from>t</from><signal>clicked()</signal><to>b</to><signal>clicked()</signal></connection>\n"
          "  <connection><from>b</from><signal>clickd()</signal><to>b</to><signal>clicked()</signal></connection>\n"
          "</hmi>\n");
    EXPECT_EQ(tooltest::shownPaths(
                  "hmi/forms.xml:3:3: error: no producer is registered for class 'CLabl' (did you mean 'CLabel'?)\n"
                  "hmi/forms.xml:3:3: warning: the loader stops reading hmi/forms.xml here: the rest is checked as if "
                  "this entry, and those under it, were left out\n"
                  "hmi/forms.xml:7:3: error: no producer is registered for class 'CButon' (did you mean 'CButton'?)\n"
                  "hmi/forms.xml:10:3: error: CButton has no signal 'clickd()'\n"),
              check(tooltest::typed("hmi/main.xml"), false));
}

// An entry under one left out in an earlier file: the loader stops there,
// which is told with the reason; a name defined again after it is a parent
// again.
TEST_F(CheckTest, AStopUnderAnEntryLeftOutElsewhereSaysWhy)
{
    writePacket();
    // The order of the two entries matters: forms.xml is read first, so that t is already left out
    // when more.xml names it as a parent.
    write("hmi/main.xml", "<hmi>\n  <file name=\"forms.xml\"/>\n  <file name=\"more.xml\"/>\n</hmi>\n");
    // The only entry fails on its class, which makes hmi/forms.xml:2:3 the place that the later
    // warning about t refers back to.
    write("hmi/forms.xml", "<hmi>\n  <widget name=\"t\" class=\"CLabl\"/>\n</hmi>\n");
    write("hmi/more.xml", "<hmi>\n"
                          "  <widget name=\"c\" class=\"CButton\" parent=\"t\"/>\n"
                          "  <widget name=\"t\" class=\"CLabel\"/>\n"
                          "  <widget name=\"d\" class=\"CButton\" parent=\"t\"/>\n"
                          "  <widget name=\"e\" class=\"CButton\" parent=\"c\"/>\n"
                          "</hmi>\n");
    // Kept without a line break because the two expectations below go on differently: the full
    // check ends the line here, while the load that stops adds in brackets that the rest of the
    // file is not read.
    const std::string unknown =
        "hmi/forms.xml:2:3: error: no producer is registered for class 'CLabl' (did you mean 'CLabel'?)";
    // The stop is told once for each file. For more.xml there is no error before it, since the
    // fault lies elsewhere; the warning itself carries the reason, naming the parent and the place
    // where it was left out.
    EXPECT_EQ(tooltest::shownPaths(unknown + "\n" +
                                   "hmi/forms.xml:2:3: warning: the loader stops reading hmi/forms.xml here: the rest "
                                   "is checked as if this entry, and those under it, were left out\n"
                                   "hmi/more.xml:2:3: warning: the loader stops reading hmi/more.xml here, where the "
                                   "parent 't' is left out (hmi/forms.xml:2:3): the rest is checked as if this entry, "
                                   "and those under it, were left out\n"),
              check(tooltest::typed("hmi/main.xml"), false));

    // Heard from a load that stops where the loader does (hmiview's), the
    // rest of each file is not read, and the checker says so.
    ZT::CDescriptionChecker checker(false);
    // Declared outside the block so that the collected text can still be compared after the loader
    // is gone.
    std::string heard;
    {
        // The loader is driven directly here instead of through check. It lives only inside this
        // block, while the checker declared before it outlasts it, so the checker is there for as
        // long as the loader is attached to it.
        ZT::Formloom loader(tooltest::typed("hmi/main.xml").c_str());
        // Attached before load, as the checker learns its findings from what it hears while the
        // load runs.
        checker.attach(&loader);
        // Both form files have an entry the loader stops at, so the load as a whole has to report
        // failure. This is an expectation and not an assertion, so the findings are still compared
        // if it does not hold.
        EXPECT_FALSE(loader.load());
        // Called after the load and before the findings are read; the sequence is attach, load,
        // finish, findings.
        checker.finish();
        // The texts are joined in the order of the findings with nothing put between them, as each
        // brings its own line break.
        for (const ZT::CFinding &finding : checker.findings())
            heard += ZT::findingText(finding);
    }
    // There are no stop warnings in this mode; the note in brackets takes their place. The parent
    // t counts as plainly not defined, with no reference to forms.xml, and nothing is heard of t,
    // d and e because more.xml is not read past its first entry. A stop ends only its own file:
    // more.xml is still opened after forms.xml stopped.
    EXPECT_EQ(tooltest::shownPaths(unknown + " (the rest of hmi/forms.xml is not read)\n" +
                                   "hmi/more.xml:2:3: error: parent 't' of 'c' is not defined before it (the rest of "
                                   "hmi/more.xml is not read)\n"),
              heard);
}

// A form file that does not parse, told at the author's mistake, in words:
// what is not closed or out of place, and where what is left open began.
TEST_F(CheckTest, MalformedXmlIsToldAtTheMistake)
{
    // A table of its own and not rows of kRows, because these faults concern the whole file, its
    // root element included, which describe would wrap in <hmi>. The position depends on the kind
    // of fault. A missing '>' is told just past the last byte of the tag: the first row's tag text
    // ends at column 33, so the place is 2:34. A value, comment or CDATA section that never closes
    // is told where it opens.
    const struct {
        // Used only for the trace, to tell the failing row.
        const char *what;
        const char *forms;
        // line:column, then the words
        const char *place;
        // Only the part that differs from row to row; the closing remark that the file does not
        // parse is added in the comparison. Where a fault has two ends, the text names the other
        // one: in the value that runs on, the place is the 'C' at column 26, right after the quote
        // at 25 that ended the value, and the message points back to the opening quote at column
        // 16.
        const char *message;
    } rows[] = {
        {"start tag without its '>'", "<hmi>\n  <widget name=\"a\" class=\"CPanel\"\n  <property/>\n</hmi>\n",
         "2:34", "the start tag <widget opened at hmi/forms.xml:2:3 is not closed: '>' is missing"},
        {"a byte in a start tag", "<hmi>\n  <widget name=\"a\" ; class=\"CPanel\"/>\n</hmi>\n",
         "2:20", "';' in the start tag <widget opened at hmi/forms.xml:2:3 begins no attribute: write name=\"value\", "
         "or end the tag with '>'"},
        {"attribute without a value", "<hmi>\n  <widget name class=\"CPanel\"/>\n</hmi>\n",
         "2:15", "attribute 'name' of <widget has no value: write name=\"...\""},
        {"value without quotes", "<hmi>\n  <widget name=a class=\"CPanel\"/>\n</hmi>\n",
         "2:16", "the value of attribute 'name' of <widget is not in quotes: write name=\"...\""},
        {"value not closed", "<hmi>\n  <widget name=\"a class=CPanel/>\n</hmi>\n",
         "2:16", "the value of attribute 'name' of <widget is not closed: no '\"' ends it before the end of the file"},
        {"value running on into the next", "<hmi>\n  <widget name=\"a class=\"CPanel\"/>\n</hmi>\n",
         "2:26", "the value of attribute 'name' opened at hmi/forms.xml:2:16 is followed by 'C', where a blank, '>' or "
         "'/>' belongs: is a quote missing?"},
        {"end tag without its '>'", "<hmi>\n  <widget name=\"a\" class=\"CPanel\">\n  </widget\n</hmi>\n",
         "3:11", "the end tag </widget opened at hmi/forms.xml:3:3 is not closed: '>' is missing"},
        {"end tag misspelt", "<hmi>\n  <widget name=\"a\" class=\"CPanel\">\n  </widgte>\n</hmi>\n",
         "3:3", "element <widget> opened at hmi/forms.xml:2:3 is not closed: </widgte> comes before its </widget>"},
        {"root not closed", "<hmi>\n  <widget name=\"a\" class=\"CPanel\"/>\n",
         "3:1", "element <hmi> opened at hmi/forms.xml:1:1 is not closed: the file ends before its </hmi>"},
        {"end tag after the root", "<hmi>\n</hmi>\n</widget>\n",
         "3:1", "the end tag </widget> closes no element: every element is closed before it"},
        {"'<' in text", "<hmi>\n  <widget name=\"a\" class=\"CLabel\">a < b</widget>\n</hmi>\n",
         "2:37", "'<' begins no tag here (write &lt; for a '<' in text)"},
        {"comment not closed", "<hmi>\n  <!-- the forms\n</hmi>\n",
         "2:3", "the comment is not closed: no '-->' ends it before the end of the file"},
        {"CDATA not closed", "<hmi>\n  <![CDATA[ x\n</hmi>\n",
         "2:3", "the CDATA section is not closed: no ']]>' ends it before the end of the file"},
        {"second root", "<hmi/>\n<more/>\n",
         "2:1", "element <more> is a second root element: one root element holds all of a file's entries"},
        {"text outside the root", "<hmi/>\nx\n",
         "2:1", "text stands outside the root element: all of a file's entries are inside it"},
        {"empty", "", "1:1", "the file holds no element"},
    };
    writePacket();
    // Written once, since only the form file changes between the rows. It names nothing but that
    // file, so no other entry can add a finding.
    write("hmi/main.xml", "<hmi>\n  <file name=\"forms.xml\"/>\n</hmi>\n");
    // Going on after a failed row works here as well, as nothing but the form file is carried from
    // one pass to the next.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // The same path is written each time, so the text of the row before is replaced and
        // nothing has to be removed between rows.
        write("hmi/forms.xml", row.forms);
        // The std::string around the first piece is needed: literals and char pointers cannot be
        // joined with + until one side is a string. Each row expects exactly one finding. A file
        // that does not parse is not read at all, so no stop warning and no findings about single
        // entries may follow.
        EXPECT_EQ(tooltest::shownPaths(std::string("hmi/forms.xml:") + row.place + ": error: " + row.message +
                                       " (the file does not parse: the loader reads none of it)\n"),
                  check(tooltest::typed("hmi/main.xml"), false));
    }
}

} // namespace
