// The facade's lookups beyond the classic ones: by class, by id, and the
// active form.
#include "tests/src/navi/formloom/loaderfixture.h"
#include "tests/src/navi/formloom/probe.h"

#include "platform/vitrine/button.h"
#include "platform/vitrine/map.h"
#include "platform/vitrine/mappanel.h"
#include "platform/vitrine/menubutton.h"
#include "platform/vitrine/panel.h"
#include "src/navi/formloom/hmi.h"

#include <functional>
#include <utility>

// Holds the typed lookups against the untyped ones: a typed lookup must give the very object
// stored under the name or id when its class fits, and null otherwise. The XML description is
// loaded with load() and asked by name, the compact one with loadEx() and asked by id. Lookups are
// wrapped as functions giving the root class, so that one table can mix many classes. Pointers are
// compared, not just tested for null, so finding the wrong object fails too. The later tests
// follow the active form and the lookups through unloading and moving.
ZT_USE_NAMESPACE

namespace {

using fltest::LoaderTest;
using fltest::xml;

// What getHMIObject hands out as a widget pointer, back as the object it
// is: not converted, since it may be no widget.
CObject *asObject(CWidget *pointer)
{
    // Keeps the address as it stands. A static_cast could shift it by the place of CObject within
    // CWidget, which means nothing for an object that is no widget.
    return reinterpret_cast<CObject *>(pointer);
}

// One lookup of a table: what find<T> or findAt<T> gave, as the object.
using Lookup = std::function<CObject *(CHMI &)>;

// Fixes the class at compile time and leaves the facade open, so a table can be written before the
// lookup runs. Only the name's pointer is captured, so the text must outlive the lookup; the
// string literals used here do.
template <class T>
Lookup byName(const char *name)
{
    return [name](CHMI &hmi) -> CObject * { return hmi.find<T>(name); };
}

// The same for the id table. A null T pointer stays null when converted to CObject, so "not found"
// comes through unchanged.
template <class T>
Lookup byId(zt_int32 id)
{
    return [id](CHMI &hmi) -> CObject * { return hmi.findAt<T>(id); };
}

// Writes both descriptions for each test, which then picks one by its configuration name. In the
// XML one the map sits inside the map panel but has a name of its own. In the compact one the
// first text of an entry is its id and the third its parent's id, so 2 and 5 are children of 1,
// while 3 has no parent.
class HmiLookupTest : public LoaderTest
{
protected:
    void SetUp() override
    {
        LoaderTest::SetUp();
        write("c.xml", xml("<file name=\"f.xml\"/>"));
        write("f.xml", xml("<widget name=\"form\" class=\"CPanel\" active=\"1\"/>"
                           "<widget name=\"menu\" class=\"CMenuButton\" parent=\"form\"/>"
                           "<widget name=\"view\" class=\"CMapPanel\" parent=\"form\">"
                           "<map name=\"city\" class=\"CMap\"/></widget>"));
        write("cfg.txt", "<flash \"intro.txt\"><file \"main.txt\">");
        write("intro.txt", "<w \"0\" \"CStartupFlash\" \"\"></w>");
        // Id 4 is skipped: inside the table, but no object.
        write("main.txt", "<w \"1\" \"CPanel\" \"\" active=\"1\"></w>"
                          "<w \"2\" \"CMenuButton\" \"1\"></w>"
                          "<w \"3\" \"CMap\" \"\"></w>"
                          "<w \"5\" \"CProbe\" \"1\"></w>");
    }
};

TEST_F(HmiLookupTest, ByNameTheMetaObjectDecides)
{
    CHMI hmi("c.xml");
    ASSERT_TRUE(hmi.load());
    // found is true when the class asked for is the object's own or one it derives from: "menu" is
    // a CMenuButton and is found as a CButton, while "form" is a CPanel and is not.
    const struct Row {
        const char *what;
        const char *name;
        Lookup lookup;
        bool found;
    } rows[] = {
        {"its own class", "form", byName<CPanel>("form"), true},
        {"a base class", "form", byName<CWidget>("form"), true},
        {"the root class", "form", byName<CObject>("form"), true},
        {"another widget class", "form", byName<CButton>("form"), false},
        {"a derived class, asked as its base", "menu", byName<CButton>("menu"), true},
        {"a derived class, asked as itself", "menu", byName<CMenuButton>("menu"), true},
        {"a base, asked as a derived class", "view", byName<CMenuButton>("view"), false},
        {"a non-widget as its class", "city", byName<CMap>("city"), true},
        {"a non-widget as a widget", "city", byName<CWidget>("city"), false},
        {"a non-widget as the root class", "city", byName<CObject>("city"), true},
        {"a widget as the non-widget class", "view", byName<CMap>("view"), false},
        {"an unknown name", "nobody", byName<CObject>("nobody"), false},
        {"an empty name", "", byName<CObject>(""), false},
    };
    for (const Row &row : rows) {
        // The untyped lookup gives the object whatever its class, at the
        // object's address.
        CObject *registered = asObject(hmi.getHMIObject(row.name));
        // For the unknown and the empty name both sides are null. In the other rows with found
        // false, the object is there under its name and only its class keeps it back.
        EXPECT_EQ(row.found ? registered : nullptr, row.lookup(hmi)) << row.what;
    }
    // getHMIObject hands out the map although it is no widget.
    CObject *city = asObject(hmi.getHMIObject("city"));
    // Without this, a missing map would crash the next line instead of failing the test.
    ASSERT_NE(nullptr, city);
    EXPECT_FALSE(city->inherits("CWidget"));
    CMapPanel *view = hmi.find<CMapPanel>("view");
    ASSERT_NE(nullptr, view);
    // The map nested in the panel's entry is one object, reached both through the panel and by its
    // own name.
    EXPECT_EQ(view->map(), hmi.find<CMap>("city"));
}

TEST_F(HmiLookupTest, ByIdTheCompactPathsObjects)
{
    CHMI hmi("cfg.txt");
    ASSERT_TRUE(hmi.loadEx());
    CProbe mine;
    hmi.registerEntityEx("mine", &mine); // the next id: 6
    // stored and found differ where an object exists but is of another class: id 3 holds a CMap,
    // so it is stored, yet findAt of CWidget must give null. The ids also walk the edges of the
    // table: the gap at 4, the last place 999, then 1000 and -1 outside it.
    const struct Row {
        const char *what;
        zt_int32 id;
        Lookup lookup;
        bool stored; // whatever its class
        bool found;  // as the lookup's class
    } rows[] = {
        {"its own class", 1, byId<CPanel>(1), true, true},
        {"a base class", 1, byId<CWidget>(1), true, true},
        {"another widget class", 1, byId<CButton>(1), true, false},
        {"a derived class, asked as its base", 2, byId<CButton>(2), true, true},
        {"a non-widget as its class", 3, byId<CMap>(3), true, true},
        {"a non-widget as a widget", 3, byId<CWidget>(3), true, false},
        {"a non-widget as the root class", 3, byId<CObject>(3), true, true},
        {"an id skipped", 4, byId<CObject>(4), false, false},
        {"a class of the tests", 5, byId<CProbe>(5), true, true},
        {"registered under the next id", 6, byId<CProbe>(6), true, true},
        {"above the highest id", 7, byId<CObject>(7), false, false},
        {"the table's last id, unused", 999, byId<CObject>(999), false, false},
        {"past the table", 1000, byId<CObject>(1000), false, false},
        {"negative", -1, byId<CObject>(-1), false, false},
    };
    for (const Row &row : rows) {
        CObject *stored = hmi.getHMIObjectAt(row.id);
        EXPECT_EQ(row.stored, stored != nullptr) << row.what;
        // Compares with the stored object, so a class that fits must give that same pointer. Where
        // nothing is stored, both sides are null.
        EXPECT_EQ(row.found ? stored : nullptr, row.lookup(hmi)) << row.what;
    }
    EXPECT_EQ(&mine, hmi.getHMIObjectAt(6));
    ASSERT_NE(nullptr, hmi.getHMIObjectAt(2));
    // Entry 2 names "1" as its parent, and that id has become the parent pointer.
    EXPECT_EQ(hmi.getHMIObjectAt(1), hmi.getHMIObjectAt(2)->parent());
    // Ids are not names, and names are not ids.
    EXPECT_EQ(nullptr, hmi.getHMIObject("1"));
    EXPECT_EQ(nullptr, hmi.find<CObject>("1"));
}

TEST_F(HmiLookupTest, TheActiveForm)
{
    write("none.xml", xml("<file name=\"plain.xml\"/>"));
    write("plain.xml", xml("<widget name=\"form\" class=\"CPanel\"/>"));
    // expected is a function because the form does not exist until load has run; it is asked again
    // after unload.
    const struct Row {
        const char *what;
        const char *config;
        std::function<bool(CHMI &)> load;
        std::function<CWidget *(CHMI &)> expected;
    } rows[] = {
        {"before any load", "c.xml", [](CHMI &) { return true; }, [](CHMI &) -> CWidget * { return nullptr; }},
        {"XML", "c.xml", [](CHMI &hmi) { return hmi.load(); },
         [](CHMI &hmi) -> CWidget * { return hmi.find<CPanel>("form"); }},
        {"XML without an active entry", "none.xml", [](CHMI &hmi) { return hmi.load(); },
         [](CHMI &) -> CWidget * { return nullptr; }},
        {"compact", "cfg.txt", [](CHMI &hmi) { return hmi.loadEx(); },
         [](CHMI &hmi) -> CWidget * { return hmi.findAt<CPanel>(1); }},
    };
    for (const Row &row : rows) {
        CHMI hmi(row.config);
        ASSERT_TRUE(row.load(hmi)) << row.what;
        CWidget *expected = row.expected(hmi);
        // Only the entry marked active counts: none.xml loads a form of the same name without the
        // mark, and the result is null.
        EXPECT_EQ(expected, hmi.getActiveForm()) << row.what;
        // show() gives true either way; getActiveForm tells the difference.
        EXPECT_TRUE(hmi.show()) << row.what;
        if (expected != nullptr) {
            EXPECT_TRUE(expected->isOnScreen()) << row.what;
        }
        hmi.unload();
        // Neither the active form nor the object tables are cleared by unload, so the fresh answer
        // must still agree.
        EXPECT_EQ(row.expected(hmi), hmi.getActiveForm()) << row.what << ", after unload";
    }
}

TEST_F(HmiLookupTest, AfterUnloadEveryLookupStillFinds)
{
    CHMI xmlFacade("c.xml");
    ASSERT_TRUE(xmlFacade.load());
    CMap *city = xmlFacade.find<CMap>("city");
    ASSERT_NE(nullptr, city);
    xmlFacade.unload();
    // The pointer was taken before unload, so this shows that the object was kept, not made again.
    EXPECT_EQ(city, xmlFacade.find<CMap>("city"));
    // The class is still checked after unload: the map is no widget then either.
    EXPECT_EQ(nullptr, xmlFacade.find<CWidget>("city"));

    CHMI compact("cfg.txt");
    ASSERT_TRUE(compact.loadEx());
    CObject *map = compact.getHMIObjectAt(3);
    ASSERT_NE(nullptr, map);
    compact.unload();
    EXPECT_EQ(map, compact.getHMIObjectAt(3));
    EXPECT_EQ(map, compact.findAt<CMap>(3));
}

TEST_F(HmiLookupTest, WithoutALoaderNothingIsFound)
{
    CHMI first("c.xml");
    ASSERT_TRUE(first.load());
    // Shows that there was an active form to lose, so the null after the move is due to the move.
    ASSERT_NE(nullptr, first.getActiveForm());
    CHMI second(std::move(first));
    EXPECT_NE(nullptr, second.getActiveForm());
    // The active form went over with the loader. Each lookup on the facade left behind must give
    // null without reaching for a loader.
    EXPECT_EQ(nullptr, first.getActiveForm());
    EXPECT_EQ(nullptr, first.find<CObject>("form"));
    EXPECT_EQ(nullptr, first.getHMIObjectAt(1));
    EXPECT_EQ(nullptr, first.findAt<CObject>(1));
}

} // namespace
