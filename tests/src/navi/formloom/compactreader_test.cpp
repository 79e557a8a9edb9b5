// The compact HMI text through loadEx: configuration, flash on its own
// thread, form files.
#include "tests/src/navi/formloom/loaderfixture.h"
#include "tests/src/navi/formloom/probe.h"

#include "platform/basalt/screen.h"
#include "platform/basalt/timesource.h"
#include "platform/vitrine/resmanage.h"
#include "platform/vitrine/tabcontrol.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"

#include "tests/support/zttest/fileutil.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

ZT_USE_NAMESPACE

namespace {

using fltest::LoaderTest;

CObject *at(Formloom &loader, const char *id)
{
    return loader.objectManager()->findObjectAt(id);
}

CProbe *probeAt(Formloom &loader, const char *id)
{
    CObject *object = at(loader, id);
    return object != NULL && object->inherits("CProbe") ? static_cast<CProbe *>(object) : NULL;
}

// The flash's pauses cost no time; the clock is read from both threads.
class CInstantClock : public ITimeSource
{
public:
    zt_uint64 nowMilliseconds() override { return now.load(); }
    void sleepMilliseconds(zt_uint32 milliseconds) override { now += milliseconds; }
    std::atomic<zt_uint64> now{1};
};

class CompactTest : public LoaderTest
{
protected:
    void SetUp() override
    {
        LoaderTest::SetUp();
        previous = zt_setTimeSource(&clock);
    }
    void TearDown() override
    {
        zt_setTimeSource(previous);
        LoaderTest::TearDown();
    }
    CInstantClock clock;
    ITimeSource *previous = NULL;
};

TEST_F(CompactTest, WorkedExampleEndToEnd)
{
    pack("img.pak", {{"icons\\7.png", vrtest::patternPng(2, 2)}});
    pack("flash.pak", {{"f\\a.png", vrtest::patternPng(4, 4)}, {"f\\b.png", vrtest::patternPng(4, 4)}});
    write("cfg.txt", "<imagepacket \"img.pak\"><flashpacket \"flash.pak\"><flash \"intro.txt\"><file \"main.txt\">\n");
    write("intro.txt", "<w \"0\" \"CStartupFlash\" \"\"><p \"images\" \"string\">f\\a.png</p>"
                       "<p \"images\" \"string\">f\\b.png</p><p \"switchtime\" \"zt_uint16\">100</p>"
                       "<p \"screenWidth\" \"zt_uint16\">64</p><p \"screenHeight\" \"zt_uint16\">48</p></w>");
    write("main.txt", "<w \"1\" \"CPanel\" \"\" active=\"1\"></w>\n"
                      "<w \"2\" \"CMenuButton\" \"1\"><p \"title\" \"string\">Menu</p></w>\n"
                      "<w \"3\" \"CPanel\" \"1\"></w>\n"
                      "<w \"4\" \"CTabControl\" \"1\"><w><p \"title\" \"string\">Tabs</p></w><page \"2\" \"3\" "
                      "active=\"1\"></w>\n"
                      "<con><a>2</a><b>clicked()</b><c>4</c><ch>update()</ch></con>\n");
    const zt_uint32 updates = zt_getLastScreenUpdate().count;
    Formloom loader("cfg.txt");
    ASSERT_TRUE(loader.loadEx());
    ASSERT_TRUE(loader.imageResources() && loader.flashResources());
    EXPECT_TRUE(loader.imageResources()->isOpen());
    EXPECT_TRUE(loader.flashResources()->isOpen());
    // The flash played its two images from the flash packet, on its thread.
    EXPECT_EQ(updates + 2, zt_getLastScreenUpdate().count);
    EXPECT_EQ(64u, zt_getLastScreenUpdate().width);
    EXPECT_GE(clock.now.load(), 201u);

    CObject *panel = at(loader, "1");
    CObject *menu = at(loader, "2");
    CObject *page = at(loader, "3");
    CObject *tabs = at(loader, "4");
    ASSERT_TRUE(panel && menu && page && tabs);
    EXPECT_EQ(panel, static_cast<CObject *>(loader.getActiveForm()));
    EXPECT_EQ(panel, menu->parent());
    EXPECT_EQ(panel, tabs->parent());
    EXPECT_EQ("Menu", menu->property("title").toString());
    EXPECT_EQ("Tabs", CWidget::fromObject(tabs)->getChildWidgets()[0]->title());
    EXPECT_EQ(page, static_cast<CObject *>(static_cast<CTabControl *>(tabs)->activePage()));
    // Compact objects are not found by name.
    EXPECT_EQ(nullptr, loader.objectManager()->findObject("1"));
}

struct CompactCase {
    const char *what;
    std::vector<std::pair<std::string, std::string>> files;
    bool loads;
    std::function<void(Formloom &)> check;
};

std::string padTo(std::string text, std::size_t size)
{
    text.resize(size, ' ');
    return text;
}

TEST_F(CompactTest, ReadingRules)
{
    const std::string onePng = vrtest::patternPng(2, 2);
    const std::string form = "<w \"5\" \"CProbe\" \"\"></w>";
    const std::string flash = "<flash \"fl.txt\">";
    const CompactCase rows[] = {
        {"entry order, not the tag, decides which packet is which",
         {{"c.txt", "<flashpacket \"a.pak\"><imagepacket \"none.pak\"><imagepacket \"a.pak\">"}}, true,
         [](Formloom &l) {
             ASSERT_TRUE(l.imageResources() && l.flashResources());
             EXPECT_TRUE(l.imageResources()->isOpen());
             EXPECT_FALSE(l.flashResources()->isOpen());
         }},
        {"a file entry before the flash entry is never read",
         {{"c.txt", "<file \"f.txt\">" + flash}, {"f.txt", form}}, true,
         [](Formloom &l) { EXPECT_EQ(nullptr, at(l, "5")); }},
        {"without a flash entry no form file is read",
         {{"c.txt", "<imagepacket \"a.pak\"><file \"f.txt\">"}, {"f.txt", form}}, true,
         [](Formloom &l) { EXPECT_EQ(nullptr, at(l, "5")); }},
        {"blanks, line breaks and other text between entries change nothing",
         {{"c.txt", "junk\n <flash  \"fl.txt\"  > \n\t x <file \"f.txt\"\n>"},
          {"f.txt", "text <w \"5\"   \"CProbe\"\n\"\"  active=\"1\"> <p \"level\" \"int\">8</p>\n</w> tail"}},
         true,
         [](Formloom &l) {
             ASSERT_NE(nullptr, probeAt(l, "5"));
             EXPECT_EQ(8, probeAt(l, "5")->level());
             EXPECT_EQ(at(l, "5"), static_cast<CObject *>(l.getActiveForm()));
         }},
        {"a parent not stored yet skips the entry's body; later entries are read",
         {{"c.txt", flash + "<file \"f.txt\">"},
          {"f.txt", "<w \"3\" \"CProbe\" \"\"></w><w \"4\" \"CProbe\" \"9\"><p \"level\" \"int\">1</p></w>"
                    "<w \"6\" \"CProbe\" \"3\"><p \"level\" \"int\">2</p></w>"}},
         true,
         [](Formloom &l) {
             ASSERT_NE(nullptr, probeAt(l, "4"));
             EXPECT_EQ(0, probeAt(l, "4")->writes);
             EXPECT_EQ(nullptr, at(l, "4")->parent());
             EXPECT_EQ(2, probeAt(l, "6")->level());
             EXPECT_EQ(at(l, "3"), at(l, "6")->parent());
         }},
        {"connections: si and ch members, sl nothing, ids with a blank",
         {{"c.txt", flash + "<file \"f.txt\">"},
          {"f.txt", "<w \"1\" \"CProbe\" \"\"></w><w \"2\" \"CProbe\" \"\"></w>"
                    "<con><a> 1</a><b>ping()</b><c>2</c><ch>onTimer()</ch></con>"
                    "<con><a>1</a><b>pingValue(int)</b><c>2</c><si>pingValue(int)</si></con>"
                    "<con><a>2</a><b>pingValue(int)</b><c>2</c><ch>onValue(int)</ch></con>"}},
         true,
         [](Formloom &l) {
             CProbe *sender = probeAt(l, "1");
             CProbe *receiver = probeAt(l, "2");
             ASSERT_TRUE(sender && receiver);
             sender->ping();
             sender->pingValue(3);
             EXPECT_EQ(std::vector<std::string>({"onTimer", "onValue 3"}), receiver->calls);
         }},
        {"a member tag sl connects nothing",
         {{"c.txt", flash + "<file \"f.txt\">"},
          {"f.txt", "<w \"1\" \"CProbe\" \"\"></w><w \"2\" \"CProbe\" \"\"></w>"
                    "<con><a>1</a><b>pingValue(int)</b><c>2</c><sl>pingValue(int)</sl></con>"
                    "<con><a>2</a><b>pingValue(int)</b><c>2</c><ch>onValue(int)</ch></con>"}},
         true,
         [](Formloom &l) {
             probeAt(l, "1")->pingValue(3);
             EXPECT_TRUE(probeAt(l, "2")->calls.empty());
         }},
        {"the configuration's 800th byte is never scanned: the name loses its last letter",
         {{"c.txt", padTo(flash, 800 - 12) + "<file \"f.txt\">"}, {"f.txt", form}, {"f.tx", ""}}, true,
         [](Formloom &l) { EXPECT_EQ(nullptr, at(l, "5")); }},
        {"the 799th byte is",
         {{"c.txt", padTo(flash, 799 - 12) + "<file \"f.txt\">"}, {"f.txt", form}}, true,
         [](Formloom &l) { EXPECT_NE(nullptr, at(l, "5")); }},
        {"a missing configuration fails", {}, false, [](Formloom &) {}},
        {"a missing form file fails; the next is read",
         {{"c.txt", flash + "<file \"gone.txt\"><file \"f.txt\">"}, {"f.txt", form}}, false,
         [](Formloom &l) { EXPECT_NE(nullptr, at(l, "5")); }},
        {"a missing flash file plays nothing and the forms load",
         {{"c.txt", "<flash \"nothing.txt\"><file \"f.txt\">"}, {"f.txt", form}}, true,
         [](Formloom &l) { EXPECT_NE(nullptr, at(l, "5")); }},
        {"an entry without its end runs to the end of the text",
         {{"c.txt", flash + "<file \"f.txt\">"},
          {"f.txt", "<w \"5\" \"CProbe\" \"\"><p \"level\" \"int\">4</p><w><p \"note\" \"string\">x</p>"}},
         true, [](Formloom &l) { EXPECT_EQ(4, probeAt(l, "5")->level()); }},
        {"fields at and over their capacities",
         {{"c.txt", flash + "<file \"f.txt\">"},
          {"f.txt", "<w \"5\" \"CProbe\" \"\"><p \"note\" \"string\">" + std::string(49, 'a') +
                        "</p></w><w \"6\" \"CProbe\" \"\"><p \"note\" \"string\">" + std::string(60, 'b') +
                        "</p></w><w \"7\" \"CProbe" + std::string(30, 'x') + "\" \"\"></w>"
                        "<w \"8\" \"CProbe\" \"\"><p \"" + std::string(40, 'n') + "\" \"string\">v</p>"
                        "<p \"level\" \"int" + std::string(20, ' ') + "\">5</p></w>"}},
         true,
         [](Formloom &l) {
             EXPECT_EQ(std::string(49, 'a'), probeAt(l, "5")->note());
             EXPECT_EQ(std::string(49, 'b'), probeAt(l, "6")->note());
             EXPECT_EQ(nullptr, at(l, "7")); // the class name, cut, names no class
             EXPECT_EQ(0, probeAt(l, "8")->writes); // a cut name or type names nothing
         }},
        {"numbered images 0 to 200; 201 and negative set nothing",
         {{"c.txt", "<imagepacket \"a.pak\">" + flash + "<file \"f.txt\">"},
          {"f.txt", "<w \"1\" \"CProbe\" \"\"><p \"picture\" \"image\">1</p></w>"
                    "<w \"2\" \"CProbe\" \"\"><p \"picture\" \"image\">1</p></w>"
                    "<w \"3\" \"CProbe\" \"\"><p \"picture\" \"image\">200</p></w>"
                    "<w \"4\" \"CProbe\" \"\"><p \"picture\" \"image\">201</p><p \"picture\" \"image\">-1</p></w>"}},
         true,
         [](Formloom &l) {
             ASSERT_NE(nullptr, probeAt(l, "1")->picture());
             EXPECT_EQ(probeAt(l, "1")->picture(), probeAt(l, "2")->picture());
             EXPECT_EQ(probeAt(l, "1")->picture(), l.imageResources()->imageAt(1));
             EXPECT_NE(nullptr, probeAt(l, "3")->picture());
             EXPECT_EQ(0, probeAt(l, "4")->writes);
         }},
    };
    int n = 0;
    for (const CompactCase &row : rows) {
        SCOPED_TRACE(row.what);
        // Each case in a directory of its own, which is the current one:
        // packets and files are found below it.
        const std::string sub = dir / ("case" + std::to_string(n++));
        std::filesystem::create_directories(sub + "/res");
        vrtest::layPack(sub + "/res/a.pak", {{"1.png", onePng}, {"200.png", onePng}});
        for (const auto &file : row.files)
            zttest::writeFile(sub + "/" + file.first, file.second);
        ASSERT_EQ(0, chdir(sub.c_str()));
        {
            Formloom loader("c.txt");
            EXPECT_EQ(row.loads, loader.loadEx());
            row.check(loader);
        }
        ASSERT_EQ(0, chdir(dir.path().c_str()));
    }
}

} // namespace
