/*
 * Checks how CObjectManager makes, finds and releases objects in its two tables, one by name and
 * one by number. CManagedThing objects come from a counting producer, whose counts show objects
 * made and dropped as well as those kept. The tests on release order use a producer with a
 * callback, and close an inner block so that the manager's destructor runs before the checks. A
 * recording assertion handler is in place during each test, which lets a call that breaks the
 * contract return and be looked at.
 */
#include "src/navi/formloom/objectmanager.h"
#include "tests/src/navi/formloom/testproducer.h"

#include "platform/basalt/classfactory.h"
#include "platform/basalt/contract.h"
#include "platform/basalt/object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

ZT_USE_NAMESPACE

namespace {

// Counts what the factory makes and takes back for one class name.
class CCountingProducer : public IClassObjectProducer
{
public:
    // Keeps the pointer, not a copy, so the text must outlive the producer, as a literal does.
    explicit CCountingProducer(const char *name) : m_name(name) {}
    CObject *create() override
    {
        ++created;
        return new CObject;
    }
    void release(CObject **object) override
    {
        // Counts only a real object, so released compares with created one for one.
        if (object != NULL && *object != NULL) {
            ++released;
            delete *object;
            *object = NULL;
        }
    }
    void getClassName(CMultiByteString &name) override { name = m_name; }

    int created = 0;
    int released = 0;

private:
    const char *m_name;
};

CCountingProducer &producer()
{
    // Static, so the address given to the factory stays good after this call, and the registration
    // runs once however often tests ask for the producer.
    static CCountingProducer p("CManagedThing");
    static const bool registered = CClassFactory::registerClassProducer(&p);
    (void)registered;
    return p;
}

std::vector<std::string> asserted;

void recordAssertion(const zt_char *, zt_int32, const zt_char *text)
{
    // Keeps a copy of the text and returns, so the checked call goes on and its result can be
    // tested too.
    asserted.push_back(text);
}

class ObjectManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The producer lives through the whole run, so its counts start again here; the first call
        // also registers CManagedThing.
        producer().created = producer().released = 0;
        asserted.clear();
        previous = zt_setAssertHandler(&recordAssertion);
    }
    void TearDown() override { zt_setAssertHandler(previous); }

    ZtAssertHandler previous = NULL;
};

TEST_F(ObjectManagerTest, SameNameGivesTheSameObjectAndReleasesTheSecond)
{
    CObjectManager manager;
    CObject *first = manager.createObject("dial", "CManagedThing");
    ASSERT_NE(nullptr, first);
    // The second call makes an object too and releases it at once: created goes to 2 and released
    // to 1, and the caller gets the stored one.
    EXPECT_EQ(first, manager.createObject("dial", "CManagedThing"));
    EXPECT_EQ(2, producer().created);
    EXPECT_EQ(1, producer().released);
    EXPECT_EQ(first, manager.findObject("dial"));
    EXPECT_EQ(nullptr, manager.findObject("Dial"));
    EXPECT_TRUE(asserted.empty());
}

TEST_F(ObjectManagerTest, CreateAtTable)
{
    // Each row runs on a manager that already created id 7.
    struct Row {
        const char *id;
        const char *className;
        bool created; // a new object
        // What lastIndex() gives afterwards: a refused id leaves it at 7, and 999 is the highest
        // id taken.
        int lastIndex;
    } rows[] = {
        {"3", "CManagedThing", false, 7},  // below: look up only, slot 3 empty
        {"7", "NoSuchClass", false, 7},    // at: the stored object, class not looked at
        {"8", "CManagedThing", true, 8},
        {" 12x", "CManagedThing", true, 12},
        {"+9", "CManagedThing", true, 9},
        {"999", "CManagedThing", true, 999},
        {"1000", "CManagedThing", false, 7},
        {"-1", "CManagedThing", false, 7},
        {"99999999999999999999", "CManagedThing", false, 7},
        {"x", "CManagedThing", false, 7},  // reads as 0: below 7
    };
    // Ten managers each make id 7 and four rows make one object more, so both counts stand at 14
    // after the loop.
    for (const Row &row : rows) {
        CObjectManager manager;
        CObject *seven = manager.createObjectAt("7", "CManagedThing");
        ASSERT_NE(nullptr, seven);
        const int before = producer().created;
        CObject *got = manager.createObjectAt(row.id, row.className);
        EXPECT_EQ(row.created, producer().created == before + 1) << row.id;
        EXPECT_EQ(row.lastIndex, manager.lastIndex()) << row.id;
        if (std::string(row.id) == "7")
            EXPECT_EQ(seven, got);
        else if (!row.created)
            EXPECT_EQ(nullptr, got) << row.id;
        else
            EXPECT_EQ(got, manager.findObjectAt(row.id)) << row.id;
    }
    // Each manager released what createObjectAt made for it.
    EXPECT_EQ(producer().created, producer().released);
}

TEST_F(ObjectManagerTest, FindAtAboveTheLastIdGivesNull)
{
    CObjectManager manager;
    CObject *five = manager.createObjectAt("5", "CManagedThing");
    EXPECT_EQ(five, manager.findObjectAt("5"));
    EXPECT_EQ(nullptr, manager.findObjectAt("6"));
    EXPECT_EQ(nullptr, manager.findObjectAt("-5"));
    EXPECT_EQ(nullptr, manager.findObjectAt("2"));
}

TEST_F(ObjectManagerTest, TablesAreNotLinked)
{
    CObjectManager manager;
    CObject *named = manager.createObject("0", "CManagedThing");
    // The name "0" does not fill slot 0, and making id 0 next leaves the name with its own object.
    EXPECT_EQ(nullptr, manager.findObjectAt("0"));
    CObject *numbered = manager.createObjectAt("0", "CManagedThing");
    EXPECT_NE(named, numbered);
    EXPECT_EQ(named, manager.findObject("0"));
}

TEST_F(ObjectManagerTest, AppendFollowsTheLastIdAndStopsAtAFullTable)
{
    CObjectManager manager;
    CObject *ten = manager.createObjectAt("10", "CManagedThing");
    // On the stack, which is possible because the manager does not release appended objects.
    CObject mine;
    manager.appendObject("mine", &mine);
    EXPECT_EQ(11, manager.lastIndex());
    EXPECT_EQ(&mine, manager.findObjectAt("11"));

    // Id 999 fills the table to its end, so the next append has no slot: it is dropped, and 999
    // keeps the object it had.
    CObject *last = manager.createObjectAt("999", "CManagedThing");
    CObject extra;
    manager.appendObject("extra", &extra);
    EXPECT_EQ(999, manager.lastIndex());
    EXPECT_EQ(last, manager.findObjectAt("999"));
    EXPECT_NE(nullptr, ten);
}

TEST_F(ObjectManagerTest, MadeAndNamedObjectsAreReleasedOnDestructionAppendedOnesAreNot)
{
    CObject *handedIn = CClassFactory::createClassObject("CManagedThing");
    CObject *appendedMade = CClassFactory::createClassObject("CManagedThing");
    CObject appended;
    {
        CObjectManager manager;
        manager.createObject("a", "CManagedThing");
        manager.registerObject("b", handedIn);
        manager.createObjectAt("4", "CManagedThing");
        manager.appendObject("c", &appended);
        manager.appendObject("d", appendedMade);
    }
    // a, b and the object of id 4; the appended ones stay the caller's.
    EXPECT_EQ(3, producer().released);
    EXPECT_TRUE(CClassFactory::releaseClassObject(&appendedMade, "CObject"));
    EXPECT_TRUE(asserted.empty());
}

TEST_F(ObjectManagerTest, ANameTakenKeepsItsFirstObject)
{
    CObject *first = CClassFactory::createClassObject("CManagedThing");
    CObject *second = CClassFactory::createClassObject("CManagedThing");
    {
        // The block ends the manager's life, so the count after it shows which of the two objects
        // it owned.
        CObjectManager manager;
        manager.registerObject("dial", first);
        manager.registerObject("dial", second);
        EXPECT_EQ(first, manager.findObject("dial"));
    }
    // The first went with the manager; the second was never its own.
    EXPECT_EQ(1, producer().released);
    EXPECT_TRUE(CClassFactory::releaseClassObject(&second, "CObject"));
}

TEST_F(ObjectManagerTest, ObjectsAreReleasedInNameOrder)
{
    std::map<CObject *, std::string> names;
    std::vector<std::string> released;
    fltest::CTestProducer<CObject> things("COrderedThing");
    ASSERT_TRUE(things.registered);
    // Finds the name by the object's address, so names must hold each object before the manager
    // goes.
    things.onRelease = [&](CObject *object) { released.push_back(names[object]); };
    CObject *handedIn = CClassFactory::createClassObject("COrderedThing");
    {
        // things, names and released outlive this block, because the manager's destructor leads to
        // onRelease, which uses them.
        CObjectManager manager;
        for (const char *name : {"b", "ab", "c", "B", "a"})
            names[manager.createObject(name, "COrderedThing")] = name;
        // Handed in last, yet released between "a" and "ab": registered and made objects share one
        // order, in which capitals come before small letters.
        manager.registerObject("aa", handedIn);
        names[handedIn] = "aa";
        ASSERT_EQ(6u, names.size());
    }
    EXPECT_EQ(std::vector<std::string>({"B", "a", "aa", "ab", "b", "c"}), released);
}

// Names that come in name order, then one that does not, and enough of
// them that the table grows several times: each is found, and all go in
// name order.
TEST_F(ObjectManagerTest, ManyNamesAreFoundAndReleasedInNameOrderHoweverTheyCame)
{
    struct Case {
        const char *what;
        std::vector<std::string> names;
    };
    std::vector<std::string> rising;
    for (int i = 0; i < 300; ++i)
        rising.push_back("w" + std::to_string(1000 + i));
    std::vector<std::string> risingThenLower = rising;
    // Sorts between w1000 and w1001, so it belongs near the front of a table already filled, and
    // "a" belongs before all of them.
    risingThenLower.push_back("w1000a");
    risingThenLower.push_back("a");
    std::vector<std::string> falling(rising.rbegin(), rising.rend());
    const Case cases[] = {{"rising", rising}, {"rising, then lower ones", risingThenLower}, {"falling", falling}};
    for (const Case &c : cases) {
        std::map<CObject *, std::string> names;
        std::vector<std::string> released;
        fltest::CTestProducer<CObject> things("CManyThing");
        ASSERT_TRUE(things.registered);
        things.onRelease = [&](CObject *object) { released.push_back(names[object]); };
        {
            CObjectManager manager;
            for (const std::string &name : c.names)
                names[manager.createObject(name.c_str(), "CManyThing")] = name;
            ASSERT_EQ(c.names.size(), names.size()) << c.what;
            for (const std::string &name : c.names) {
                CObject *object = manager.findObject(name.c_str());
                ASSERT_NE(nullptr, object) << c.what << ": " << name;
                EXPECT_EQ(name, names[object]) << c.what;
                EXPECT_EQ(object, manager.findObject(CMultiByteString(name.c_str()))) << c.what;
                // Makes an object and drops it again. Its address is not in names, so the callback
                // records an empty name for it.
                EXPECT_EQ(object, manager.createObject(name.c_str(), "CManyThing")) << c.what;
            }
            // Misses at both ends: "w999" sorts after every stored name, since 9 is above 1, and
            // "" sorts before them.
            EXPECT_EQ(nullptr, manager.findObject("w999")) << c.what;
            EXPECT_EQ(nullptr, manager.findObject("")) << c.what;
            EXPECT_EQ(nullptr, manager.findObject(static_cast<const zt_char *>(NULL))) << c.what;
        }
        std::vector<std::string> sorted = c.names;
        std::sort(sorted.begin(), sorted.end());
        // The second createObject of each name made one more, released at once.
        ASSERT_EQ(2 * c.names.size(), released.size()) << c.what;
        // Skips the empty entries of the dropped objects: with 300 names there are 600 releases,
        // and the last 300 are the destructor's.
        EXPECT_EQ(sorted, std::vector<std::string>(released.begin() + static_cast<std::ptrdiff_t>(c.names.size()),
                                                   released.end()))
            << c.what;
    }
}

TEST_F(ObjectManagerTest, ContractChecksCarryTheirTexts)
{
    const std::string emptyId = "object id cannot be empty!";
    const std::string emptyClass = "object class id cannot be empty!";
    const std::string noObject = "object create from CClassFactory failed, please register its class in CClassFactory!";
    const std::string nullEntity = "object entity cannot be NULL!";
    const std::string repeated = "object's id may be repeat!";

    // One manager serves the rows in order, so an earlier row can spoil a later one. If
    // registering NULL took the name "m", the row that registers "m" twice would record the repeat
    // text two times instead of once.
    CObjectManager manager;
    CObject mine;
    struct Row {
        const char *what;
        std::function<void()> call;
        std::vector<std::string> texts;
    } rows[] = {
        {"createObject, empty name", [&] { EXPECT_EQ(nullptr, manager.createObject("", "CManagedThing")); }, {emptyId}},
        {"createObject, empty class", [&] { EXPECT_EQ(nullptr, manager.createObject("n", "")); }, {emptyClass}},
        {"createObject, unknown class", [&] { EXPECT_EQ(nullptr, manager.createObject("n", "NoSuch")); }, {noObject}},
        {"createObjectAt, empty id", [&] { EXPECT_EQ(nullptr, manager.createObjectAt("", "CManagedThing")); }, {emptyId}},
        {"createObjectAt, empty class", [&] { EXPECT_EQ(nullptr, manager.createObjectAt("1", "")); }, {emptyClass}},
        {"createObjectAt, unknown class", [&] { EXPECT_EQ(nullptr, manager.createObjectAt("1", "NoSuch")); }, {noObject}},
        {"registerObject, empty name", [&] { manager.registerObject("", &mine); }, {emptyId}},
        {"registerObject, null", [&] { manager.registerObject("m", NULL); }, {nullEntity}},
        {"registerObject, twice", [&] { manager.registerObject("m", &mine); manager.registerObject("m", &mine); }, {repeated}},
        {"appendObject, empty name", [&] { manager.appendObject("", &mine); }, {emptyId}},
        {"appendObject, null", [&] { manager.appendObject("a", NULL); }, {nullEntity}},
    };
    for (Row &row : rows) {
        asserted.clear();
        row.call();
#if defined(ZT_DIAGNOSTIC_BUILD)
        // The checks report only in a diagnostic build; the null results expected inside the calls
        // are tested in either.
        EXPECT_EQ(row.texts, asserted) << row.what;
#else
        EXPECT_TRUE(asserted.empty()) << row.what;
#endif
    }
    // No refused call and no registration by name may fill a numbered slot, so the last index is
    // that of an empty table.
    EXPECT_EQ(-1, manager.lastIndex());
    // mine is not the factory's: releasing it at destruction must leave it alone.
}

} // namespace
