// The XML readers: configuration, flash and form files, as a description's
// author writes them.
#include "tests/src/navi/formloom/loaderfixture.h"
#include "tests/src/navi/formloom/probe.h"

#include "platform/basalt/screen.h"
#include "platform/vitrine/resmanage.h"
#include "platform/vitrine/tabcontrol.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"
#include "tests/support/zttest/platform.h"

#include <functional>
#include <string>

ZT_USE_NAMESPACE

namespace {

using fltest::LoaderTest;
using fltest::xml;

CObject *find(Formloom &loader, const char *name)
{
    return loader.objectManager()->findObject(name);
}

CProbe *probe(Formloom &loader, const char *name)
{
    CObject *object = find(loader, name);
    return object != NULL && object->inherits("CProbe") ? static_cast<CProbe *>(object) : NULL;
}

TEST_F(LoaderTest, WorkedExampleEndToEnd)
{
    pack("img.pak", {{"flash\\0.png", vrtest::patternPng(4, 4)}});
    write("hmi/main.xml", xml("<imagepacket name=\"img.pak\"/>\n<flash name=\"intro.xml\"/>\n"
                              "<file name=\"forms.xml\"/>\n"));
    write("hmi/intro.xml", xml("<widget name=\"flash\" class=\"CStartupFlash\">"
                               "<property class=\"string\" name=\"images\">flash\\0.png</property>"
                               "<property class=\"zt_uint16\" name=\"screenWidth\">800</property>"
                               "<property class=\"zt_uint16\" name=\"screenHeight\">480</property>"
                               "</widget>\n"));
    write("hmi/forms.xml",
          xml("<widget name=\"main\" class=\"CPanel\" active=\"true\">"
              "<property class=\"int\" name=\"width\">800</property>"
              "<property class=\"int\" name=\"height\">480</property>"
              "<property class=\"color\" name=\"background\">#204060</property></widget>\n"
              "<widget name=\"b1\" class=\"CMenuButton\" parent=\"main\">"
              "<property class=\"string\" name=\"title\">Menu</property></widget>\n"
              "<widget name=\"p1\" class=\"CPanel\" parent=\"main\"/>\n"
              "<widget name=\"tabs\" class=\"CTabControl\" parent=\"main\">"
              "<widget><property class=\"string\" name=\"title\">Tabs</property></widget>"
              "<page button=\"b1\" panel=\"p1\" active=\"1\"/></widget>\n"
              "<connection><from>b1</from><signal>clicked()</signal><to>tabs</to>"
              "<channel>update()</channel></connection>\n"));

    // The configuration path as an author on Windows writes it.
    Formloom loader("hmi\\main.xml");
    ASSERT_TRUE(loader.load());
    ASSERT_NE(nullptr, loader.imageResources());
    EXPECT_TRUE(loader.imageResources()->isOpen());
    // The flash drew its image before the forms were read.
    EXPECT_GE(zt_getLastScreenUpdate().count, 1u);

    CObject *main = find(loader, "main");
    CObject *b1 = find(loader, "b1");
    CObject *p1 = find(loader, "p1");
    CObject *tabs = find(loader, "tabs");
    ASSERT_TRUE(main && b1 && p1 && tabs);
    EXPECT_EQ(main, static_cast<CObject *>(loader.getActiveForm()));
    EXPECT_EQ(main, b1->parent());
    EXPECT_EQ(main, p1->parent());
    EXPECT_EQ(main, tabs->parent());
    EXPECT_EQ("Menu", b1->property("title").toString());
    CWidget *tabWidget = CWidget::fromObject(tabs);
    ASSERT_NE(nullptr, tabWidget);
    ASSERT_FALSE(tabWidget->getChildWidgets().empty());
    EXPECT_EQ("Tabs", tabWidget->getChildWidgets()[0]->title());
    EXPECT_EQ(static_cast<CObject *>(p1), static_cast<CObject *>(static_cast<CTabControl *>(tabs)->activePage()));

    loader.getActiveForm()->show();
    EXPECT_EQ(0x204060u, fltest::screenPixel(799, 479));
    EXPECT_EQ(0x204060u, fltest::screenPixel(400, 470));
}

// One row: the files of a description and what must hold after load().
struct DescriptionCase {
    const char *what;
    std::vector<std::pair<std::string, std::string>> files; // path, body
    const char *configPath;
    bool loads;
    std::function<void(Formloom &)> check;
};

class DescriptionTest : public LoaderTest
{
protected:
    void run(const DescriptionCase &row)
    {
        SCOPED_TRACE(row.what);
        for (const auto &file : row.files)
            write(file.first, file.second);
        Formloom loader(row.configPath);
        EXPECT_EQ(row.loads, loader.load());
        row.check(loader);
    }
};

TEST_F(DescriptionTest, ReadingRules)
{
    pack("a.pak", {{"x.png", vrtest::patternPng(2, 2)}});
    const std::string probeWidget = "<widget name=\"w\" class=\"CProbe\"/>\n";
    const DescriptionCase rows[] = {
        {"two imagepackets: only the first counts",
         {{"c.xml", xml("<imagepacket name=\"none.pak\"/><imagepacket name=\"a.pak\"/>")}},
         "c.xml", true,
         [](Formloom &l) {
             ASSERT_NE(nullptr, l.imageResources());
             EXPECT_FALSE(l.imageResources()->isOpen());
         }},
        {"a missing parent fails the load, later files are still read",
         {{"c.xml", xml("<file name=\"f1.xml\"/><file name=\"f2.xml\"/>")},
          {"f1.xml", xml("<widget name=\"a\" class=\"CProbe\" parent=\"nobody\"/><widget name=\"late\" class=\"CProbe\"/>")},
          {"f2.xml", xml("<widget name=\"b\" class=\"CProbe\"/>")}},
         "c.xml", false,
         [](Formloom &l) {
             EXPECT_NE(nullptr, find(l, "a"));    // made before the parent was looked up
             EXPECT_EQ(nullptr, find(l, "late")); // the file stopped there
             EXPECT_NE(nullptr, find(l, "b"));
         }},
        {"active: \"True\" after \"TRUE\" does not count, nor \"1\" under a parent",
         {{"c.xml", xml("<file name=\"f.xml\"/>")},
          {"f.xml", xml("<widget name=\"a\" class=\"CProbe\" active=\"TRUE\"/>"
                        "<widget name=\"b\" class=\"CProbe\" active=\"True\"/>"
                        "<widget name=\"d\" class=\"CProbe\" parent=\"b\" active=\"1\"/>")}},
         "c.xml", true,
         [](Formloom &l) { EXPECT_EQ(find(l, "a"), static_cast<CObject *>(l.getActiveForm())); }},
        {"active: an object that is no widget is no form",
         {{"c.xml", xml("<file name=\"f.xml\"/>")},
          {"f.xml", xml("<widget name=\"a\" class=\"CProbe\" active=\"1\"/>"
                        "<widget name=\"m\" class=\"CMap\" active=\"1\"/>")}},
         "c.xml", true,
         [](Formloom &l) {
             ASSERT_NE(nullptr, find(l, "m"));
             EXPECT_EQ(find(l, "a"), static_cast<CObject *>(l.getActiveForm()));
         }},
        {"active: \"TRUE\" and \"1\" count, the last wins",
         {{"c.xml", xml("<file name=\"f.xml\"/>")},
          {"f.xml", xml("<widget name=\"a\" class=\"CProbe\" active=\"TRUE\"/>"
                        "<widget name=\"b\" class=\"CProbe\" active=\"True\"/>"
                        "<widget name=\"c\" class=\"CProbe\" active=\"1\"/>"
                        "<widget name=\"d\" class=\"CProbe\" parent=\"a\" active=\"1\"/>")}},
         "c.xml", true,
         [](Formloom &l) { EXPECT_EQ(find(l, "c"), static_cast<CObject *>(l.getActiveForm())); }},
        {"properties need both attributes; none is read inside a container entry",
         {{"c.xml", xml("<file name=\"f.xml\"/>")},
          {"f.xml", xml("<widget name=\"w\" class=\"CProbe\">"
                        "<property class=\"\" name=\"note\">a</property>"
                        "<property class=\"string\" name=\"\">b</property>"
                        "<content name=\"x\"><property class=\"string\" name=\"note\">c</property></content>"
                        "<property class=\"int\" name=\"level\">7</property>"
                        "<property class=\"int\" name=\"nosuch\">7</property></widget>")}},
         "c.xml", true,
         [](Formloom &l) {
             ASSERT_NE(nullptr, probe(l, "w"));
             EXPECT_EQ(1, probe(l, "w")->writes);
             EXPECT_EQ(7, probe(l, "w")->level());
         }},
        {"a path without a separator names files as they stand",
         {{"c.xml", xml("<file name=\"sub/f.xml\"/>")}, {"sub/f.xml", xml(probeWidget)}},
         "c.xml", true, [](Formloom &l) { EXPECT_NE(nullptr, find(l, "w")); }},
        {"backslashes in built names reach the file system as slashes",
         {{"hmi/c.xml", xml("<file name=\"sub\\f.xml\"/>")}, {"hmi/sub/f.xml", xml(probeWidget)}},
         "hmi\\c.xml", true, [](Formloom &l) { EXPECT_NE(nullptr, find(l, "w")); }},
        {"a slash ends the configuration's directory on POSIX only: on Windows the names stand as they are",
         {{"hmi/c.xml", xml("<file name=\"f.xml\"/>")},
          {"hmi/f.xml", xml("<widget name=\"inner\" class=\"CProbe\"/>")},
          {"f.xml", xml("<widget name=\"outer\" class=\"CProbe\"/>")}},
         "hmi/c.xml", true,
         [](Formloom &l) {
             EXPECT_NE(nullptr, find(l, zttest::kWindows ? "outer" : "inner"));
             EXPECT_EQ(nullptr, find(l, zttest::kWindows ? "inner" : "outer"));
         }},
        {"a missing form file fails the load",
         {{"c.xml", xml("<file name=\"gone.xml\"/><file name=\"f.xml\"/>")}, {"f.xml", xml(probeWidget)}},
         "c.xml", false, [](Formloom &l) { EXPECT_NE(nullptr, find(l, "w")); }},
        {"a malformed form file creates nothing and fails",
         {{"c.xml", xml("<file name=\"f.xml\"/>")}, {"f.xml", "<hmi><widget name=\"w\" class=\"CProbe\"/>"}},
         "c.xml", false, [](Formloom &l) { EXPECT_EQ(nullptr, find(l, "w")); }},
        {"a malformed configuration fails", {{"c.xml", "<hmi><file name=\"f.xml\"/>"}}, "c.xml", false,
         [](Formloom &) {}},
        {"a missing configuration fails", {}, "nothing.xml", false, [](Formloom &) {}},
        {"an unknown class fails the form file",
         {{"c.xml", xml("<file name=\"f.xml\"/>")},
          {"f.xml", xml("<widget name=\"u\" class=\"CNoSuchClass\"/><widget name=\"w\" class=\"CProbe\"/>")}},
         "c.xml", false, [](Formloom &l) { EXPECT_EQ(nullptr, find(l, "w")); }},
        {"in a flash file only class CStartupFlash plays; other widgets are just made",
         {{"c.xml", xml("<flash name=\"fl.xml\"/>")},
          {"fl.xml", xml("<widget name=\"p\" class=\"CProbe\"><property class=\"string\" name=\"note\">n</property>"
                         "</widget>")}},
         "c.xml", true,
         [](Formloom &l) {
             ASSERT_NE(nullptr, probe(l, "p"));
             EXPECT_EQ("n", probe(l, "p")->note());
         }},
        {"a child-widget block beyond the widget's own list is skipped",
         {{"c.xml", xml("<file name=\"f.xml\"/>")},
          {"f.xml", xml("<widget name=\"w\" class=\"CProbe\"><widget><property class=\"string\" name=\"title\">t"
                        "</property></widget><property class=\"int\" name=\"level\">3</property></widget>")}},
         "c.xml", true, [](Formloom &l) { EXPECT_EQ(3, probe(l, "w")->level()); }},
    };
    for (const DescriptionCase &row : rows)
        run(row);
}

TEST_F(LoaderTest, ConnectionsByTheirTexts)
{
    write("c.xml", xml("<file name=\"f.xml\"/>"));
    write("f.xml", xml("<widget name=\"s\" class=\"CProbe\"/><widget name=\"r\" class=\"CProbe\"/>"
                       "<connection><a>s</a><b>ping()</b><c>r</c><channel>onTimer()</channel></connection>"
                       "<connection><a>s</a><b>pingValue(int)</b><c>r</c><signal>pingValue(int)</signal></connection>"
                       "<connection><a>r</a><b>pingValue(int)</b><c>r</c><channel>onValue(int)</channel></connection>"
                       "<connection><a>s</a><b>ping()</b><c>r</c><slot>onTimer()</slot></connection>"
                       "<connection><a>nobody</a><b>ping()</b><c>r</c><channel>onTimer()</channel></connection>"
                       "<connection><a>s</a><b>ping()</b><c>r</c></connection>"));
    Formloom loader("c.xml");
    ASSERT_TRUE(loader.load());
    CProbe *s = probe(loader, "s");
    CProbe *r = probe(loader, "r");
    ASSERT_TRUE(s && r);
    s->ping();
    s->pingValue(5); // forwarded to r's signal, then to its channel
    EXPECT_EQ(std::vector<std::string>({"onTimer", "onValue 5"}), r->calls);
}

TEST_F(LoaderTest, ImagesAreSharedAndSpecialValuesChecked)
{
    pack("img.pak", {{"icons\\home.png", vrtest::patternPng(3, 3)}});
    write("c.xml", xml("<imagepacket name=\"img.pak\"/><file name=\"f.xml\"/>"));
    write("f.xml", xml("<widget name=\"a\" class=\"CProbe\"><property class=\"image\" name=\"picture\">icons\\home.png"
                       "</property><property class=\"color\" name=\"tint\">#0a0b0c</property></widget>"
                       "<widget name=\"b\" class=\"CProbe\"><property class=\"image\" name=\"picture\">icons\\home.png"
                       "</property><property class=\"color\" name=\"tint\">#0a0b0</property></widget>"));
    Formloom loader("c.xml");
    ASSERT_TRUE(loader.load());
    CProbe *a = probe(loader, "a");
    CProbe *b = probe(loader, "b");
    ASSERT_TRUE(a && b);
    ASSERT_NE(nullptr, a->picture());
    EXPECT_EQ(a->picture(), b->picture());
    EXPECT_EQ(a->picture(), loader.imageResources()->findImageRes("icons\\home.png"));
    ASSERT_NE(nullptr, a->tint());
    EXPECT_EQ(0x0a, a->tint()->r);
    EXPECT_EQ(0x0c, a->tint()->b);
    EXPECT_EQ(nullptr, b->tint()); // malformed: nothing set
    EXPECT_EQ(1, b->writes);
}

TEST_F(LoaderTest, ImageValuesWithoutAPacketSetNothing)
{
    write("c.xml", xml("<file name=\"f.xml\"/>"));
    write("f.xml", xml("<widget name=\"a\" class=\"CProbe\"><property class=\"image\" name=\"picture\">x.png"
                       "</property><property class=\"color\" name=\"tint\">#010203</property></widget>"));
    Formloom loader("c.xml");
    ASSERT_TRUE(loader.load());
    EXPECT_EQ(0, probe(loader, "a")->writes);
}

} // namespace
