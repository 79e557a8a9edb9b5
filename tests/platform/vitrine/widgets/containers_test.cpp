/*
 * Checks how the container widgets treat the objects handed to them: a button group, a tab
 * control, a scroll bar and a map panel take objects of the right kind, refuse others by returning
 * false, and forget an object that is destroyed. Many tests walk a table in order, and a row
 * starts from the state the row before it left, so rows cannot be moved or dropped freely. Signal
 * probes record the indexes sent out, which also shows the steps that changed nothing. The
 * lifetime tests destroy one side first and then go on using the other.
 */
#include "platform/vitrine/button.h"
#include "platform/vitrine/buttongroup.h"
#include "platform/vitrine/label.h"
#include "platform/vitrine/listbox.h"
#include "platform/vitrine/map.h"
#include "platform/vitrine/mappanel.h"
#include "platform/vitrine/menubutton.h"
#include "platform/vitrine/panel.h"
#include "platform/vitrine/scrollable.h"
#include "platform/vitrine/scrollbar.h"
#include "platform/vitrine/tabcontrol.h"

#include "tests/platform/vitrine/widgets/signalprobe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

ZT_USE_NAMESPACE

namespace {

// ---- CButtonGroup ----------------------------------------------------------

TEST(ButtonGroupTest, AddButtonTakesButtonsOnly)
{
    // Declared first, the group is destroyed last: the buttons go while it still lists them, so
    // the end of the test also runs their removal.
    CButtonGroup group;
    CButton a, b;
    CMenuButton menu;
    CPanel panel;
    CMap map;
    const struct {
        const char *what;
        CObject *object;
        bool added;
    } rows[] = {
        {"null (a missing name)", nullptr, false},
        {"a panel", &panel, false},
        {"a map", &map, false},
        {"a button", &a, true},
        {"the same button again", &a, false},
        {"a derived button", &menu, true},
        {"a second button", &b, true},
    };
    // The row "the same button again" is refused because the row above it put a in the group;
    // swapping the two would turn both expectations round.
    for (const auto &row : rows)
        EXPECT_EQ(row.added, group.addButton(row.object)) << row.what;
    // Members stand in the order they were added and refused objects leave no gap, so the indexes
    // are a 0, menu 1, b 2.
    EXPECT_EQ((std::vector<CButton *>{&a, &menu, &b}), group.buttons());
    // Nothing in this test calls for checkable buttons, so a member has to be checkable by virtue
    // of having joined.
    for (CButton *button : group.buttons())
        EXPECT_TRUE(button->isCheckable());
    // -1 stands for no checked button. Joining a group checks nothing, unlike the first page of a
    // tab control, which becomes active by itself.
    EXPECT_EQ(-1, group.checkedIndex());
}

// Bundles the group with its buttons so that a step can take one reference: lambdas without
// captures convert to the plain function pointers in the table. The group comes first and is
// therefore destroyed after its buttons.
struct GroupOfThree {
    CButtonGroup group;
    CButton a, b, c;
};

TEST(ButtonGroupTest, OneButtonIsCheckedAtATime)
{
    GroupOfThree g;
    CSignalProbe probe;
    for (CButton *button : {&g.a, &g.b, &g.c})
        ASSERT_TRUE(g.group.addButton(button));
    // The leading 0 marks a signal and the leading 1 a slot. The connection is made once the
    // buttons are in, so the probe hears what the steps cause and nothing from the setup.
    ASSERT_TRUE(CObject::connect(&g.group, "0checkedChanged(int)", &probe, "1onIndex(int)"));

    // What each step leaves checked, as (a, b, c) and the group's index.
    const struct {
        const char *step;
        // A checked button can be given up only through the group: setChecked(false) on c leaves c
        // checked at index 2, while setCheckedIndex(-1) clears all three. An index past the end,
        // such as 5 with three buttons, changes nothing.
        void (*act)(GroupOfThree &);
        bool checked[3];
        int index;
    } steps[] = {
        {"click a", [](GroupOfThree &s) { s.a.click(); }, {true, false, false}, 0},
        {"click b", [](GroupOfThree &s) { s.b.click(); }, {false, true, false}, 1},
        {"click b again", [](GroupOfThree &s) { s.b.click(); }, {false, true, false}, 1},
        {"check c by property",
         [](GroupOfThree &s) { s.c.setProperty("checked", CZTVariant(CZTVariant::metaTypeForName("bool"), "true")); },
         {false, false, true},
         2},
        {"uncheck c", [](GroupOfThree &s) { s.c.setChecked(false); }, {false, false, true}, 2},
        {"checkedIndex 0", [](GroupOfThree &s) { s.group.setCheckedIndex(0); }, {true, false, false}, 0},
        {"checkedIndex 5", [](GroupOfThree &s) { s.group.setCheckedIndex(5); }, {true, false, false}, 0},
        {"checkedIndex -1", [](GroupOfThree &s) { s.group.setCheckedIndex(-1); }, {false, false, false}, -1},
    };
    for (const auto &s : steps) {
        s.act(g);
        EXPECT_EQ(s.checked[0], g.a.isChecked()) << s.step;
        EXPECT_EQ(s.checked[1], g.b.isChecked()) << s.step;
        EXPECT_EQ(s.checked[2], g.c.isChecked()) << s.step;
        EXPECT_EQ(s.index, g.group.checkedIndex()) << s.step;
    }
    // Five signals for eight steps: clicking b again, unchecking c and asking for index 5 leave
    // the index as it was and send none.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 0, -1}), probe.indexes);
}

TEST(ButtonGroupTest, AButtonAddedBesideACheckedOneIsUnchecked)
{
    CButtonGroup group;
    CButton a, b;
    // Outside a group the two buttons do not affect each other, so both can be checked before they
    // join.
    a.setChecked(true);
    b.setChecked(true);
    // The order of joining decides: a comes in checked and keeps its check, and b, coming second,
    // has to give its own up.
    ASSERT_TRUE(group.addButton(&a));
    ASSERT_TRUE(group.addButton(&b));
    EXPECT_TRUE(a.isChecked());
    EXPECT_FALSE(b.isChecked());
    EXPECT_EQ(&a, group.checkedButton());
}

TEST(ButtonGroupTest, ADestroyedButtonLeavesTheGroup)
{
    CButtonGroup group;
    CButton a;
    // On the heap, so that it can be destroyed while the group and a live on.
    CButton *b = new CButton;
    ASSERT_TRUE(group.addButton(&a));
    ASSERT_TRUE(group.addButton(b));
    b->click();
    ASSERT_EQ(b, group.checkedButton());
    delete b;
    EXPECT_EQ((std::vector<CButton *>{&a}), group.buttons());
    EXPECT_EQ(nullptr, group.checkedButton());
    // The group still works after the removal: a click on the remaining button checks it at index
    // 0.
    a.click();
    EXPECT_EQ(0, group.checkedIndex());
}

TEST(ButtonGroupTest, ButtonsOutliveTheirGroup)
{
    CButton a, b;
    {
        // The inner scope destroys the group while a is checked and both buttons still exist.
        CButtonGroup group;
        group.addButton(&a);
        group.addButton(&b);
        a.click();
    }
    // With the group gone nothing unchecks a any more, so this click leaves both checked. It also
    // shows that b stays checkable without its group.
    b.click();
    EXPECT_TRUE(a.isChecked());
    EXPECT_TRUE(b.isChecked());
}

// ---- CTabControl -----------------------------------------------------------

class TabControlTest : public testing::Test
{
public:
    // The members are public because the step lambdas reach them through a TabControlTest &, and a
    // derived test class has no access to protected members through its base's type. The form and
    // the tab control come before their children, so the children are destroyed first.
    CPanel form;
    CTabControl tabs{&form};
    CButton firstButton{&tabs};
    CMenuButton secondButton{&tabs};
    CButton thirdButton{&tabs};
    CPanel firstPanel{&tabs};
    CPanel secondPanel{&tabs};
    CPanel thirdPanel{&tabs};
    CPanel stray{&form};
    CMap map;

    // Leaves page 0 active, as the first page added becomes the current one. A failed ASSERT_TRUE
    // in here returns from this helper and not from the test that called it.
    void addThreePages()
    {
        ASSERT_TRUE(tabs.addPage(&firstButton, &firstPanel));
        ASSERT_TRUE(tabs.addPage(&secondButton, &secondPanel));
        ASSERT_TRUE(tabs.addPage(&thirdButton, &thirdPanel));
    }
};

TEST_F(TabControlTest, AddPageTakesAButtonAndAWidget)
{
    // The refusals before "a page" must leave firstButton and firstPanel unused, or that row would
    // fail. After it both are taken: neither may appear in a second page, not even with the button
    // in the panel's place.
    const struct {
        const char *what;
        CObject *button;
        CObject *panel;
        bool added;
    } rows[] = {
        {"null button", nullptr, &firstPanel, false},
        {"null panel", &firstButton, nullptr, false},
        {"both null", nullptr, nullptr, false},
        {"a panel as the button", &stray, &firstPanel, false},
        {"a map as the panel", &firstButton, &map, false},
        {"the same object twice", &firstButton, &firstButton, false},
        {"a page", &firstButton, &firstPanel, true},
        {"its panel again", &secondButton, &firstPanel, false},
        {"its button again", &firstButton, &secondPanel, false},
        {"its button as a panel", &secondButton, &firstButton, false},
        {"a derived button", &secondButton, &secondPanel, true},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.added, tabs.addPage(row.button, row.panel)) << row.what;
    // An ASSERT, since the lines below use the indexes 0 and 1.
    ASSERT_EQ(2, tabs.pageCount());
    EXPECT_EQ(&firstPanel, tabs.pagePanel(0));
    EXPECT_EQ(&secondButton, tabs.pageButton(1));
    // The first page became active.
    EXPECT_EQ(0, tabs.currentPage());
    EXPECT_EQ(&firstPanel, tabs.activePage());
    EXPECT_TRUE(firstPanel.isVisible());
    EXPECT_FALSE(secondPanel.isVisible());
    EXPECT_TRUE(firstButton.isChecked());
    EXPECT_FALSE(secondButton.isChecked());
}

TEST_F(TabControlTest, SetActivePageTakesAPagePanelOnly)
{
    addThreePages();
    // The result tells whether the panel belongs to a page, not whether the page changed: choosing
    // the second page twice returns true both times. A refusal keeps the page that was active.
    const struct {
        const char *what;
        CObject *panel;
        bool taken;
        int current;
    } rows[] = {
        {"null", nullptr, false, 0},
        {"a panel that is no page", &stray, false, 0},
        {"a page's button", &secondButton, false, 0},
        {"the third page", &thirdPanel, true, 2},
        {"the second page", &secondPanel, true, 1},
        {"the second page again", &secondPanel, true, 1},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(row.taken, tabs.setActivePage(row.panel)) << row.what;
        EXPECT_EQ(row.current, tabs.currentPage()) << row.what;
        EXPECT_EQ(tabs.pagePanel(row.current), tabs.activePage()) << row.what;
    }
}

TEST_F(TabControlTest, DecorationsShowOnlyWithTheirPage)
{
    addThreePages();
    // These labels are locals and are destroyed before the fixture's tab control, while they are
    // still listed as decorations.
    CLabel onlyFirst(&form), onlySecond(&form), both(&form);
    // A widget may decorate several pages but each page just once: onlyFirst is refused the second
    // time on page 0, while both is taken for page 0 and for page 1.
    const struct {
        const char *what;
        CObject *panel;
        CObject *widget;
        bool added;
    } adds[] = {
        {"null panel", nullptr, &onlyFirst, false},
        {"null widget", &firstPanel, nullptr, false},
        {"a panel that is no page", &stray, &onlyFirst, false},
        {"a map as the widget", &firstPanel, &map, false},
        {"first page", &firstPanel, &onlyFirst, true},
        {"first page again", &firstPanel, &onlyFirst, false},
        {"second page", &secondPanel, &onlySecond, true},
        {"shared, first", &firstPanel, &both, true},
        {"shared, second", &secondPanel, &both, true},
    };
    for (const auto &row : adds)
        EXPECT_EQ(row.added, tabs.addDecoration(row.panel, row.widget)) << row.what;
    EXPECT_EQ((std::vector<CWidget *>{&onlyFirst, &both}), tabs.decorations(0));

    // Visibility of (panel 1, panel 2, panel 3, onlyFirst, onlySecond, both)
    // with each page active.
    const struct {
        int active;
        // A widget shared by two pages has to stay visible on the change from 0 to 1, although the
        // page being left lists it too. Page 2 has no decorations, so all three labels hide there,
        // and the last row brings page 0's back.
        bool visible[6];
    } rows[] = {
        {0, {true, false, false, true, false, true}},
        {1, {false, true, false, false, true, true}},
        {2, {false, false, true, false, false, false}},
        {0, {true, false, false, true, false, true}},
    };
    for (const auto &row : rows) {
        tabs.setCurrentPage(row.active);
        // Has to keep the order of the visible array, as the two are compared index by index.
        const CWidget *widgets[] = {&firstPanel, &secondPanel, &thirdPanel, &onlyFirst, &onlySecond, &both};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(row.visible[i], widgets[i]->isVisible()) << "page " << row.active << " widget " << i;
        EXPECT_EQ(row.active == 0, firstButton.isChecked());
        EXPECT_EQ(row.active == 1, secondButton.isChecked());
    }
}

TEST_F(TabControlTest, ButtonsAndConnectionsSwitchPages)
{
    addThreePages();
    CSignalProbe probe;
    CButton next(&form);
    CListBox picker(&form);
    ASSERT_TRUE(CObject::connect(&tabs, "0currentChanged(int)", &probe, "1onIndex(int)"));
    // A plain button and a list box drive the tab control by connections alone; neither belongs to
    // a page.
    ASSERT_TRUE(CObject::connect(&next, "0clicked()", &tabs, "1nextPage()"));
    ASSERT_TRUE(CObject::connect(&picker, "0rowClicked(int)", &tabs, "1showPage(int)"));

    const struct {
        const char *step;
        // The lambdas capture nothing, so the test's own button and list box are passed in.
        // Calling rowClicked() on the list box sends its signal directly, which allows numbers
        // that no row has, such as 3 and -1.
        void (*act)(TabControlTest &, CButton &, CListBox &);
        int current;
    } steps[] = {
        {"third page's button", [](TabControlTest &t, CButton &, CListBox &) { t.thirdButton.click(); }, 2},
        {"next wraps round", [](TabControlTest &, CButton &n, CListBox &) { n.click(); }, 0},
        {"next", [](TabControlTest &, CButton &n, CListBox &) { n.click(); }, 1},
        {"active page's button", [](TabControlTest &t, CButton &, CListBox &) { t.secondButton.click(); }, 1},
        {"showPage(0)", [](TabControlTest &, CButton &, CListBox &l) { l.rowClicked(0); }, 0},
        {"showPage(3) is no page", [](TabControlTest &, CButton &, CListBox &l) { l.rowClicked(3); }, 0},
        {"showPage(-1) is no page", [](TabControlTest &, CButton &, CListBox &l) { l.rowClicked(-1); }, 0},
        {"previous wraps round", [](TabControlTest &t, CButton &, CListBox &) { t.tabs.previousPage(); }, 2},
    };
    for (const auto &s : steps) {
        s.act(*this, next, picker);
        EXPECT_EQ(s.current, tabs.currentPage()) << s.step;
        // A click on the active page's button leaves it checked.
        EXPECT_TRUE(tabs.pageButton(s.current)->isChecked()) << s.step;
    }
    // Five signals for eight steps: a click on the active page's button and the two numbers
    // without a page send none. The wraps are 2 to 0 by nextPage and 0 to 2 by previousPage.
    EXPECT_EQ((std::vector<int>{2, 0, 1, 0, 2}), probe.indexes);
}

TEST_F(TabControlTest, DestroyedMembersLeaveTheirPages)
{
    addThreePages();
    // The fourth page, index 3, is built on the heap so that its parts can be destroyed one at a
    // time.
    CPanel *panel = new CPanel(&tabs);
    CButton *button = new CButton(&tabs);
    CLabel *decoration = new CLabel(&form);
    ASSERT_TRUE(tabs.addPage(button, panel));
    ASSERT_TRUE(tabs.addDecoration(&firstPanel, decoration));
    ASSERT_TRUE(tabs.setActivePage(panel));

    delete decoration;
    EXPECT_TRUE(tabs.decorations(0).empty());
    // Losing its button does not end a page: index 3 stays, with a null button and its panel.
    delete button;
    EXPECT_EQ(nullptr, tabs.pageButton(3));
    EXPECT_EQ(panel, tabs.pagePanel(3));
    // The panel is what holds a page. With it gone the count falls from 4 to 3, and the active
    // index moves from 3 to the new last page, 2.
    delete panel;
    EXPECT_EQ(3, tabs.pageCount());
    EXPECT_EQ(2, tabs.currentPage());
    EXPECT_TRUE(thirdPanel.isVisible());

    // The remaining pages still switch.
    firstButton.click();
    EXPECT_EQ(0, tabs.currentPage());
    tabs.nextPage();
    EXPECT_EQ(1, tabs.currentPage());
}

TEST_F(TabControlTest, AnEarlierDestroyedPageMovesTheActiveIndex)
{
    addThreePages();
    // The panel is destroyed by hand below, while its button, a local, outlives the page they
    // formed.
    CPanel *panel = new CPanel(&tabs);
    CButton extra(&tabs);
    tabs.addPage(&extra, panel);
    tabs.setActivePage(&thirdPanel);
    ASSERT_TRUE(tabs.setActivePage(panel));
    delete panel;
    // The last page went while active: the one before it is active now.
    EXPECT_EQ(2, tabs.currentPage());
    // The check follows the active page even when the change comes from a destroyed panel and not
    // from a click.
    EXPECT_TRUE(thirdButton.isChecked());
}

TEST(TabControlLifetimeTest, MembersOutliveTheirTabControl)
{
    CPanel form;
    CButton button(&form);
    CPanel panel(&form);
    {
        // The button serves here both as page button and as decoration of the same page, so the
        // tab control has to let go of it in two roles when it is destroyed.
        CTabControl tabs(&form);
        tabs.addPage(&button, &panel);
        tabs.addDecoration(&panel, &button);
    }
    // The click comes after the tab control is gone; it must reach nothing of it, and the panel
    // stays as visible as it was.
    button.click();
    EXPECT_TRUE(panel.isVisible());
}

// ---- CScrollBar ------------------------------------------------------------

class ScrollBarTest : public testing::Test
{
protected:
    // Ten rows with three in view leave 0 to 7 as possible first rows. The bar gets no content
    // here; a test that needs some calls setContent itself.
    void SetUp() override
    {
        for (int i = 0; i < 10; ++i)
            list.addItem("row " + std::to_string(i));
        list.setRowHeight(20);
        list.setRelativeGeometry(0, 0, 100, 60);  // three rows in view
        bar.setRelativeGeometry(100, 0, 20, 100); // arrows 20, track 60
    }

    CPanel form;
    CListBox list{&form};
    CScrollBar bar{&form};
};

TEST_F(ScrollBarTest, SetContentTakesScrollableContentOnly)
{
    CPanel panel;
    EXPECT_FALSE(bar.setContent(nullptr));
    EXPECT_FALSE(bar.setContentObject(nullptr));
    EXPECT_FALSE(bar.setContentObject(&panel));
    EXPECT_EQ(nullptr, bar.content());
    EXPECT_TRUE(bar.setContentObject(&list));
    // The cast turns the list into the interface pointer that the bar hands back, so that both
    // sides compare as the same type.
    EXPECT_EQ(static_cast<IScrollable *>(&list), bar.content());
    // Replaces the list without clearing it first. As a local it is destroyed before the bar,
    // while it is the bar's content.
    CListBox other;
    EXPECT_TRUE(bar.setContent(&other));
    EXPECT_EQ(static_cast<IScrollable *>(&other), bar.content());
}

TEST_F(ScrollBarTest, ArrowsAndTrackMoveTheContentByRows)
{
    ASSERT_TRUE(bar.setContent(&list));
    // First row after each step; the thumb is 60 * 3 / 10 = 18 high and
    // travels 42 pixels over the 7 possible first rows.
    const struct {
        // The thumb's top is 20 + 42 * first row / 7, so 6 pixels a row: row 4 gives 44 and row 7
        // gives 62, where the thumb ends at 80, right at the down arrow. A page is the three rows
        // in view, and targets outside 0 to 7 are brought to the nearer end.
        const char *step;
        void (*act)(CScrollBar &);
        int firstRow;
        int thumbTop;
    } steps[] = {
        {"start", [](CScrollBar &) {}, 0, 20},
        {"down arrow", [](CScrollBar &b) { b.downArrow()->click(); }, 1, 26},
        {"down arrow", [](CScrollBar &b) { b.downArrow()->click(); }, 2, 32},
        {"up arrow", [](CScrollBar &b) { b.upArrow()->click(); }, 1, 26},
        {"page down", [](CScrollBar &b) { b.pageDown(); }, 4, 44},
        {"to row 100", [](CScrollBar &b) { b.scrollToRow(100); }, 7, 62},
        {"down at the end", [](CScrollBar &b) { b.scrollDown(); }, 7, 62},
        {"page up", [](CScrollBar &b) { b.pageUp(); }, 4, 44},
        {"to row -3", [](CScrollBar &b) { b.scrollToRow(-3); }, 0, 20},
        {"up at the top", [](CScrollBar &b) { b.upArrow()->click(); }, 0, 20},
    };
    for (const auto &s : steps) {
        s.act(bar);
        EXPECT_EQ(s.firstRow, list.firstVisibleRow()) << s.step;
        EXPECT_EQ(s.thumbTop, bar.thumb()->y()) << s.step;
        EXPECT_EQ(18, bar.thumb()->height()) << s.step;
    }
    EXPECT_EQ(20, bar.upArrow()->height());
    // The down arrow ends the bar: 100 - 20 = 80.
    EXPECT_EQ(80, bar.downArrow()->y());
}

// With one row in a box for three there is nowhere to scroll: the thumb takes the whole track, 20
// to 79, and scrolling down keeps row 0 first.
TEST_F(ScrollBarTest, AContentThatFitsFillsTheTrack)
{
    CListBox shortList(&form);
    shortList.setRelativeGeometry(0, 0, 100, 60);
    shortList.addItem("only");
    ASSERT_TRUE(bar.setContent(&shortList));
    EXPECT_EQ(20, bar.thumb()->y());
    EXPECT_EQ(60, bar.thumb()->height());
    bar.scrollDown();
    EXPECT_EQ(0, shortList.firstVisibleRow());
}

TEST_F(ScrollBarTest, ADestroyedContentLeavesTheBar)
{
    CListBox *content = new CListBox(&form);
    content->setRelativeGeometry(0, 0, 100, 20);
    for (int i = 0; i < 5; ++i)
        content->addItem("x");
    ASSERT_TRUE(bar.setContent(content));
    delete content;
    EXPECT_EQ(nullptr, bar.content());
    // Without content these calls must do nothing, whether made directly or through an arrow's
    // click.
    bar.scrollDown();
    bar.pageDown();
    bar.downArrow()->click();
    // An empty bar looks like one whose content fits: the thumb fills the 60 pixel track.
    EXPECT_EQ(60, bar.thumb()->height());
}

TEST(ScrollBarLifetimeTest, ContentOutlivesItsBar)
{
    CListBox list;
    list.addItem("a");
    {
        CScrollBar bar;
        bar.setContent(&list);
    }
    // Moves the list once its bar is gone; a list that still held on to the bar would call into a
    // destroyed object.
    list.setFirstVisibleRow(0);
    EXPECT_EQ(1, list.rowCount());
}

// ---- CMapPanel -------------------------------------------------------------

TEST(MapPanelTest, SetMapTakesMapsOnly)
{
    // Declared before the maps, the panel outlives them and sees the map it shows destroyed at the
    // end.
    CMapPanel panel;
    CMap first, second;
    CPanel notAMap;
    const struct {
        const char *what;
        CObject *object;
        bool taken;
        CMap *shown;
    } rows[] = {
        {"null", nullptr, false, nullptr},       {"a panel", &notAMap, false, nullptr},
        {"a map", &first, true, &first},         {"null keeps the map", nullptr, false, &first},
        {"another map", &second, true, &second}, {"the same map", &second, true, &second},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(row.taken, panel.setMap(row.object)) << row.what;
        EXPECT_EQ(row.shown, panel.map()) << row.what;
    }
}

TEST(MapPanelTest, ZoomButtonsChangeTheZoomWithinItsRange)
{
    CMapPanel panel;
    CMap map;
    // The clicks run into both ends: the map starts at zoom 1, stops at 3 going in, and stops at 1
    // going out.
    map.setMaxZoom(3);
    ASSERT_TRUE(panel.setMap(&map));
    const struct {
        CButton *button;
        int zoom;
    } steps[] = {{panel.zoomInButton(), 2},  {panel.zoomInButton(), 3},  {panel.zoomInButton(), 3},
                 {panel.zoomOutButton(), 2}, {panel.zoomOutButton(), 1}, {panel.zoomOutButton(), 1}};
    for (const auto &s : steps) {
        s.button->click();
        EXPECT_EQ(s.zoom, map.zoom());
    }
}

TEST(MapPanelTest, ZoomButtonsSitAtTheRightEdge)
{
    CMapPanel panel;
    panel.setRelativeGeometry(0, 0, 200, 100);
    // The button keeps 8 pixels from the right edge: 200 - 32 - 8 = 160.
    EXPECT_EQ(160, panel.zoomInButton()->x());
    EXPECT_EQ(8, panel.zoomInButton()->y());
    EXPECT_EQ(48, panel.zoomOutButton()->y());
    EXPECT_EQ(32, panel.zoomOutButton()->width());
}

TEST(MapPanelTest, ADestroyedMapLeavesThePanel)
{
    CMapPanel panel;
    CMap *map = new CMap;
    ASSERT_TRUE(panel.setMap(map));
    delete map;
    EXPECT_EQ(nullptr, panel.map());
    // With no map to change, the zoom buttons and zoomOut() have to do nothing.
    panel.zoomInButton()->click();
    panel.zoomOut();
}

TEST(MapTest, TilesLieInAGridAroundTheCentre)
{
    CMap map;
    map.setTileSize(50);
    map.setColumns(2);
    // Null images still count as tiles. Three tiles in two columns leave the fourth place of the
    // grid empty.
    for (int i = 0; i < 3; ++i)
        map.addTile(nullptr);
    map.moveTo(50, 25);
    // A 200 x 100 panel: map point (50, 25) at (100, 50).
    const struct {
        // A panel point maps back by (x - 100) / zoom + 50 and (y - 50) / zoom + 25. At zoom 1,
        // (110, 80) gives (60, 55), the empty fourth place, so -1. (160, 30) gives x 110, beyond
        // column 1, which must not run on into the next row's tiles. At zoom 2, (20, 10) gives
        // (10, 5), tile 0.
        int zoom, x, y, tile;
    } rows[] = {
        {1, 60, 30, 0},   {1, 110, 30, 1}, {1, 60, 80, 2},  {1, 110, 80, -1}, {1, 40, 30, -1},
        {1, 160, 30, -1}, {2, 20, 10, 0},  {2, 120, 10, 1}, {2, 20, 99, 0},   {2, 99, 0, 0},
    };
    for (const auto &row : rows) {
        map.setZoom(row.zoom);
        EXPECT_EQ(row.tile, map.tileAtPoint(row.x, row.y, 200, 100)) << row.zoom << " " << row.x << "," << row.y;
    }
}

} // namespace
