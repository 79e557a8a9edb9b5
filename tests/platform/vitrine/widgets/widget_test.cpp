/*
 * Checks the widget classes through their public interface: assertions on getters at compile time,
 * then tests of construction, properties written as text, copying, child order and virtual table
 * layout, and last, tests that draw. Tables of rows drive several of the tests, so a further class
 * or property can often be covered by a row. Objects made by name come from the class factory and
 * go back to it under the same name. The tests that show widgets use the WidgetScreenTest fixture,
 * because they read pixels and the record of the last screen update.
 */
#include "platform/basalt/classfactory.h"
#include "platform/basalt/screen.h"
#include "platform/basalt/ztvariant.h"
#include "platform/vitrine/button.h"
#include "platform/vitrine/buttongroup.h"
#include "platform/vitrine/label.h"
#include "platform/vitrine/listbox.h"
#include "platform/vitrine/map.h"
#include "platform/vitrine/panel.h"
#include "platform/vitrine/resmanage.h"
#include "platform/vitrine/scrollbar.h"
#include "platform/vitrine/tabcontrol.h"
#include "platform/vitrine/widget.h"
#include "platform/vitrine/widgetevents.h"

#include "tests/platform/vitrine/widgets/widgettest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

ZT_USE_NAMESPACE
using vwtest::colour;

namespace {

// The getters of values a widget keeps hand out const pointers: a value
// changes through its setter only, which tells the widget (a change
// event, a redraw when shown).
template <typename Getter>
constexpr bool givesConstPointer = std::is_pointer_v<Getter> && std::is_const_v<std::remove_pointer_t<Getter>>;
// std::declval gives an expression of the type without constructing a widget, so a getter that
// breaks the rule stops the build. The constness tested is that of the pointee: const CRect *
// passes, while CRect *const would not.
static_assert(givesConstPointer<decltype(std::declval<const CWidget &>().rect())>);
static_assert(givesConstPointer<decltype(std::declval<const CWidget &>().background())>);
static_assert(givesConstPointer<decltype(std::declval<const CWidget &>().borderColor())>);
static_assert(givesConstPointer<decltype(std::declval<const CWidget &>().textColor())>);
static_assert(givesConstPointer<decltype(std::declval<const CWidget &>().font())>);
// Asked through a non-const widget as well, so that an added overload handing out a plain CRect *
// would be caught here.
static_assert(givesConstPointer<decltype(std::declval<CWidget &>().rect())>);
static_assert(givesConstPointer<decltype(std::declval<const CButton &>().checkedBackground())>);
static_assert(givesConstPointer<decltype(std::declval<const CListBox &>().alternateBackground())>);
static_assert(givesConstPointer<decltype(std::declval<const CListBox &>().highlight())>);

// The starting state that other tests build on: visible and enabled, of zero size, with no
// background colour and no image, both told by a null pointer.
TEST(WidgetTest, IsBuiltWithoutParentAndWithWindowFlagsZero)
{
    CWidget w;
    EXPECT_EQ(nullptr, w.parent());
    EXPECT_EQ(0u, w.windowFlags());
    EXPECT_STREQ("CWidget", w.className());
    EXPECT_TRUE(w.inherits("CObject"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(0, w.x());
    EXPECT_EQ(0, w.width());
    EXPECT_TRUE(w.getChildWidgets().empty());
    EXPECT_EQ(nullptr, w.background());
    EXPECT_EQ(nullptr, w.image());
    EXPECT_EQ("", w.title());
}

// A CMap is a CObject but no widget, so it gives null just as a plain CObject does. A null
// argument gives null too, so a caller need only test the result.
TEST(WidgetTest, FromObjectFindsTheWidgetThroughTheMetaObject)
{
    CButton button;
    CMap map;
    CObject plain;
    EXPECT_EQ(&button, CWidget::fromObject(&button));
    EXPECT_EQ(nullptr, CWidget::fromObject(&map));
    EXPECT_EQ(nullptr, CWidget::fromObject(&plain));
    EXPECT_EQ(nullptr, CWidget::fromObject(nullptr));
}

// Every class, made by name through the class factory as a description
// makes it.
struct ClassRow {
    const char *name;
    // Whether CWidget::fromObject has to find a widget in the object; of the rows below, CMap
    // alone says no.
    bool widget;
};

const ClassRow kClasses[] = {
    {"CWidget", true},      {"CPanel", true},      {"CButton", true},   {"CMenuButton", true},
    {"CLabel", true},       {"CImageBox", true},   {"CListBox", true},  {"CScrollBar", true},
    {"CButtonGroup", true}, {"CTabControl", true}, {"CMapPanel", true}, {"CMap", false},
};

TEST(WidgetTest, EveryClassIsMadeAndReleasedByTheClassFactory)
{
    for (const ClassRow &row : kClasses) {
        CObject *object = CClassFactory::createClassObject(row.name);
        // ASSERT rather than EXPECT, since the lines below call through the pointer.
        ASSERT_NE(nullptr, object) << row.name;
        EXPECT_STREQ(row.name, object->className());
        EXPECT_EQ(row.widget, CWidget::fromObject(object) != nullptr) << row.name;
        // The factory takes the address of the pointer and sets it to null on release, which the
        // next check relies on.
        EXPECT_TRUE(CClassFactory::releaseClassObject(&object, row.name)) << row.name;
        EXPECT_EQ(nullptr, object);
    }
}

// A property written as a description writes it (type name and text) and
// read back, across the classes that declare it.
struct PropertyRow {
    const char *className;
    const char *property;
    // Type name, turned into a type number by CZTVariant::metaTypeForName.
    const char *type;
    const char *written;
    // Differs from the written text where the setter brings the value into range.
    const char *readBack;
};

// Each row gets a new object, so rows do not affect one another: the maxZoom row leaves the zoom
// row's map alone, and there 9 reads back as 4. Sizes have lower bounds: width -5 becomes 0,
// rowHeight 0 and columns 0 become 1. An index into an empty container falls back: firstRow 4
// reads 0, while currentRow, checkedIndex and currentPage read -1. A textAlign of 9 ends at 2.
const PropertyRow kProperties[] = {
    {"CWidget", "x", "int", "12", "12"},
    {"CWidget", "y", "int", "-7", "-7"},
    {"CWidget", "width", "int", "100", "100"},
    {"CWidget", "height", "int", "50", "50"},
    {"CWidget", "width", "int", "-5", "0"},
    {"CWidget", "visible", "bool", "false", "false"},
    {"CWidget", "enabled", "bool", "false", "false"},
    {"CWidget", "borderWidth", "int", "3", "3"},
    {"CWidget", "textAlign", "int", "1", "1"},
    {"CWidget", "textAlign", "int", "9", "2"},
    {"CWidget", "title", "string", "Home", "Home"},
    {"CPanel", "x", "int", "5", "5"},
    {"CLabel", "title", "string", "Speed", "Speed"},
    {"CMenuButton", "height", "int", "64", "64"},
    {"CMapPanel", "y", "int", "3", "3"},
    {"CButton", "checkable", "bool", "true", "true"},
    {"CButton", "checked", "bool", "true", "true"},
    {"CImageBox", "centered", "bool", "false", "false"},
    {"CListBox", "rowHeight", "int", "30", "30"},
    {"CListBox", "rowHeight", "int", "0", "1"},
    {"CListBox", "firstRow", "int", "4", "0"},
    {"CListBox", "currentRow", "int", "2", "-1"},
    {"CScrollBar", "arrowSize", "int", "20", "20"},
    {"CButtonGroup", "checkedIndex", "int", "0", "-1"},
    {"CTabControl", "barHeight", "int", "30", "30"},
    {"CTabControl", "currentPage", "int", "1", "-1"},
    {"CMap", "tileSize", "int", "32", "32"},
    {"CMap", "columns", "int", "0", "1"},
    {"CMap", "centerX", "int", "-40", "-40"},
    {"CMap", "centerY", "int", "90", "90"},
    {"CMap", "maxZoom", "int", "8", "8"},
    {"CMap", "zoom", "int", "9", "4"},
};

TEST(WidgetTest, PropertiesAreWrittenAndReadBackByName)
{
    for (const PropertyRow &row : kProperties) {
        CObject *object = CClassFactory::createClassObject(row.className);
        ASSERT_NE(nullptr, object) << row.className;
        const zt_int32 type = CZTVariant::metaTypeForName(row.type);
        // setProperty returns true for values that get adjusted too, such as width -5, so its
        // result does not say that the value was stored as written.
        EXPECT_TRUE(object->setProperty(row.property, CZTVariant(type, row.written)))
            << row.className << "." << row.property << " = " << row.written;
        // The expected text goes into a variant of the same type as the written one, so like is
        // compared with like.
        EXPECT_EQ(CZTVariant(type, row.readBack), object->property(row.property))
            << row.className << "." << row.property << " = " << row.written;
        CClassFactory::releaseClassObject(&object, row.className);
    }
}

// Writing such a property adds an element instead of replacing a value: two writes of "item" leave
// two rows, the second at index 1. Reading gives an invalid variant, not an empty string or a null
// pointer.
TEST(WidgetTest, WriteOnlyPropertiesTakeValuesAndReadAsNothing)
{
    CListBox list;
    CMap map;
    EXPECT_TRUE(list.setProperty("item", CZTVariant(CZTVariant::metaTypeForName("string"), "first")));
    EXPECT_TRUE(list.setProperty("item", CZTVariant(CZTVariant::metaTypeForName("string"), "second")));
    EXPECT_EQ(2, list.rowCount());
    EXPECT_EQ("second", list.itemText(1));
    EXPECT_FALSE(list.property("item").isValid());

    // A null tile pointer is accepted and still takes a place in the count.
    EXPECT_TRUE(map.setProperty("tile", CZTVariant(static_cast<const void *>(nullptr))));
    EXPECT_EQ(1, map.tileCount());
    EXPECT_FALSE(map.property("tile").isValid());
}

// Colour and font properties keep a copy of the value they are given.
struct CopyRow {
    const char *className;
    const char *property;
    bool readsNullAfterNull; // else reads back the default
};

// The two ways a colour takes a null pointer: the true rows lose their colour and read null, the
// false rows return to a default and so still read a pointer that is not null.
const CopyRow kColourProperties[] = {
    {"CWidget", "background", true},           {"CWidget", "borderColor", true},
    {"CWidget", "textColor", false},           {"CButton", "checkedBackground", false},
    {"CListBox", "alternateBackground", true}, {"CListBox", "highlight", false},
};

TEST(WidgetTest, ColourPropertiesKeepACopy)
{
    for (const CopyRow &row : kColourProperties) {
        CObject *object = CClassFactory::createClassObject(row.className);
        ASSERT_NE(nullptr, object);
        CColor given = colour(10, 20, 30, 40);
        EXPECT_TRUE(object->setProperty(row.property, CZTVariant(&given))) << row.property;
        // Changing the caller's colour after the write tells a copy from a kept pointer: kept->r
        // must still be 10, not 99.
        given.r = 99;
        // The pointer leads to the object's own colour, so it is read before the null is written
        // below; the value after that is fetched anew.
        const CColor *kept = static_cast<const CColor *>(object->property(row.property).toPointer());
        ASSERT_NE(nullptr, kept) << row.property;
        EXPECT_NE(&given, kept) << row.property;
        EXPECT_EQ(10, kept->r) << row.property;
        EXPECT_EQ(40, kept->a) << row.property;

        // The cast makes the argument a typed null pointer, so the variant is built from a const
        // void * as it is for a real colour.
        EXPECT_TRUE(object->setProperty(row.property, CZTVariant(static_cast<const void *>(nullptr))));
        const void *after = object->property(row.property).toPointer();
        EXPECT_EQ(row.readsNullAfterNull, after == nullptr) << row.property;
        CClassFactory::releaseClassObject(&object, row.className);
    }
}

// The two pointer properties differ in ownership. The font is copied, so the caller's may change
// or go away; the image stays the caller's object and has to outlive its use by the widget.
TEST(WidgetTest, FontPropertyKeepsACopyAndImageKeepsThePointer)
{
    CLabel label;
    CFontSpec font;
    font.pixelSize = 30;
    font.bold = true;
    EXPECT_TRUE(label.setProperty("font", CZTVariant(&font)));
    // The label must go on reading 30 after this change.
    font.pixelSize = 8;
    EXPECT_EQ(30, label.font()->pixelSize);
    EXPECT_TRUE(label.font()->bold);
    EXPECT_TRUE(label.setProperty("font", CZTVariant(static_cast<const void *>(nullptr))));
    // A null font brings back the size of a default CFontSpec, so font() can still be followed
    // afterwards.
    EXPECT_EQ(CFontSpec().pixelSize, label.font()->pixelSize);

    // The address of the font stands in for an image because the test compares addresses alone.
    // Nothing here may show the label, as drawing would read a CFontSpec as if it were a picture.
    CHMIImage *image = reinterpret_cast<CHMIImage *>(&font); // only the pointer is stored
    EXPECT_TRUE(label.setProperty("image", CZTVariant(static_cast<const void *>(image))));
    EXPECT_EQ(image, label.image());
    EXPECT_EQ(static_cast<void *>(image), label.property("image").toPointer());
}

// Values a description writes with the resource manager's special type
// names reach widgets as the manager's pointers, of which they keep copies.
TEST(WidgetTest, SpecialValuesOfTheResourceManagerSetWidgets)
{
    zttest::TempDir dir("zt_vitrine_special");
    CLabel label;
    {
        // Parsing these texts needs no packet, so the manager is given a path where none exists.
        // It lives in an inner block and is gone before the label is checked; the values read
        // afterwards can then come only from the label's copies.
        CResManage resources((dir.path() + "/missing.pak").c_str());
        const struct
        {
            const char *property;
            const char *type;
            const char *text;
        } rows[] = {
            {"rect", "rect", "5, 6, 70, 80"},
            {"background", "color", "#102030"},
            {"textColor", "color", "#FFFFFF80"},
            {"font", "font", "24,bold"},
        };
        for (const auto &row : rows) {
            // The manager's own lookup of type names is used, not CZTVariant's, and the result
            // goes on to the widget as a bare pointer.
            void *value = resources.parseSpecialStr(CResManage::metaTypeForName(row.type), row.text);
            ASSERT_NE(nullptr, value) << row.text;
            EXPECT_TRUE(label.setProperty(row.property, CZTVariant(value))) << row.property;
        }
    }
    // Traced from the texts: "5, 6, 70, 80" is x, y, width, height; "#102030" has green 0x20; the
    // eight digits of "#FFFFFF80" end in alpha 0x80; "24,bold" is pixel size and weight.
    EXPECT_EQ(5, label.x());
    EXPECT_EQ(6, label.y());
    EXPECT_EQ(70, label.width());
    EXPECT_EQ(80, label.height());
    const CRect *rect = static_cast<const CRect *>(label.property("rect").toPointer());
    ASSERT_NE(nullptr, rect);
    EXPECT_EQ(80, rect->height);
    EXPECT_EQ(0x20, label.background()->g);
    EXPECT_EQ(0x80, label.textColor()->a);
    EXPECT_EQ(24, label.font()->pixelSize);
    EXPECT_TRUE(label.font()->bold);
    // A NULL rectangle (a text the manager refused) changes nothing.
    EXPECT_TRUE(label.setProperty("rect", CZTVariant(static_cast<const void *>(nullptr))));
    EXPECT_EQ(70, label.width());
}

// All three overloads must end in the same four values. A negative size is raised to zero, so the
// width -3 of the first reads 0, while a negative position such as -1, -2 is kept, since a widget
// may start left of or above its parent's origin.
TEST(WidgetTest, RelativeGeometryHasThreeForms)
{
    CPoint position;
    position.x = 3;
    position.y = 4;
    CSize size;
    size.width = 5;
    size.height = 6;
    CRect rect;
    rect.x = -1;
    rect.y = -2;
    rect.width = 7;
    rect.height = 8;

    CWidget a, b, c;
    a.setRelativeGeometry(1, 2, -3, 4);
    b.setRelativeGeometry(position, size);
    c.setRelativeGeometry(rect);
    // One row for each form, with the geometry expected after clamping.
    const struct {
        CWidget *w;
        int x, y, width, height;
    } rows[] = {{&a, 1, 2, 0, 4}, {&b, 3, 4, 5, 6}, {&c, -1, -2, 7, 8}};
    for (const auto &row : rows) {
        EXPECT_EQ(row.x, row.w->x());
        EXPECT_EQ(row.y, row.w->y());
        EXPECT_EQ(row.width, row.w->width());
        EXPECT_EQ(row.height, row.w->height());
    }
}

TEST(WidgetTest, CopyTakesPropertiesAndParentButNotChildren)
{
    // Declared first so that it is destroyed last, after the widgets that have it as parent.
    CPanel form;
    CWidget original(&form, 7);
    CWidget child(&original);
    CColor fill = colour(1, 2, 3);
    original.setRelativeGeometry(10, 20, 30, 40);
    original.setBackground(&fill);
    original.setTitle("copied");
    original.setVisible(false);

    // Copy construction attaches the new widget to the same parent and takes the window flags,
    // here 7, along with the properties.
    CWidget copy(original);
    EXPECT_EQ(&form, copy.parent());
    EXPECT_EQ(7u, copy.windowFlags());
    EXPECT_EQ(original.geometry().x, copy.geometry().x);
    EXPECT_EQ(40, copy.height());
    ASSERT_NE(nullptr, copy.background());
    // The colours are equal but stored apart, so a change to one widget's background cannot reach
    // the other.
    EXPECT_NE(original.background(), copy.background());
    EXPECT_EQ(2, copy.background()->g);
    EXPECT_EQ("copied", copy.title());
    EXPECT_FALSE(copy.isVisible());
    EXPECT_TRUE(copy.children().empty());
    // The child stays where it was: copying neither duplicates it nor moves it over.
    EXPECT_EQ(1u, original.children().size());

    CWidget assigned;
    // Assignment differs from copy construction in the parent: assigned had none and still has
    // none, though width and title are taken over.
    assigned = original;
    EXPECT_EQ(nullptr, assigned.parent());
    EXPECT_EQ(30, assigned.width());
    EXPECT_EQ("copied", assigned.title());

    CButton button;
    button.setCheckable(true);
    button.setChecked(true);
    // State added by a derived class has to come along too, not just the CWidget part.
    CButton buttonCopy(button);
    EXPECT_TRUE(buttonCopy.isCheckable());
    EXPECT_TRUE(buttonCopy.isChecked());
    EXPECT_STREQ("CButton", buttonCopy.className());
}

// The widget's own child widgets, which child-widget blocks address by
// position.
struct ChildRow {
    const char *className;
    // Expected class names, where the index is the position a description uses to address the
    // child. An empty list means the widget makes no children of its own.
    std::vector<const char *> children;
};

// The order is part of the interface, because blocks refer to children by position: swapping two
// buttons of a scroll bar would keep the class names equal yet send a description's settings to
// the wrong one. The next test therefore pins which button stands where. CMap has no row, as it is
// no widget.
TEST(WidgetTest, OwnChildWidgetsComeInAFixedOrder)
{
    const ChildRow rows[] = {
        {"CWidget", {}},
        {"CPanel", {}},
        {"CButton", {}},
        {"CMenuButton", {}},
        {"CLabel", {}},
        {"CImageBox", {}},
        {"CListBox", {}},
        {"CButtonGroup", {}},
        {"CScrollBar", {"CButton", "CButton", "CButton"}},
        {"CTabControl", {"CPanel"}},
        {"CMapPanel", {"CButton", "CButton"}},
    };
    for (const ChildRow &row : rows) {
        CObject *object = CClassFactory::createClassObject(row.className);
        CWidget *widget = CWidget::fromObject(object);
        ASSERT_NE(nullptr, widget) << row.className;
        const std::vector<CWidget *> children = widget->getChildWidgets();
        ASSERT_EQ(row.children.size(), children.size()) << row.className;
        for (std::size_t i = 0; i < children.size(); ++i) {
            EXPECT_STREQ(row.children[i], children[i]->className()) << row.className << " " << i;
            // The container is the parent of its own parts, not merely a holder of pointers to
            // them.
            EXPECT_EQ(object, children[i]->parent()) << row.className << " " << i;
        }
        // A second call must return the same pointers in the same order, so the list cannot be
        // made of widgets built on each call.
        EXPECT_EQ(children, widget->getChildWidgets()) << row.className;
        CClassFactory::releaseClassObject(&object, row.className);
    }
}

// Ties the positions to the accessors: 0, 1 and 2 of a scroll bar are up arrow, down arrow and
// thumb, which the class names alone cannot tell apart.
TEST(WidgetTest, OwnChildWidgetsAreNamedByTheirContainer)
{
    CScrollBar bar;
    CTabControl tabs;
    EXPECT_EQ(bar.upArrow(), bar.getChildWidgets()[0]);
    EXPECT_EQ(bar.downArrow(), bar.getChildWidgets()[1]);
    EXPECT_EQ(bar.thumb(), bar.getChildWidgets()[2]);
    EXPECT_EQ(tabs.pageBar(), tabs.getChildWidgets()[0]);
}

// Virtual operations in the framework's slot order: CObject's, then
// CWidget's. With the Itanium C++ ABI a pointer to a virtual member holds
// 1 + its byte offset in the virtual table.
class CSlotProbe : public CWidget
{
public:
    // Turns a pointer to member into a virtual table index. With 8-byte pointers event is stored
    // as 41, and (41 - 1) / 8 = 5; with 4-byte pointers it is 21, and (21 - 1) / 4 = 5. An even
    // first word is the address of a function that is not virtual, and gives -1, which matches no
    // expected slot.
    template <typename F>
    static std::ptrdiff_t slotOf(F f)
    {
        // The pointer is two words, the function or offset and then an adjustment of this. An ABI
        // with another size stops the build here instead of having its bytes misread.
        static_assert(sizeof(F) == 2 * sizeof(std::ptrdiff_t), "Itanium member function pointer");
        std::ptrdiff_t words[2];
        // Copied as bytes because the language has no cast from a pointer to member to an integer.
        std::memcpy(words, &f, sizeof f);
        return words[0] & 1 ? static_cast<std::ptrdiff_t>((words[0] - 1) / sizeof(void *)) : -1;
    }

    // Lists the members in the order their slots are expected. Going through a class derived from
    // CWidget lets protected members be named as well, and as CSlotProbe overrides nothing, the
    // slots are those of CWidget itself.
    static std::vector<std::ptrdiff_t> slots()
    {
        // The three overloads of setRelativeGeometry share a name, so a template argument cannot
        // be deduced from it; casting to these types picks each one. They are expected in slots
        // 11, 12 and 13, in this order.
        typedef void (CWidget::*FourInts)(zt_int32, zt_int32, zt_int32, zt_int32);
        typedef void (CWidget::*PointSize)(const CPoint &, const CSize &);
        typedef void (CWidget::*Rect)(const CRect &);
        return {
            slotOf(&CSlotProbe::getMetaObject),
            slotOf(&CSlotProbe::getObjectbyName),
            slotOf(&CSlotProbe::callTransmit),
            slotOf(&CSlotProbe::event),
            slotOf(&CSlotProbe::eventFilter),
            slotOf(&CSlotProbe::timerEvent),
            slotOf(&CSlotProbe::childEvent),
            slotOf(&CSlotProbe::customEvent),
            slotOf(&CSlotProbe::getChildWidgets),
            slotOf(static_cast<FourInts>(&CSlotProbe::setRelativeGeometry)),
            slotOf(static_cast<PointSize>(&CSlotProbe::setRelativeGeometry)),
            slotOf(static_cast<Rect>(&CSlotProbe::setRelativeGeometry)),
            slotOf(&CSlotProbe::mousePressEvent),
            slotOf(&CSlotProbe::mouseReleaseEvent),
            slotOf(&CSlotProbe::mouseDoubleClickEvent),
            slotOf(&CSlotProbe::mouseMoveEvent),
            slotOf(&CSlotProbe::keyPressEvent),
            slotOf(&CSlotProbe::keyReleaseEvent),
            slotOf(&CSlotProbe::focusInEvent),
            slotOf(&CSlotProbe::focusOutEvent),
            slotOf(&CSlotProbe::enterEvent),
            slotOf(&CSlotProbe::leaveEvent),
            slotOf(&CSlotProbe::paintEvent),
            slotOf(&CSlotProbe::showEvent),
            slotOf(&CSlotProbe::hideEvent),
            slotOf(&CSlotProbe::changeEvent),
            slotOf(&CSlotProbe::drawWidget),
            slotOf(&CSlotProbe::mouseLeaveWnd),
        };
    }
};

TEST(WidgetTest, VirtualOperationsStandInTheFrameworksSlotOrder)
{
#if defined(__x86_64__) || defined(__i386__)
    // getMetaObject 0, getObjectbyName 1, callTransmit 2, the destructor's
    // two entries 3 and 4, then event on to mouseLeaveWnd.
    std::vector<std::ptrdiff_t> expected = {0, 1, 2};
    // Slots 5 to 29 are 25 entries, and with the first three they make the 28 that slots()
    // returns. The destructor's entries are left out because C++ gives no way to take a
    // destructor's address.
    for (std::ptrdiff_t slot = 5; slot <= 29; ++slot)
        expected.push_back(slot);
    // A virtual function inserted, removed or moved before mouseLeaveWnd shifts those after it,
    // and the vectors then differ from that place on.
    EXPECT_EQ(expected, CSlotProbe::slots());
#else
    // Other processors may mark virtual members differently: ARM keeps the mark in the second
    // word, where slotOf does not look.
    GTEST_SKIP() << "pointer-to-member layout checked on x86 only";
#endif
}

// Gives the shared fixture a suite name of its own for the tests below.
class WidgetScreenTest : public vwtest::ScreenTest
{
};

TEST_F(WidgetScreenTest, NothingIsDrawnOnConstructionOrPropertyChange)
{
    // The update count is compared with this starting value, not with an absolute number.
    const zt_uint32 updatesBefore = zt_getLastScreenUpdate().count;
    CColor red = colour(255, 0, 0);
    {
        CPanel form;
        form.setProperty("width", CZTVariant(CZTVariant::metaTypeForName("int"), "100"));
        form.setProperty("height", CZTVariant(CZTVariant::metaTypeForName("int"), "80"));
        form.setProperty("background", CZTVariant(&red));
        CButton button(&form);
        button.setRelativeGeometry(10, 10, 40, 20);
        button.setProperty("title", CZTVariant(CZTVariant::metaTypeForName("string"), "OK"));
        button.setProperty("checked", CZTVariant(CZTVariant::metaTypeForName("bool"), "true"));
        CTabControl tabs(&form);
        CPanel page(&form);
        tabs.addPage(&button, &page);
        tabs.setActivePage(&page);
        // Updating a form that was never shown draws nothing either.
        form.update();
        button.update();
        // Neither the properties set by name, the page switch nor the two update() calls may have
        // touched the screen, as the form has not been shown yet.
        EXPECT_EQ(updatesBefore, zt_getLastScreenUpdate().count);
        // The area is larger than the 100 x 80 form, so a stray pixel just outside it would be
        // counted too.
        EXPECT_EQ(0, countOther(0, 0, 120, 100, vwtest::Rgb{0, 0, 0}));

        form.show();
        // Showing the form draws the whole tree in one screen update, not one for each widget.
        EXPECT_EQ(updatesBefore + 1, zt_getLastScreenUpdate().count);
        // The point (90, 70) lies inside the form but outside the button, which covers x 10 to 49
        // and y 10 to 29, so the form's own background shows there.
        EXPECT_EQ(vwtest::Rgb({255, 0, 0}), pixel(90, 70));
        const ZtScreenUpdate last = zt_getLastScreenUpdate();
        EXPECT_EQ(0, last.x);
        EXPECT_EQ(0, last.y);
        EXPECT_EQ(100u, last.width);
        EXPECT_EQ(80u, last.height);
        EXPECT_TRUE(form.isOnScreen());
        EXPECT_TRUE(button.isOnScreen());
    }
    // The form was still shown when its block ended; its destruction has to take it off the list,
    // or the list would keep a dangling pointer.
    EXPECT_TRUE(CWidget::shownForms().empty());
}

TEST_F(WidgetScreenTest, ShowHideAndTheShownForms)
{
    CPanel first, second;
    CWidget child(&first);
    first.setRelativeGeometry(0, 0, 50, 50);
    second.setRelativeGeometry(10, 10, 50, 50);
    first.show();
    second.show();
    EXPECT_EQ((std::vector<CWidget *>{&first, &second}), CWidget::shownForms());
    first.show();
    // Showing a form again moves it to the end of the list instead of adding it twice.
    EXPECT_EQ((std::vector<CWidget *>{&second, &first}), CWidget::shownForms());
    // Hiding a child leaves its form on screen and in the list, which holds forms and not their
    // children.
    child.hide();
    EXPECT_FALSE(child.isVisible());
    EXPECT_FALSE(child.isOnScreen());
    EXPECT_TRUE(first.isOnScreen());
    first.hide();
    EXPECT_EQ((std::vector<CWidget *>{&second}), CWidget::shownForms());
    EXPECT_FALSE(first.isOnScreen());

    // A shown form put into another widget is a form no longer.
    CPanel host;
    second.setParent(&host);
    EXPECT_TRUE(CWidget::shownForms().empty());
    EXPECT_FALSE(second.isOnScreen());
    host.show();
    // second comes on screen with its new parent, without a show() of its own.
    EXPECT_TRUE(second.isOnScreen());
}

} // namespace
