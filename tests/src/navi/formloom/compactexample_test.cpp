// The shipped HMI example's two descriptions, XML (hmi/) and compact text
// (compact/), loaded side by side by two loaders: the same objects,
// parents, values, containers, active form, connection, flash and screens,
// names on one side and ids on the other.
#include "tests/src/navi/formloom/instantclock.h"
#include "tests/src/navi/formloom/loaderfixture.h"

#include "packer/pack/binarypackersave.h"
#include "packer/pack/silentpackconsole.h"
#include "platform/basalt/metaclass.h"
#include "platform/basalt/object.h"
#include "platform/basalt/screen.h"
#include "platform/basalt/sdl.h"
#include "platform/basalt/timesource.h"
#include "platform/vitrine/button.h"
#include "platform/vitrine/buttongroup.h"
#include "platform/vitrine/eventdispatcher.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/listbox.h"
#include "platform/vitrine/map.h"
#include "platform/vitrine/mappanel.h"
#include "platform/vitrine/resmanage.h"
#include "platform/vitrine/scrollable.h"
#include "platform/vitrine/scrollbar.h"
#include "platform/vitrine/tabcontrol.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

ZT_USE_NAMESPACE

namespace {

using fltest::LoaderTest;

using fltest::CInstantClock;

// Every object of the forms: its XML name, its compact id, its class and
// its parent's name (NULL for none), as the two descriptions give them.
struct ObjectRow {
    // The key by which the tests, the parent column and kValues refer to an object, on the compact
    // side as well.
    const char *name;
    // Kept as text, because findObjectAt is given it as a string.
    const char *id;
    const char *className;
    const char *parent;
};

// The order of the rows counts: rows with the same parent must stand in that parent's drawing
// order, for tabs mapButton, routeButton, mapPage, routePage. The ids run from 1 to 17, and
// SameObjectsClassesAndParents expects 0 and 18 to be free, so a new object changes that check
// too.
const ObjectRow kObjects[] = {
    {"main", "1", "CPanel", NULL},
    {"title", "2", "CLabel", "main"},
    {"logo", "3", "CImageBox", "main"},
    {"next", "4", "CButton", "main"},
    {"tabs", "5", "CTabControl", "main"},
    {"mapButton", "6", "CButton", "tabs"},
    {"routeButton", "7", "CButton", "tabs"},
    {"mapPage", "8", "CPanel", "tabs"},
    {"routePage", "9", "CPanel", "tabs"},
    {"zoomHint", "10", "CLabel", "mapPage"},
    {"city", "11", "CMap", NULL},
    {"mapView", "12", "CMapPanel", "mapPage"},
    {"routes", "13", "CListBox", "routePage"},
    {"routesScroll", "14", "CScrollBar", "routePage"},
    {"fastest", "15", "CButton", "routePage"},
    {"shortest", "16", "CButton", "routePage"},
    {"options", "17", "CButtonGroup", "routePage"},
};

// A name outside the table gives NULL, which Side::object passes on as "no such object".
const ObjectRow *rowOf(const char *name)
{
    for (const ObjectRow &row : kObjects) {
        if (std::strcmp(row.name, name) == 0)
            return &row;
    }
    return NULL;
}

// One loader's view of the example: objects asked for by their XML name,
// found by name or, on the compact side, by the id the table maps it to.
struct Side {
    const char *label;
    // Borrowed: the fixture owns the loader, and a Side must not be used once TearDown has
    // released it.
    Formloom *loader;
    // Chooses the lookup in object(): by id through the table if set, by name if not.
    bool compact;

    // A NULL name gives NULL, so the parent of a top-level row can be looked up like any other and
    // compared with object->parent(). On the compact side a name that is not in the table also
    // gives NULL, even if the loader has such an object.
    CObject *object(const char *name) const
    {
        if (name == NULL)
            return NULL;
        if (!compact)
            return loader->objectManager()->findObject(name);
        const ObjectRow *row = rowOf(name);
        return row != NULL ? loader->objectManager()->findObjectAt(row->id) : NULL;
    }
    CWidget *widget(const char *name) const { return CWidget::fromObject(object(name)); }
    // The cast is static and rests on inherits(className) alone, so className must name T or a
    // class derived from it. A missing object and one of another class both give NULL.
    template <class T>
    T *as(const char *name, const char *className) const
    {
        CObject *found = object(name);
        return found != NULL && found->inherits(className) ? static_cast<T *>(found) : NULL;
    }
    // The table name of object, "own" for a widget's own child widget,
    // "?" for anything else.
    std::string nameOf(const CObject *target, const CWidget *owner) const
    {
        // The table comes before the owner's own children, so a described object gets its table
        // name even if it is in both. The target must not be NULL: a table object that failed to
        // load is looked up as NULL too and would match it.
        for (const ObjectRow &row : kObjects) {
            if (object(row.name) == target)
                return row.name;
        }
        if (owner != NULL) {
            // The cast only makes the call possible on a const owner; the list is read, not
            // changed.
            for (CWidget *own : const_cast<CWidget *>(owner)->getChildWidgets()) {
                if (own == target)
                    return "own";
            }
        }
        return "?";
    }
};

// Alpha is written only when the colour is not opaque: white at alpha 255 gives "#ffffff", at
// alpha 128 "#ffffff80". The longer form takes 9 characters and the terminator, which fits the
// buffer.
std::string colourText(const CColor &colour)
{
    char text[16];
    if (colour.a == 255)
        std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    else
        std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", colour.r, colour.g, colour.b, colour.a);
    return text;
}

// A property value as the descriptions write it ("20", "#1b2838",
// "26,bold", an image by its pack entry), for any type a Vitrine class
// reads back.
std::string valueText(const CZTVariant &value, const std::string &type)
{
    if (!value.isValid())
        return "(invalid)";
    if (type == "int")
        return std::to_string(value.toInt());
    if (type == "bool")
        return value.toBool() ? "true" : "false";
    if (type == "string")
        return value.toString();
    // The remaining types hold a pointer to a value object. The type string alone decides the
    // cast, so it has to be the one the meta-object gives for this very property.
    const void *pointer = value.toPointer();
    if (pointer == NULL)
        return "(none)";
    if (type == "CColor*")
        return colourText(*static_cast<const CColor *>(pointer));
    if (type == "CFontSpec*") {
        const CFontSpec *font = static_cast<const CFontSpec *>(pointer);
        // A 26-pixel bold font reads "26,bold", the same font not bold just "26".
        return std::to_string(font->pixelSize) + (font->bold ? ",bold" : "");
    }
    if (type == "CRect*") {
        const CRect *rect = static_cast<const CRect *>(pointer);
        return std::to_string(rect->x) + "," + std::to_string(rect->y) + "," + std::to_string(rect->width) + "," +
               std::to_string(rect->height);
    }
    if (type == "CHMIImage*")
        return static_cast<const CHMIImage *>(pointer)->entryName().getString();
    // The failure is needed as well as the text: both sides would return the same "(type ...)"
    // text, and a comparison between them would pass without having compared a value.
    ADD_FAILURE() << "no text for a property of type " << type;
    return "(type " + type + ")";
}

// The named property of object, read back through its meta-object.
std::string readBack(const CObject *object, const char *property)
{
    // Problems come back as text in brackets, so they show up as the actual value in the caller's
    // comparison.
    if (object == NULL)
        return "(no object)";
    const CMetaClass *meta = object->getMetaObject();
    CMetaProperty described;
    // There is no separate check of the index: for an unknown name this relies on propertyAt
    // refusing what indexOfProperty returned.
    if (!meta->propertyAt(meta->indexOfProperty(property), &described))
        return "(no such property)";
    return valueText(object->property(property), described.type);
}

// Every property object's class can read, "name=value" in meta-object
// order.
std::vector<std::string> readableProperties(const CObject *object)
{
    std::vector<std::string> values;
    const CMetaClass *meta = object->getMetaObject();
    for (zt_int32 i = 0; i < meta->propertyCount(); ++i) {
        CMetaProperty described;
        if (!meta->propertyAt(i, &described))
            continue;
        // Asked by owner and local index as the description gives them, not by i, which counts
        // through the whole meta-object.
        const CPropertyAccessors::Answer readable = CPropertyAccessors::canRead(described.owner, described.localIndex);
        const CZTVariant value = object->property(described.name);
        // No leaves the property out whatever was read, and Unknown leaves it out only if the read
        // gave nothing valid. Any other answer keeps it, and an invalid value then shows as
        // "(invalid)" in the list instead of vanishing from it.
        if (readable == CPropertyAccessors::No || (readable == CPropertyAccessors::Unknown && !value.isValid()))
            continue;
        values.push_back(std::string(described.name) + "=" + valueText(value, described.type));
    }
    return values;
}

// Every described property that can be read back, with the value the two
// descriptions give it; child is the object's own child widget a block
// addresses (-1: the object itself).
struct ValueRow {
    // An object's name in kObjects, for either loader.
    const char *object;
    const char *property;
    // Must be spelled as valueText writes it: lower-case hex for colours, "true" or "false" for a
    // bool.
    const char *expected;
    // An index into getChildWidgets() of the object. Rows that leave it out get -1.
    int child = -1;
};

// The tabs background appears twice on purpose: once for the tab control itself and once, with
// child 0, for its first own child widget. The map's tiles and the list's rows cannot be read back
// as properties and are checked in SameContainerContents.
const ValueRow kValues[] = {
    {"main", "width", "800"},
    {"main", "height", "480"},
    {"main", "background", "#1b2838"},
    {"title", "x", "20"},
    {"title", "y", "10"},
    {"title", "width", "560"},
    {"title", "height", "44"},
    {"title", "title", "ZT navigation demo"},
    {"title", "textColor", "#ffffff"},
    {"title", "font", "26,bold"},
    {"logo", "x", "560"},
    {"logo", "y", "16"},
    {"logo", "width", "32"},
    {"logo", "height", "32"},
    {"logo", "image", "icons\\10.png"},
    {"next", "x", "600"},
    {"next", "y", "10"},
    {"next", "width", "180"},
    {"next", "height", "44"},
    {"next", "title", "Next page"},
    {"next", "background", "#f08c14"},
    {"next", "textColor", "#ffffff"},
    {"tabs", "x", "20"},
    {"tabs", "y", "70"},
    {"tabs", "width", "760"},
    {"tabs", "height", "390"},
    {"tabs", "barHeight", "40"},
    {"tabs", "background", "#171a21"},
    {"tabs", "background", "#0e1117", 0},
    {"mapButton", "width", "120"},
    {"mapButton", "height", "40"},
    {"mapButton", "title", "Map"},
    {"routeButton", "x", "120"},
    {"routeButton", "width", "120"},
    {"routeButton", "height", "40"},
    {"routeButton", "title", "Route"},
    {"mapPage", "y", "40"},
    {"mapPage", "width", "760"},
    {"mapPage", "height", "350"},
    {"mapPage", "background", "#2a475e"},
    {"routePage", "y", "40"},
    {"routePage", "width", "760"},
    {"routePage", "height", "350"},
    {"routePage", "background", "#3b5870"},
    {"zoomHint", "x", "10"},
    {"zoomHint", "y", "5"},
    {"zoomHint", "width", "400"},
    {"zoomHint", "height", "30"},
    {"zoomHint", "title", "Zoom with + and -"},
    {"zoomHint", "textColor", "#c7d5e0"},
    {"city", "tileSize", "64"},
    {"city", "columns", "2"},
    {"city", "centerX", "64"},
    {"city", "centerY", "64"},
    {"mapView", "x", "10"},
    {"mapView", "y", "40"},
    {"mapView", "width", "740"},
    {"mapView", "height", "300"},
    {"routes", "x", "10"},
    {"routes", "y", "10"},
    {"routes", "width", "400"},
    {"routes", "height", "200"},
    {"routes", "background", "#ffffff"},
    {"routes", "highlight", "#a9c8ee"},
    {"routes", "currentRow", "0"},
    {"routesScroll", "x", "410"},
    {"routesScroll", "y", "10"},
    {"routesScroll", "width", "24"},
    {"routesScroll", "height", "200"},
    {"fastest", "x", "460"},
    {"fastest", "y", "10"},
    {"fastest", "width", "130"},
    {"fastest", "height", "40"},
    {"fastest", "title", "Fastest"},
    {"shortest", "x", "590"},
    {"shortest", "y", "10"},
    {"shortest", "width", "130"},
    {"shortest", "height", "40"},
    {"shortest", "title", "Shortest"},
    {"options", "x", "460"},
    {"options", "y", "10"},
    {"options", "width", "260"},
    {"options", "height", "40"},
    {"options", "checkedIndex", "0"},
};

// The screen's pixels, row by row.
std::vector<unsigned char> screenBytes()
{
    // Stays empty when there is no screen.
    std::vector<unsigned char> bytes;
    SDL_Surface *screen = zt_getScreen();
    if (screen == NULL)
        return bytes;
    // SDL asks for the lock around direct access to the pixels, as some surfaces have no valid
    // pixel pointer without it.
    SDL_LockSurface(screen);
    // The visible part of a row only. The pitch used to step between rows can be larger, and the
    // padding would bring bytes into the comparison that are not part of the picture: 800 pixels
    // of 4 bytes are 3200 bytes, whatever the pitch.
    const std::size_t row = static_cast<std::size_t>(screen->w) * screen->format->BytesPerPixel;
    for (int y = 0; y < screen->h; ++y) {
        const unsigned char *line = static_cast<const unsigned char *>(screen->pixels) + y * screen->pitch;
        bytes.insert(bytes.end(), line, line + row);
    }
    SDL_UnlockSurface(screen);
    return bytes;
}

// Fills the surface without pushing an update, so clearing does not add to the updates counted for
// a flash.
void clearScreen()
{
    SDL_Surface *screen = zt_getScreen();
    if (screen != NULL)
        SDL_FillRect(screen, NULL, 0);
}

// What one load's flash did: the screen updates it pushed, the time its
// pauses took, and the screen it left.
struct FlashRecord {
    // The updates of this load alone, not the running total.
    zt_uint32 updates = 0;
    ZtScreenUpdate last = {};
    // In milliseconds, by the fixture's clock.
    zt_uint64 paused = 0;
    std::vector<unsigned char> screen;
};

// For each test, packs the example's images, copies the compact description into the temporary
// directory and loads both descriptions, XML first. The tests then work on the two Sides. What a
// flash did is recorded during the loads, since the next load clears the screen and adds to the
// same update count.
class CompactExampleTest : public LoaderTest
{
protected:
    void SetUp() override
    {
        // The base comes first: dir, used on the next line, is inherited from it.
        LoaderTest::SetUp();
        std::filesystem::create_directories(dir / "res");
        CSilentPackConsole quiet;
        {
            // The inner scope ends the writer before a loader opens the pack. An ASSERT that fails
            // here ends SetUp, and the test body is then not run.
            CZTBinaryPackerSave writer(quiet);
            ASSERT_TRUE(writer.open(dir / "res/example.pak"));
            ASSERT_TRUE(writer.packDirectory(ZT_EXAMPLE_DIR "/images", 1));
            writer.close();
        }
        // The compact names are below the current directory, as in the
        // build's examples/hmi.
        std::filesystem::copy(ZT_EXAMPLE_DIR "/compact", dir / "compact");
        clearScreen();
        // The cleared screen as a reference, so that SameFlashFromEachLoadersPacket can tell a
        // drawn frame from nothing drawn.
        blank = screenBytes();

        xmlLoader.reset(new Formloom(fltest::typedPath(ZT_EXAMPLE_DIR "/hmi/main.xml").c_str()));
        xmlLoaded = load(*xmlLoader, false, xmlFlash);
        // A relative name with a backslash, resolved against the current directory, unlike the XML
        // description, which is loaded from the example directory.
        compactLoader.reset(new Formloom("compact\\main.txt"));
        compactLoaded = load(*compactLoader, true, compactFlash);
        // Only now do both loaders exist; before this the Sides hold null loaders.
        xml = Side{"xml", xmlLoader.get(), false};
        compact = Side{"compact", compactLoader.get(), true};
    }
    void TearDown() override
    {
        // The loaders go while what the base set up is still there; the Sides point at nothing
        // usable from here on.
        xmlLoader.reset();
        compactLoader.reset();
        LoaderTest::TearDown();
    }

    // Runs one load on a cleared screen and fills record with what the load did. The result is
    // returned, not asserted, so a failed load still leaves a full record.
    bool load(Formloom &loader, bool isCompact, FlashRecord &record)
    {
        clearScreen();
        // The count and the clock run on from one load to the next, so both are noted before and
        // subtracted after. If the count stood at 4 after the first load and at 8 after the
        // second, each record would say 4.
        const zt_uint32 updates = zt_getLastScreenUpdate().count;
        const zt_uint64 started = clock.now;
        const bool loaded = isCompact ? loader.loadEx() : loader.load();
        record.updates = zt_getLastScreenUpdate().count - updates;
        record.last = zt_getLastScreenUpdate();
        record.paused = clock.now - started;
        record.screen = screenBytes();
        return loaded;
    }

    // Declared ahead of the loaders, so it is there before them and is destroyed after them.
    CInstantClock clock;
    std::vector<unsigned char> blank;
    std::unique_ptr<Formloom> xmlLoader;
    std::unique_ptr<Formloom> compactLoader;
    // Kept for BothDescriptionsLoadInFull, which is the test that reports a load that did not
    // fully succeed.
    bool xmlLoaded = false;
    bool compactLoaded = false;
    FlashRecord xmlFlash;
    FlashRecord compactFlash;
    Side xml{};
    Side compact{};
};

TEST_F(CompactExampleTest, BothDescriptionsLoadInFull)
{
    EXPECT_TRUE(xmlLoaded);
    EXPECT_TRUE(compactLoaded);
}

TEST_F(CompactExampleTest, SameObjectsClassesAndParents)
{
    for (const Side &side : {xml, compact}) {
        SCOPED_TRACE(side.label);
        for (const ObjectRow &row : kObjects) {
            SCOPED_TRACE(row.name);
            CObject *object = side.object(row.name);
            // Ends the whole test, as the lines below use the object.
            ASSERT_TRUE(object != NULL);
            EXPECT_STREQ(row.className, object->className());
            // For main and city the parent is NULL in the table, and object(NULL) gives NULL to
            // match.
            EXPECT_EQ(side.object(row.parent), object->parent());
            // Drawing order too: the described children of each widget in
            // the order they were given it.
            if (CWidget *widget = CWidget::fromObject(object)) {
                // Three lists: the widget's children by name, the table's rows with this widget as
                // parent, and the first list without the "own" entries. A child that is neither
                // described nor the widget's own stays in as "?" and makes the comparison fail.
                std::vector<std::string> children;
                for (CWidget *child : widget->childWidgetList())
                    children.push_back(side.nameOf(child, widget));
                std::vector<std::string> expected;
                for (const ObjectRow &other : kObjects) {
                    if (other.parent != NULL && std::strcmp(other.parent, row.name) == 0)
                        expected.push_back(other.name);
                }
                std::vector<std::string> described;
                for (const std::string &child : children) {
                    if (child != "own")
                        described.push_back(child);
                }
                EXPECT_EQ(expected, described);
            }
        }
    }
    // The objects are the loaders' own, never shared between them.
    for (const ObjectRow &row : kObjects)
        EXPECT_NE(xml.object(row.name), compact.object(row.name)) << row.name;
    // The one difference: the XML flash is an object of its description,
    // the compact flash the quick loader's own, so its id stays free and
    // nothing lies beyond the table's ids.
    CObject *flash = xml.object("flash");
    // The flash is not in kObjects, so it can be asked for by name on the XML side only.
    ASSERT_TRUE(flash != NULL);
    EXPECT_STREQ("CStartupFlash", flash->className());
    // The ids just below and just above the table's range of 1 to 17.
    EXPECT_EQ(NULL, compactLoader->objectManager()->findObjectAt("0"));
    EXPECT_EQ(NULL, compactLoader->objectManager()->findObjectAt("18"));
}

TEST_F(CompactExampleTest, SameDescribedValuesReadBack)
{
    for (const Side &side : {xml, compact}) {
        SCOPED_TRACE(side.label);
        for (const ValueRow &row : kValues) {
            CObject *target = side.object(row.object);
            // Moves the check from the described object to one of its own child widgets; the index
            // is checked against the list before it is used.
            if (row.child >= 0) {
                CWidget *widget = CWidget::fromObject(target);
                ASSERT_TRUE(widget != NULL) << row.object;
                const std::vector<CWidget *> own = widget->getChildWidgets();
                ASSERT_LT(static_cast<std::size_t>(row.child), own.size()) << row.object;
                target = own[static_cast<std::size_t>(row.child)];
            }
            EXPECT_EQ(row.expected, readBack(target, row.property))
                << row.object << "." << row.property << " (child " << row.child << ")";
        }
    }
}

TEST_F(CompactExampleTest, SameValuesOfEveryReadableProperty)
{
    // Beyond the described values: what the containers did to their
    // members (visibility of pages, checkable buttons, current page) and
    // the objects' own child widgets.
    for (const ObjectRow &row : kObjects) {
        SCOPED_TRACE(row.name);
        CObject *fromXml = xml.object(row.name);
        CObject *fromCompact = compact.object(row.name);
        ASSERT_TRUE(fromXml != NULL && fromCompact != NULL);
        const std::vector<std::string> values = readableProperties(fromXml);
        // Two empty lists would be equal, so without this the comparison could pass on nothing.
        EXPECT_FALSE(values.empty());
        EXPECT_EQ(values, readableProperties(fromCompact));
        CWidget *xmlWidget = CWidget::fromObject(fromXml);
        CWidget *compactWidget = CWidget::fromObject(fromCompact);
        // An object that is no widget has no child widgets to compare, so its own properties were
        // the whole check.
        if (xmlWidget == NULL)
            continue;
        ASSERT_TRUE(compactWidget != NULL);
        const std::vector<CWidget *> xmlOwn = xmlWidget->getChildWidgets();
        const std::vector<CWidget *> compactOwn = compactWidget->getChildWidgets();
        // Has to stop the test: the loop below uses one index for both lists.
        ASSERT_EQ(xmlOwn.size(), compactOwn.size());
        for (std::size_t i = 0; i < xmlOwn.size(); ++i)
            EXPECT_EQ(readableProperties(xmlOwn[i]), readableProperties(compactOwn[i])) << "own child " << i;
    }
}

TEST_F(CompactExampleTest, SameContainerContents)
{
    // In row order, since each text is compared with the row of the same index.
    const char *const items[] = {"Home - Office",      "Office - Airport", "Airport - Harbour", "Harbour - Old Town",
                                 "Old Town - Station", "Station - Stadium", "Stadium - Home",   "Home - Lake"};
    for (const Side &side : {xml, compact}) {
        SCOPED_TRACE(side.label);
        CTabControl *tabs = side.as<CTabControl>("tabs", "CTabControl");
        ASSERT_TRUE(tabs != NULL);
        ASSERT_EQ(2, tabs->pageCount());
        // The cast brings both pointers to the same base type, so that the comparison is one of
        // object identity.
        EXPECT_EQ(side.object("mapButton"), static_cast<CObject *>(tabs->pageButton(0)));
        EXPECT_EQ(side.widget("mapPage"), tabs->pagePanel(0));
        EXPECT_EQ(side.object("routeButton"), static_cast<CObject *>(tabs->pageButton(1)));
        EXPECT_EQ(side.widget("routePage"), tabs->pagePanel(1));
        // zoomHint is a child of mapPage by parent and also a decoration of page 0; the second
        // page has none.
        EXPECT_EQ(std::vector<CWidget *>{side.widget("zoomHint")}, tabs->decorations(0));
        EXPECT_TRUE(tabs->decorations(1).empty());
        EXPECT_EQ(side.widget("mapPage"), tabs->activePage());
        EXPECT_EQ(0, tabs->currentPage());

        CButtonGroup *options = side.as<CButtonGroup>("options", "CButtonGroup");
        ASSERT_TRUE(options != NULL);
        const std::vector<CButton *> buttons = options->buttons();
        ASSERT_EQ(2u, buttons.size());
        EXPECT_EQ(side.object("fastest"), static_cast<CObject *>(buttons[0]));
        EXPECT_EQ(side.object("shortest"), static_cast<CObject *>(buttons[1]));

        CScrollBar *scroll = side.as<CScrollBar>("routesScroll", "CScrollBar");
        ASSERT_TRUE(scroll != NULL && scroll->content() != NULL);
        // What the bar scrolls is reached through content(), which hands out the list box as its
        // scrollWidget().
        EXPECT_EQ(side.widget("routes"), scroll->content()->scrollWidget());

        CMapPanel *mapView = side.as<CMapPanel>("mapView", "CMapPanel");
        ASSERT_TRUE(mapView != NULL);
        EXPECT_EQ(side.object("city"), static_cast<CObject *>(mapView->map()));

        // The write-only lists: the map's tiles and the list's rows.
        CMap *city = side.as<CMap>("city", "CMap");
        ASSERT_TRUE(city != NULL);
        ASSERT_EQ(4, city->tileCount());
        for (zt_int32 i = 0; i < 4; ++i) {
            CHMIImage *tile = city->tileAt(i);
            ASSERT_TRUE(tile != NULL) << i;
            // The names run from map\20.png to map\23.png, in tile order.
            EXPECT_EQ("map\\2" + std::to_string(i) + ".png", std::string(tile->entryName().getString()));
            // The tiles come from the image manager of the loader that made the map, not from the
            // other loader's or from the flash's.
            EXPECT_EQ(side.loader->imageResources(), tile->resources());
            EXPECT_EQ(64, tile->width());
        }
        CListBox *routes = side.as<CListBox>("routes", "CListBox");
        ASSERT_TRUE(routes != NULL);
        ASSERT_EQ(8, routes->rowCount());
        for (zt_int32 i = 0; i < 8; ++i)
            EXPECT_EQ(items[i], routes->itemText(i)) << i;
    }
}

TEST_F(CompactExampleTest, SameActiveForm)
{
    for (const Side &side : {xml, compact}) {
        SCOPED_TRACE(side.label);
        // Without this a missing form and a missing active form would be equal as two NULLs.
        ASSERT_TRUE(side.widget("main") != NULL);
        EXPECT_EQ(side.widget("main"), side.loader->getActiveForm());
    }
}

TEST_F(CompactExampleTest, SameFlashFromEachLoadersPacket)
{
    // XML plays from the image packet; the compact text names the same
    // pack a second time, which becomes the flash's own manager.
    EXPECT_EQ(NULL, xmlLoader->flashResources());
    // Both must exist before they are compared, or one missing manager would count as a different
    // one.
    ASSERT_TRUE(compactLoader->imageResources() != NULL && compactLoader->flashResources() != NULL);
    EXPECT_NE(compactLoader->imageResources(), compactLoader->flashResources());
    EXPECT_TRUE(compactLoader->flashResources()->isOpen());

    for (const FlashRecord *record : {&xmlFlash, &compactFlash}) {
        SCOPED_TRACE(record == &xmlFlash ? "xml" : "compact");
        // Four frames with pauses of 150 ms add up to the 600 checked below, and the last update
        // covers the whole 800 by 480 form.
        EXPECT_EQ(4u, record->updates); // four frames
        EXPECT_EQ(0, record->last.x);
        EXPECT_EQ(0, record->last.y);
        EXPECT_EQ(800u, record->last.width);
        EXPECT_EQ(480u, record->last.height);
        EXPECT_EQ(600u, record->paused); // 150 ms each
    }
    // Each load started from a cleared screen and left the last frame.
    EXPECT_NE(blank, xmlFlash.screen);
    // Compared inside EXPECT_TRUE, so a difference is reported without printing pixel data.
    EXPECT_TRUE(xmlFlash.screen == compactFlash.screen);
}

TEST_F(CompactExampleTest, SameScreensBeforeAndAfterTheMenuButton)
{
    const Side sides[] = {xml, compact};
    // Index 0 is the XML side and index 1 the compact side, as in sides.
    std::vector<unsigned char> before[2];
    std::vector<unsigned char> after[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(sides[i].label);
        CWidget *form = sides[i].widget("main");
        CTabControl *tabs = sides[i].as<CTabControl>("tabs", "CTabControl");
        ASSERT_TRUE(form != NULL && tabs != NULL);
        // Both sides draw on the same screen, so nothing of the flash or of the other side may be
        // left on it.
        clearScreen();
        form->show();
        before[i] = screenBytes();
        // The tab control at (20, 70) with its 40-pixel bar puts the pages at x 20 to 780 and y
        // 110 to 460. The point (600, 400) lies inside both of them, and the colours expected here
        // and after the click are the two pages' backgrounds.
        EXPECT_EQ(0x2a475eu, fltest::screenPixel(600, 400)); // the map page
        // The button is at (600, 10) and measures 180 by 44, so (690, 32) is its centre. The call
        // returns the widget that was hit.
        EXPECT_EQ(sides[i].widget("next"), CEventDispatcher::click(form, 690, 32));
        EXPECT_EQ(1, tabs->currentPage());
        after[i] = screenBytes();
        EXPECT_EQ(0x3b5870u, fltest::screenPixel(600, 400)); // the route page
        form->hide();
    }
    // Equal screens alone could also mean that nothing was drawn or changed, which is why the last
    // check wants the two pages to look different.
    EXPECT_TRUE(before[0] == before[1]);
    EXPECT_TRUE(after[0] == after[1]);
    EXPECT_FALSE(before[0] == after[0]);
}

TEST_F(CompactExampleTest, SameConnectionFromTheMenuButtonToNextPage)
{
    for (const Side &side : {xml, compact}) {
        SCOPED_TRACE(side.label);
        CWidget *form = side.widget("main");
        CObject *next = side.object("next");
        CTabControl *tabs = side.as<CTabControl>("tabs", "CTabControl");
        ASSERT_TRUE(form != NULL && next != NULL && tabs != NULL);
        // The loader not being clicked, whose pages must stay put.
        const Side &other = side.compact ? xml : compact;
        CTabControl *otherTabs = other.as<CTabControl>("tabs", "CTabControl");
        ASSERT_TRUE(otherTabs != NULL);
        // Noted before the clicks, so the check does not depend on what page the other side is on.
        const zt_int32 otherPage = otherTabs->currentPage();

        form->show();
        // clicked() reaches nextPage(): forward, then round to the first.
        EXPECT_EQ(side.widget("next"), CEventDispatcher::click(form, 690, 32));
        // There are two pages, so the first click goes from 0 to 1 and the second comes round to
        // 0.
        EXPECT_EQ(1, tabs->currentPage());
        EXPECT_EQ(side.widget("next"), CEventDispatcher::click(form, 690, 32));
        EXPECT_EQ(0, tabs->currentPage());
        // Its own loader's tab control only.
        EXPECT_EQ(otherPage, otherTabs->currentPage());
        // That is the connection, and the only one moving the pages.
        EXPECT_TRUE(CObject::disconnect(next, "0clicked()", tabs, "1nextPage()"));
        // With the connection gone the same click must leave page 0 in place; a second connection
        // would move it to 1.
        CEventDispatcher::click(form, 690, 32);
        EXPECT_EQ(0, tabs->currentPage());
        form->hide();
    }
}

} // namespace
