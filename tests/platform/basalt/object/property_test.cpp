/*
 * Tests setting and reading object properties by name, on the demo classes and on one class with
 * hand-written meta code. A name is resolved to an id over the whole class chain, the variant is
 * converted to the property's type, and the id goes to callTransmit, where CHandMade lets its base
 * go first and takes what is left. CPropertyAccessors tables, in force while the table object
 * lives, say whether a property may be read or written. Write counters and plain fields show
 * whether an accessor was reached.
 */
#include "tests/platform/basalt/object/chain.h"

#include <gtest/gtest.h>

namespace {

// A class whose meta code is written here by hand, so that no accessor
// table comes with it: its "level" hides CMiddle's (an int), and it has a
// "label" too. Ids 4 and 5 follow CBase's and CMiddle's properties.
class CHandMade : public demo::CMiddle
{
    ZT_OBJECT

public:
    std::string ownLevel;
    std::string label;
    int ownWrites = 0;
};

const zt_char handMadeStrings[] = "CHandMade\0\0"
                                  "string\0level\0"
                                  "string\0label\0";
// Word 4 is the property count and word 5 the index of the first entry; an entry is name offset,
// type offset and flags. The offsets are bytes in handMadeStrings: CHandMade and its two zeros
// fill 0 to 10, so string starts at 11, level at 18, the second string at 24 and label at 31. A
// changed string shifts all offsets after it.
const zt_uint32 handMadeData[] = {0, 0, 0, 6, 2, 6, 18, 11, CMetaClass::property, 31, 24, CMetaClass::property, 0};

const CMetaClass CHandMade::s_MetaObject = {&demo::CMiddle::s_MetaObject, handMadeStrings, handMadeData};

const CMetaClass *CHandMade::getMetaObject() const
{
    return &s_MetaObject;
}

void *CHandMade::getObjectbyName(const zt_char *className)
{
    return className && strcmp(className, "CHandMade") == 0 ? this : demo::CMiddle::getObjectbyName(className);
}

zt_int32 CHandMade::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode c)
{
    // The base must go first: it takes ids 0 to 3, returning a negative number, and lowers the
    // others by its four properties. Id 5 arrives here as 1, which is label.
    id = demo::CMiddle::callTransmit(id, pp, c);
    // Negative means the base has handled the call. There are no methods here, so a method id is
    // passed on as the base left it.
    if (id < 0 || c == CMetaClass::InvokeMetaMethod)
        return id;
    std::string *value = static_cast<std::string *>(pp[0]);
    std::string &field = id == 0 ? ownLevel : label;
    // An id of 2 or more belongs to a class derived from this one, so the value is left alone.
    if (id < 2 && c == CMetaClass::WriteProperty) {
        field = *value;
        ++ownWrites;
    } else if (id < 2) {
        *value = field;
    }
    // Ids 0 and 1 come out negative, that is, handled; a larger id is lowered for the next class
    // down.
    return id - 2;
}

// The loader's way: the type name picks the variant type, the text the value.
bool setByText(CObject &object, const char *name, const char *typeName, const char *text)
{
    // An unknown type name gives -1, and -1 or text that does not fit the type makes an invalid
    // variant, which setProperty refuses. A false result can thus come from the text as well as
    // from the property.
    return object.setProperty(name, CZTVariant(CZTVariant::metaTypeForName(typeName), text));
}

TEST(Property, IdsCountOverTheWholeChain)
{
    demo::CLeaf leaf;
    const CMetaClass *meta = leaf.getMetaObject();
    // The place in the list is the expected id: base properties come first, and CLeaf's own start
    // at 4 with enabled.
    const char *names[] = {"speed", "name", "level", "ratio", "enabled", "caption", "tiny", "buddy", "leafSpeed"};
    for (int id = 0; id < 9; ++id) {
        SCOPED_TRACE(names[id]);
        EXPECT_EQ(id, meta->indexOfProperty(names[id]));
        CMetaProperty prop;
        ASSERT_TRUE(meta->propertyAt(id, &prop));
        EXPECT_STREQ(names[id], prop.name);
    }
    EXPECT_EQ(-1, meta->indexOfProperty("nosuch"));
    EXPECT_EQ(-1, meta->indexOfProperty(nullptr));
    EXPECT_EQ(9, meta->propertyCount());
    EXPECT_EQ(4, meta->propertyOffset());
}

TEST(Property, SetByNameAtEveryLevel)
{
    demo::CLeaf leaf;
    CObject buddy;
    EXPECT_TRUE(setByText(leaf, "speed", "zt_uint16", "300"));
    EXPECT_TRUE(setByText(leaf, "name", "string", "dial"));
    EXPECT_TRUE(setByText(leaf, "level", "int", "-42"));
    EXPECT_TRUE(setByText(leaf, "enabled", "bool", "true"));
    EXPECT_TRUE(setByText(leaf, "caption", "string", "Hello"));
    EXPECT_TRUE(setByText(leaf, "tiny", "int", "-128"));
    EXPECT_TRUE(leaf.setProperty("buddy", CZTVariant(static_cast<void *>(&buddy))));

    EXPECT_EQ(300, leaf.speedValue);
    EXPECT_EQ("dial", leaf.nameValue);
    EXPECT_EQ(-42, leaf.levelValue);
    EXPECT_TRUE(leaf.enabledValue);
    EXPECT_TRUE(leaf.captionValue == "Hello");
    EXPECT_EQ(-128, leaf.tinyValue);
    EXPECT_EQ(&buddy, leaf.buddyValue);
}

TEST(Property, ConvertsToTheDeclaredType)
{
    struct Row {
        const char *name;
        CZTVariant value;
        int expectedLevel;
    };
    // Every value has to arrive as an int: text is parsed, with blanks ignored and 0x read as hex,
    // and a whole double or a bool becomes a number.
    const Row rows[] = {
        {"level", CZTVariant("17"), 17},
        {"level", CZTVariant(3.0), 3},
        {"level", CZTVariant(true), 1},
        {"level", CZTVariant(CZTVariant::UInt16, "65535"), 65535},
        {"level", CZTVariant(CMultiByteString(" 0x10 ")), 16},
    };
    for (const Row &row : rows) {
        demo::CMiddle middle;
        EXPECT_TRUE(middle.setProperty(row.name, row.value));
        EXPECT_EQ(row.expectedLevel, middle.levelValue);
    }
}

TEST(Property, RefusesWithoutCallingTheAccessor)
{
    struct Row {
        const char *name;
        CZTVariant value;
    };
    // 70000 appears twice for speed: as zt_uint16 the variant is already invalid, while as int it
    // is valid and only the property's limit of 65535 stops it. 4294967296 is 2^32, whose low 32
    // bits are zero, so a plain cast would store 0 in level.
    const Row rows[] = {
        {"speed", CZTVariant(CZTVariant::metaTypeForName("zt_uint16"), "70000")}, // does not fit
        {"speed", CZTVariant(CZTVariant::metaTypeForName("int"), "70000")},       // does not fit the property
        {"speed", CZTVariant(-1)},
        {"speed", CZTVariant("fast")},
        {"level", CZTVariant(CZTVariant::metaTypeForName("int"), "abc")},         // does not convert
        {"level", CZTVariant("abc")},
        {"level", CZTVariant(2.5)},
        {"level", CZTVariant(4294967296LL)},
        {"level", CZTVariant()},
        {"level", CZTVariant(static_cast<void *>(nullptr))},
        {"tiny", CZTVariant(128)},
        {"enabled", CZTVariant("maybe")},
        {"buddy", CZTVariant(5)},        // a pointer property takes only pointers
        {"buddy", CZTVariant("text")},
        {"ratio", CZTVariant(1.5)},      // READ only
        {"leafSpeed", CZTVariant(1)},    // READ only, same type as a writable one
        {"nosuch", CZTVariant(1)},
        {"", CZTVariant(1)},
        {nullptr, CZTVariant(1)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name ? row.name : "(null)");
        demo::CLeaf leaf;
        // Nonzero start values, so that a stray write of 0 is seen.
        leaf.speedValue = 7;
        leaf.levelValue = 8;
        leaf.tinyValue = 9;
        EXPECT_FALSE(leaf.setProperty(row.name, row.value));
        EXPECT_EQ(0, leaf.speedWrites);
        EXPECT_EQ(0, leaf.levelWrites);
        EXPECT_EQ(7, leaf.speedValue);
        EXPECT_EQ(8, leaf.levelValue);
        EXPECT_EQ(9, leaf.tinyValue);
        EXPECT_FALSE(leaf.enabledValue);
        EXPECT_EQ(nullptr, leaf.buddyValue);
    }
}

TEST(Property, ReadsBackAtEveryLevel)
{
    demo::CLeaf leaf;
    CObject buddy;
    leaf.speedValue = 1234;
    leaf.levelValue = 99;
    leaf.enabledValue = true;
    leaf.captionValue = "cap";
    leaf.tinyValue = -5;
    leaf.buddyValue = &buddy;

    EXPECT_EQ(CZTVariant(99), leaf.property("level"));
    EXPECT_EQ(CZTVariant(0.5), leaf.property("ratio"));
    EXPECT_EQ(CZTVariant(true), leaf.property("enabled"));
    EXPECT_EQ(CZTVariant(CMultiByteString("cap")), leaf.property("caption"));
    EXPECT_EQ(CZTVariant(CZTVariant::Int8, "-5"), leaf.property("tiny"));
    EXPECT_EQ(CZTVariant(static_cast<void *>(&buddy)), leaf.property("buddy"));
    // leafSpeed reads speedValue, the same field that the base's speed writes. Equality needs the
    // type too, hence a UInt16 and not an int.
    EXPECT_EQ(CZTVariant(CZTVariant::UInt16, "1234"), leaf.property("leafSpeed"));

    // WRITE only, in the base: nothing to read.
    EXPECT_FALSE(leaf.property("speed").isValid());
    EXPECT_FALSE(leaf.property("name").isValid());
    EXPECT_FALSE(leaf.property("nosuch").isValid());
    EXPECT_FALSE(leaf.property(nullptr).isValid());
}

TEST(Property, StartupFlashShape)
{
    demo::CSplashScreen flash;
    const CMetaClass *meta = flash.getMetaObject();
    // Five entries of three words follow the six leading ones. CSplashScreen and two zeros take 15
    // bytes, so the first type name starts at 15 and the name images at 22.
    const zt_uint32 expected[] = {0, 0, 0, 6, 5, 6, 22, 15, 2, 39, 29, 2, 60, 50, 2, 80, 70, 2, 102, 92, 2, 0};
    for (std::size_t i = 0; i < sizeof expected / sizeof expected[0]; ++i)
        EXPECT_EQ(expected[i], meta->data[i]) << "word " << i;
    EXPECT_EQ(&CObject::s_MetaObject, meta->superClass());

    // Each write to images adds an element instead of replacing the last one.
    for (const char *image : {"a.png", "b.png", "c.png"})
        EXPECT_TRUE(setByText(flash, "images", "string", image));
    EXPECT_TRUE(setByText(flash, "switchtime", "zt_uint16", "250"));
    EXPECT_TRUE(setByText(flash, "sticktime", "zt_uint16", "65535"));
    EXPECT_TRUE(setByText(flash, "screenWidth", "zt_uint16", "800"));
    EXPECT_TRUE(setByText(flash, "screenHeight", "zt_uint16", "480"));
    EXPECT_FALSE(setByText(flash, "screenHeight", "zt_uint16", "70000"));
    EXPECT_FALSE(setByText(flash, "screenHeight", "int", "70000"));

    EXPECT_EQ(std::vector<std::string>({"a.png", "b.png", "c.png"}), flash.images);
    EXPECT_EQ(250u, flash.switchtime);
    EXPECT_EQ(65535u, flash.sticktime);
    EXPECT_EQ(800u, flash.screenWidth);
    EXPECT_EQ(480u, flash.screenHeight);
    EXPECT_FALSE(flash.property("switchtime").isValid());
}

TEST(PropertyAccessors, AnswersFromTheRegisteredTable)
{
    static const zt_uint32 data[] = {0, 0, 0, 6, 4, 6, 0, 0, 2, 0, 0, 2, 0, 0, 2, 0, 0, 2, 0};
    static const CMetaClass meta = {NULL, "X\0\0", data};
    EXPECT_EQ(CPropertyAccessors::Unknown, CPropertyAccessors::canRead(&meta, 0));
    {
        // One letter per property: b for both, r for read, w for write, - for neither. Index 4
        // lies past the table and -1 before it, and both answer No; Unknown is kept for a class
        // without a table.
        CPropertyAccessors table(&meta, "brw-");
        const CPropertyAccessors::Answer read[] = {CPropertyAccessors::Yes, CPropertyAccessors::Yes, CPropertyAccessors::No,
                                                   CPropertyAccessors::No, CPropertyAccessors::No};
        const CPropertyAccessors::Answer write[] = {CPropertyAccessors::Yes, CPropertyAccessors::No, CPropertyAccessors::Yes,
                                                    CPropertyAccessors::No, CPropertyAccessors::No};
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(read[j], CPropertyAccessors::canRead(&meta, j)) << j;
            EXPECT_EQ(write[j], CPropertyAccessors::canWrite(&meta, j)) << j;
        }
        EXPECT_EQ(CPropertyAccessors::No, CPropertyAccessors::canWrite(&meta, -1));
    }
    EXPECT_EQ(CPropertyAccessors::Unknown, CPropertyAccessors::canWrite(&meta, 0));
}

// Objects answer from the tables as they stand, also when a table comes or
// goes after a class's properties have been used.
TEST(PropertyAccessors, ObjectsFollowATableThatComesOrGoesAfterUse)
{
    CHandMade object;
    // CMiddle's level has id 2, so 4 shows that the search starts at the object's own class.
    EXPECT_EQ(4, object.getMetaObject()->indexOfProperty("level"));

    // No table: the dispatcher alone decides.
    EXPECT_TRUE(object.setProperty("level", CZTVariant("high")));
    EXPECT_TRUE(object.setProperty("label", CZTVariant(12)));
    EXPECT_EQ(CZTVariant("high"), object.property("level"));
    EXPECT_EQ(CZTVariant("12"), object.property("label"));
    EXPECT_EQ(2, object.ownWrites);
    {
        // The letters cover the class's own properties only: level, id 4, gets r, and label, id 5,
        // gets -.
        CPropertyAccessors table(&CHandMade::s_MetaObject, "r-");
        EXPECT_FALSE(object.setProperty("level", CZTVariant("low")));
        EXPECT_EQ(CZTVariant("high"), object.property("level"));
        EXPECT_FALSE(object.setProperty("label", CZTVariant("x")));
        EXPECT_FALSE(object.property("label").isValid());
        EXPECT_EQ(2, object.ownWrites);
    }
    EXPECT_TRUE(object.setProperty("level", CZTVariant("low")));
    EXPECT_EQ(CZTVariant("low"), object.property("level"));
    EXPECT_EQ(CZTVariant("12"), object.property("label"));
    EXPECT_EQ(3, object.ownWrites);

    // The base's own properties keep their tables, and its "level" stays
    // hidden throughout.
    EXPECT_FALSE(object.setProperty("ratio", CZTVariant(1.0)));
    EXPECT_TRUE(object.setProperty("speed", CZTVariant(9)));
    EXPECT_EQ(9, object.speedValue);
    EXPECT_EQ(0, object.levelWrites);
}

} // namespace
