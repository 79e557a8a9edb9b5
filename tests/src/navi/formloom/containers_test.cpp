// Container entries of form files, by the entry's class.
#include "tests/src/navi/formloom/loaderfixture.h"
#include "tests/src/navi/formloom/probe.h"

#include "platform/vitrine/button.h"
#include "platform/vitrine/buttongroup.h"
#include "platform/vitrine/listbox.h"
#include "platform/vitrine/map.h"
#include "platform/vitrine/mappanel.h"
#include "platform/vitrine/panel.h"
#include "platform/vitrine/scrollable.h"
#include "platform/vitrine/scrollbar.h"
#include "platform/vitrine/tabcontrol.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"

#include <functional>
#include <string>

// One table drives one test: a row holds a description's XML and a check on what it made. For each
// row the test writes a configuration naming one form file, puts the shared widgets ahead of the
// row's own in that form, loads it with a new Formloom and hands that loader to the check. Checks
// find objects by name through the loader's object manager, so they run while the loader is still
// alive. Entries refer to the shared widgets by name, which ties the rows to the names in that
// shared text.
ZT_USE_NAMESPACE

namespace {

using fltest::LoaderTest;
using fltest::xml;

// Gives NULL both for an unknown name and for an object of another class. The class is tested by
// its name string, so T and className have to name the same class: the compiler cannot tell when
// they differ, and the cast would then be wrong.
template <typename T>
T *as(Formloom &loader, const char *name, const char *className)
{
    CObject *object = loader.objectManager()->findObject(name);
    return object != NULL && object->inherits(className) ? static_cast<T *>(object) : NULL;
}

struct ContainerCase {
    const char *what;
    std::string widgets;
    // Returns nothing, so a failed ASSERT inside leaves this check alone and the loop goes on with
    // the next row.
    std::function<void(Formloom &)> check;
};

TEST_F(LoaderTest, ContainerEntries)
{
    // Stands first in every form, so these widgets come before the container that names them. The
    // rows choose among them by class: "p1" also serves as a name that is no button, and "plain"
    // as one that cannot scroll.
    const std::string parts = "<widget name=\"list\" class=\"CListBox\"/><widget name=\"plain\" class=\"CProbe\"/>"
                              "<widget name=\"b1\" class=\"CButton\"/><widget name=\"b2\" class=\"CButton\"/>"
                              "<widget name=\"p1\" class=\"CPanel\"/><widget name=\"p2\" class=\"CPanel\"/>"
                              "<widget name=\"d1\" class=\"CLabel\"/>";
    const ContainerCase rows[] = {
        {"scroll bar content with the scrollable interface",
         "<widget name=\"c\" class=\"CScrollBar\"><content name=\"list\"/></widget>",
         [](Formloom &l) {
             CScrollBar *bar = as<CScrollBar>(l, "c", "CScrollBar");
             ASSERT_NE(nullptr, bar);
             // The cast goes to the interface because that is what the bar holds; the interface
             // part may lie at another address than the list box itself.
             EXPECT_EQ(dynamic_cast<IScrollable *>(as<CListBox>(l, "list", "CListBox")), bar->content());
         }},
        {"scroll bar content without the interface, or missing, reaches the bar as null",
         "<widget name=\"c\" class=\"CScrollBar\"><content name=\"plain\"/></widget>"
         "<widget name=\"e\" class=\"CScrollBar\"><content name=\"nobody\"/></widget>",
         [](Formloom &l) {
             EXPECT_EQ(nullptr, as<CScrollBar>(l, "c", "CScrollBar")->content());
             EXPECT_EQ(nullptr, as<CScrollBar>(l, "e", "CScrollBar")->content());
         }},
        {"button group: buttons in order, pages ignored, missing ones passed as null",
         "<widget name=\"c\" class=\"CButtonGroup\"><button name=\"b1\"/><page button=\"b2\" panel=\"p1\"/>"
         "<button name=\"nobody\"/><button name=\"b2\"/><button name=\"p1\"/></widget>",
         [](Formloom &l) {
             CButtonGroup *group = as<CButtonGroup>(l, "c", "CButtonGroup");
             // Five entries leave two buttons: b1 and b2 count, while the page, the unknown name
             // and the panel p1 add nothing.
             ASSERT_EQ(2, group->buttonCount());
             EXPECT_EQ(static_cast<CObject *>(group->buttons()[0]), l.objectManager()->findObject("b1"));
             // Index 1, although "nobody" stands between the two: a name that finds no button
             // takes up no place.
             EXPECT_EQ(static_cast<CObject *>(group->buttons()[1]), l.objectManager()->findObject("b2"));
         }},
        {"tab control: pages, the active one only with \"1\", decorations",
         "<widget name=\"c\" class=\"CTabControl\"><page button=\"b1\" panel=\"p1\" active=\"true\"/>"
         "<page button=\"b2\" panel=\"p2\" active=\"1\"/><deco panel=\"p2\" widget=\"d1\"/>"
         "<button name=\"b1\"/><content name=\"list\"/></widget>",
         [](Formloom &l) {
             CTabControl *tabs = as<CTabControl>(l, "c", "CTabControl");
             ASSERT_EQ(2, tabs->pageCount());
             // The first page is marked "true" and the second "1", so p2 being active shows which
             // of the two spellings counts.
             EXPECT_EQ(l.objectManager()->findObject("p2"), static_cast<CObject *>(tabs->activePage()));
             // Decorations are asked for by page position, while the entry names the panel: p2
             // belongs to the second page, hence 1.
             ASSERT_EQ(1u, tabs->decorations(1).size());
             EXPECT_EQ(l.objectManager()->findObject("d1"), static_cast<CObject *>(tabs->decorations(1)[0]));
         }},
        {"tab control: a page marked \"true\" alone is added, not made active",
         "<widget name=\"c\" class=\"CTabControl\"><page button=\"b2\" panel=\"p2\"/>"
         "<page button=\"b1\" panel=\"p1\" active=\"true\"/></widget>",
         [](Formloom &l) {
             CTabControl *tabs = as<CTabControl>(l, "c", "CTabControl");
             ASSERT_EQ(2, tabs->pageCount());
             // p1 is on the second page here, so it could not be active merely for having been
             // added first.
             EXPECT_NE(l.objectManager()->findObject("p1"), static_cast<CObject *>(tabs->activePage()));
         }},
        {"map panel: a map not made yet is created with the class given",
         "<widget name=\"c\" class=\"CMapPanel\"><map name=\"city\" class=\"CMap\"/></widget>",
         [](Formloom &l) {
             // No shared widget is called "city", so an object found under that name comes from
             // the map entry.
             CMap *map = as<CMap>(l, "city", "CMap");
             ASSERT_NE(nullptr, map);
             EXPECT_EQ(map, as<CMapPanel>(l, "c", "CMapPanel")->map());
         }},
        {"container entries of another class are skipped",
         "<widget name=\"c\" class=\"CPanel\"><content name=\"list\"/><button name=\"b1\"/>"
         "<page button=\"b1\" panel=\"p1\"/><map name=\"city\" class=\"CMap\"/></widget>",
         [](Formloom &l) { EXPECT_EQ(nullptr, l.objectManager()->findObject("city")); }},
        {"a name taken by an object of another class gets no container handling",
         "<widget name=\"plain\" class=\"CTabControl\"><page button=\"b1\" panel=\"p1\" active=\"1\"/>"
         "<page button=\"b2\" panel=\"p2\"/></widget>",
         [](Formloom &l) {
             // Still the probe made first; no page was added, which would
             // have checked the active page's button and hidden the other
             // page's panel.
             ASSERT_NE(nullptr, as<CProbe>(l, "plain", "CProbe"));
             EXPECT_FALSE(l.objectManager()->findObject("plain")->inherits("CTabControl"));
             // b1 belongs to the page marked active="1" and p2 to the other page, so these two
             // would show the change if the entries had been handled.
             EXPECT_FALSE(as<CButton>(l, "b1", "CButton")->isChecked());
             EXPECT_TRUE(as<CPanel>(l, "p2", "CPanel")->isVisible());
         }},
        {"three child-widget blocks address positions 0, 1 and 2",
         "<widget name=\"c\" class=\"CScrollBar\"><widget><property class=\"int\" name=\"borderWidth\">5"
         "</property></widget><widget/><widget><property class=\"int\" name=\"borderWidth\">7</property>"
         "</widget></widget>",
         [](Formloom &l) {
             CScrollBar *bar = as<CScrollBar>(l, "c", "CScrollBar");
             const std::vector<CWidget *> own = bar->getChildWidgets();
             // At least three, as the bar may own more children than the blocks address; the check
             // also guards the indexing below.
             ASSERT_GE(own.size(), 3u);
             EXPECT_EQ(5, own[0]->borderWidth());
             // The empty middle block uses up position 1, which is why 7 lands on the third child.
             // The middle one is compared with both neighbours' values, so its own default need
             // not be known here.
             EXPECT_NE(5, own[1]->borderWidth());
             EXPECT_NE(7, own[1]->borderWidth());
             EXPECT_EQ(7, own[2]->borderWidth());
         }},
    };
    int n = 0;
    for (const ContainerCase &row : rows) {
        SCOPED_TRACE(row.what);
        // Numbered names, c0.xml with f0.xml, then c1.xml with f1.xml, keep a row from reading the
        // files of the row before.
        const std::string config = "c" + std::to_string(n) + ".xml";
        const std::string form = "f" + std::to_string(n) + ".xml";
        ++n;
        write(config, xml("<file name=\"" + form + "\"/>"));
        write(form, xml(parts + row.widgets));
        // A new loader for each row: the row of skipped entries expects no "city", though the map
        // panel's row before it made one.
        Formloom loader(config.c_str());
        EXPECT_TRUE(loader.load());
        row.check(loader);
    }
}

} // namespace
