/*
 * Checks the program-wide class factory: who is asked to make an object, who gets it back, and
 * what is refused. The producers here count their create and release calls and the widgets count
 * themselves, so a test compares the factory's answers with what really happened. The fixture owns
 * three producers, which each test registers as it needs; teardown takes them out and expects no
 * widget left alive. Later tests add many objects at once, producers that call back into the
 * factory, and two threads. The last one covers the ready-made template producer without the
 * fixture.
 */
#include "platform/basalt/classfactory.h"
#include "platform/basalt/classproducer.h"
#include "platform/basalt/object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

ZT_USE_NAMESPACE

namespace {

// Atomic because TwoThreadsAtOnce makes and destroys widgets on two threads together. The
// fixture's teardown expects it back at zero, so a leaked widget fails the test that leaked it.
std::atomic<int> liveWidgets(0);

class TestWidget : public CObject
{
public:
    // The default tag is there for widgets built without arguments: the local ones in the tests
    // and the base part of CLineMadeWidget. The fixture's producers use 1 to 3, so 0 never looks
    // like one of theirs.
    explicit TestWidget(int widgetTag = 0) : tag(widgetTag) { ++liveWidgets; }
    ~TestWidget() override { --liveWidgets; }
    int tag;
};

// Named by no other test: made by the one-line registration.
class CLineMadeWidget : public TestWidget
{
};
ZT_REGISTER_CLASS_PRODUCER(CLineMadeWidget);

// Stamps its own tag on what it makes, so an object tells which producer made it even when two
// producers share a name.
class TestProducer : public IClassObjectProducer
{
public:
    TestProducer(const char *className, int widgetTag) : name(className), tag(widgetTag) {}

    CObject *create() override
    {
        // Counted even when nothing is made, so a test can tell a producer that was asked and gave
        // null from one that was never asked.
        ++created;
        return makesNothing ? nullptr : new TestWidget(tag);
    }
    void release(CObject **object) override
    {
        // Counts calls, not deletions. The caller's pointer is not cleared here, so where a test
        // finds it null after releaseClassObject, the clearing was not this producer's work.
        ++released;
        if (object != nullptr && *object != nullptr)
            delete *object;
    }
    void getClassName(CMultiByteString &out) override { out = name.c_str(); }

    std::string name;
    int tag;
    bool makesNothing = false;
    std::atomic<int> created{0};
    std::atomic<int> released{0};
};

// Registers the producers of one test and takes them out afterwards: the
// factory is one for the whole program.
class CClassFactoryTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Must happen before the fixture's members are destroyed, or the factory would be left
        // naming dead producers. Results are ignored because a test may have registered only some
        // of the three, and taking out an absent one just returns false.
        for (TestProducer *p : {&widget, &other, &clash})
            CClassFactory::unregisterClassProducer(p);
        EXPECT_EQ(0, liveWidgets.load());
    }

    // widget and clash share a name on purpose; only the tags 1 and 3 tell their objects apart.
    TestProducer widget{"CTestWidget", 1};
    TestProducer other{"CTestOther", 2};
    TestProducer clash{"CTestWidget", 3};
};

TEST_F(CClassFactoryTest, CreatesByNameAndReleasesThroughTheMaker)
{
    ASSERT_TRUE(CClassFactory::registerClassProducer(&widget));
    CObject *object = CClassFactory::createClassObject("CTestWidget");
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(1, widget.created.load());
    EXPECT_EQ(1, static_cast<TestWidget *>(object)->tag);
    EXPECT_EQ(1, liveWidgets.load());

    // The loader releases everything as "CObject".
    EXPECT_TRUE(CClassFactory::releaseClassObject(&object, "CObject"));
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(1, widget.released.load());
    EXPECT_EQ(0, liveWidgets.load());
}

TEST_F(CClassFactoryTest, UnknownOrNullNameGivesNull)
{
    ASSERT_TRUE(CClassFactory::registerClassProducer(&widget));
    // One letter too many, wrong case, a mere prefix and an empty name: only the whole name, byte
    // for byte, may match.
    for (const char *name : {"CTestWidgetX", "ctestwidget", "CTest", ""})
        EXPECT_EQ(nullptr, CClassFactory::createClassObject(name)) << name;
    EXPECT_EQ(nullptr, CClassFactory::createClassObject(nullptr));
    // The misses must be settled by the name alone, without asking the registered producer.
    EXPECT_EQ(0, widget.created.load());
}

TEST_F(CClassFactoryTest, ProducerThatMakesNothingGivesNull)
{
    widget.makesNothing = true;
    ASSERT_TRUE(CClassFactory::registerClassProducer(&widget));
    EXPECT_EQ(nullptr, CClassFactory::createClassObject("CTestWidget"));
    EXPECT_EQ(1, widget.created.load());
}

TEST_F(CClassFactoryTest, RegistrationRefusals)
{
    // Lives on this test's stack and is unknown to teardown, so the factory must not keep it.
    TestProducer unnamed("", 9);
    EXPECT_FALSE(CClassFactory::registerClassProducer(nullptr));
    EXPECT_FALSE(CClassFactory::registerClassProducer(&unnamed));

    ASSERT_TRUE(CClassFactory::registerClassProducer(&widget));
    EXPECT_FALSE(CClassFactory::registerClassProducer(&widget));
    // A second producer of a name is refused; the first keeps making.
    EXPECT_FALSE(CClassFactory::registerClassProducer(&clash));
    CObject *object = CClassFactory::createClassObject("CTestWidget");
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(1, static_cast<TestWidget *>(object)->tag);
    EXPECT_EQ(0, clash.created.load());
    CClassFactory::releaseClassObject(&object, "CTestWidget");
}

// The names registered, in byte order, each once; this test's own among
// whatever else the program registers.
TEST_F(CClassFactoryTest, NamesTheRegisteredProducers)
{
    // Keeps names whose first five characters are "CTest". CLineMadeWidget is registered for the
    // whole program and would otherwise appear in each list.
    const auto testNames = [] {
        std::vector<std::string> names;
        for (const std::string &name : CClassFactory::registeredClassNames()) {
            if (name.compare(0, 5, "CTest") == 0)
                names.push_back(name);
        }
        return names;
    };
    EXPECT_EQ(std::vector<std::string>(), testNames());
    ASSERT_TRUE(CClassFactory::registerClassProducer(&widget));
    ASSERT_TRUE(CClassFactory::registerClassProducer(&other));
    EXPECT_FALSE(CClassFactory::registerClassProducer(&clash));
    // CTestWidget was registered first but comes second, since 'O' sorts before 'W'. The refused
    // clash adds no second CTestWidget.
    EXPECT_EQ((std::vector<std::string>{"CTestOther", "CTestWidget"}), testNames());
    ASSERT_TRUE(CClassFactory::unregisterClassProducer(&widget));
    EXPECT_EQ(std::vector<std::string>{"CTestOther"}, testNames());
}

TEST_F(CClassFactoryTest, ReleaseGoesToTheMakerWhateverTheName)
{
    ASSERT_TRUE(CClassFactory::registerClassProducer(&widget));
    ASSERT_TRUE(CClassFactory::registerClassProducer(&other));
    CObject *a = CClassFactory::createClassObject("CTestWidget");
    CObject *b = CClassFactory::createClassObject("CTestOther");
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    // One release passes the other producer's name and the next passes none. The counts of one
    // each below show that the name did not choose the producer.
    EXPECT_TRUE(CClassFactory::releaseClassObject(&a, "CTestOther"));
    EXPECT_TRUE(CClassFactory::releaseClassObject(&b, nullptr));
    EXPECT_EQ(1, widget.released.load());
    EXPECT_EQ(1, other.released.load());
}

TEST_F(CClassFactoryTest, ReleaseRefusesWhatItDidNotMake)
{
    ASSERT_TRUE(CClassFactory::registerClassProducer(&widget));
    EXPECT_FALSE(CClassFactory::releaseClassObject(nullptr, "CObject"));
    // A null address and an address holding a null pointer are two different inputs, and both are
    // refused.
    CObject *none = nullptr;
    EXPECT_FALSE(CClassFactory::releaseClassObject(&none, "CObject"));

    // Made elsewhere: its owner keeps it, even under a registered name.
    TestWidget local;
    CObject *handedIn = &local;
    // Were this accepted, widget.release would call delete on an object that lives on the stack.
    EXPECT_FALSE(CClassFactory::releaseClassObject(&handedIn, "CObject"));
    EXPECT_FALSE(CClassFactory::releaseClassObject(&handedIn, "CTestWidget"));
    EXPECT_EQ(&local, handedIn);

    // Released once only, however many copies of the pointer come back.
    CObject *made = CClassFactory::createClassObject("CTestWidget");
    // The first release clears made, so the old address has to be kept apart to be handed in
    // again. By then it points to freed memory, and the factory can refuse it only by the address,
    // not by looking into the object.
    CObject *copy = made;
    EXPECT_TRUE(CClassFactory::releaseClassObject(&made, "CObject"));
    EXPECT_FALSE(CClassFactory::releaseClassObject(&copy, "CObject"));
    EXPECT_EQ(1, widget.released.load());
    EXPECT_EQ(0, widget.released.load() - widget.created.load());
}

TEST_F(CClassFactoryTest, UnregisteredProducerMakesNoMoreButStillReleases)
{
    ASSERT_TRUE(CClassFactory::registerClassProducer(&widget));
    CObject *object = CClassFactory::createClassObject("CTestWidget");
    ASSERT_NE(nullptr, object);
    // The object is still out at this point. Its tie to the maker outlasts the registration, so a
    // producer has to stay alive until its last object is released, not merely until it is
    // unregistered.
    EXPECT_TRUE(CClassFactory::unregisterClassProducer(&widget));
    EXPECT_FALSE(CClassFactory::unregisterClassProducer(&widget));
    EXPECT_EQ(nullptr, CClassFactory::createClassObject("CTestWidget"));
    EXPECT_TRUE(CClassFactory::releaseClassObject(&object, "CObject"));
    EXPECT_EQ(1, widget.released.load());

    // The name is free again.
    EXPECT_TRUE(CClassFactory::registerClassProducer(&clash));
}

// Enough objects alive at once for the factory's records of them to grow
// several times over, released in an order unlike the one they were made
// in, with objects made in between: each goes back to its maker once, and
// an object made elsewhere at any moment is refused.
TEST_F(CClassFactoryTest, ManyObjectsReleasedInAnyOrder)
{
    ASSERT_TRUE(CClassFactory::registerClassProducer(&widget));
    ASSERT_TRUE(CClassFactory::registerClassProducer(&other));
    TestWidget local;
    CObject *handedIn = &local;
    std::vector<CObject *> alive;
    std::vector<CObject *> gone;
    // A fixed seed gives the same release order on each run, so a failure can be repeated.
    unsigned seed = 12345;
    const auto next = [&seed](std::size_t below) {
        seed = seed * 1103515245u + 12345u;
        // The lowest 8 bits are dropped because in a generator of this kind they repeat after very
        // few steps.
        return static_cast<std::size_t>((seed >> 8) % below);
    };
    // Survivors carry over, so the load grows: 700 made and 466 released leave 234; then 934, less
    // 622, leaves 312; then 1012, less 674, leaves 338 for the final loop.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 700; ++i) {
            // Every third object, starting with i = 0, is a CTestOther: 234 of the 700, against
            // 466 widgets.
            CObject *made = CClassFactory::createClassObject(i % 3 ? "CTestWidget" : "CTestOther");
            ASSERT_NE(nullptr, made);
            alive.push_back(made);
        }
        // Two thirds of them go, picked at random.
        for (std::size_t left = alive.size() / 3 * 2; left > 0; --left) {
            const std::size_t at = next(alive.size());
            CObject *object = alive[at];
            // The last entry fills the gap, which avoids shifting the rest. If the last one was
            // picked, it is copied onto itself and then dropped.
            alive[at] = alive.back();
            alive.pop_back();
            CObject *copy = object;
            ASSERT_TRUE(CClassFactory::releaseClassObject(&object, "CObject"));
            EXPECT_EQ(nullptr, object);
            gone.push_back(copy);
        }
        EXPECT_FALSE(CClassFactory::releaseClassObject(&handedIn, "CObject"));
    }
    for (CObject *object : alive)
        ASSERT_TRUE(CClassFactory::releaseClassObject(&object, "CObject"));
    // Their addresses may have been given to later objects, all released now.
    for (CObject *object : gone)
        EXPECT_FALSE(CClassFactory::releaseClassObject(&object, "CObject"));
    EXPECT_EQ(widget.created.load(), widget.released.load());
    EXPECT_EQ(other.created.load(), other.released.load());
    EXPECT_EQ(3 * 700, widget.created.load() + other.created.load());
}

// An object that makes and releases another through the factory while it is
// being made and destroyed: the factory must not hold its lock meanwhile.
class TestComposite : public CObject
{
public:
    // Runs inside CompositeProducer::create, which the factory itself called, so this is a nested
    // call on the same thread. A plain mutex held across the outer call would deadlock here. The
    // part is null when CTestWidget is not registered.
    TestComposite() : part(CClassFactory::createClassObject("CTestWidget")) {}
    ~TestComposite() override { CClassFactory::releaseClassObject(&part, "CObject"); }
    CObject *part;
};

class CompositeProducer : public IClassObjectProducer
{
public:
    CObject *create() override { return new TestComposite; }
    // Deleting the composite runs its destructor, which releases the part through the factory
    // while the outer release is still under way.
    void release(CObject **object) override { delete *object; }
    void getClassName(CMultiByteString &out) override { out = "CTestComposite"; }
};

TEST_F(CClassFactoryTest, ProducersMayUseTheFactory)
{
    CompositeProducer composite;
    ASSERT_TRUE(CClassFactory::registerClassProducer(&widget));
    ASSERT_TRUE(CClassFactory::registerClassProducer(&composite));
    CObject *object = CClassFactory::createClassObject("CTestComposite");
    ASSERT_NE(nullptr, object);
    EXPECT_NE(nullptr, static_cast<TestComposite *>(object)->part);
    EXPECT_TRUE(CClassFactory::releaseClassObject(&object, "CObject"));
    EXPECT_EQ(1, widget.released.load());
    // The producer is local to this test and teardown does not know it, so it has to be taken out
    // before it goes out of scope.
    CClassFactory::unregisterClassProducer(&composite);
}

TEST_F(CClassFactoryTest, TwoThreadsAtOnce)
{
    ASSERT_TRUE(CClassFactory::registerClassProducer(&widget));
    ASSERT_TRUE(CClassFactory::registerClassProducer(&other));
    // Reports failure by its result, so the checks themselves all run on the main thread. Each
    // thread uses its own name, which leaves the factory and liveWidgets as what the two share.
    auto work = [](const char *name) {
        for (int i = 0; i < 500; ++i) {
            CObject *object = CClassFactory::createClassObject(name);
            if (object == nullptr || !CClassFactory::releaseClassObject(&object, "CObject"))
                return false;
        }
        return true;
    };
    bool firstOk = false;
    std::thread first([&] { firstOk = work("CTestWidget"); });
    const bool secondOk = work("CTestOther");
    // firstOk is a plain bool written by the other thread; it may be read only after the join.
    first.join();
    EXPECT_TRUE(firstOk);
    EXPECT_TRUE(secondOk);
    EXPECT_EQ(500, widget.released.load());
    EXPECT_EQ(500, other.released.load());
}

// The producer most classes need, and the line that registers one.
TEST(CClassProducerTest, MakesWithNewReleasesWithDeleteUnderItsName)
{
    EXPECT_TRUE(ZT_CLASS_PRODUCER_REGISTERED(CLineMadeWidget));
    CObject *made = CClassFactory::createClassObject("CLineMadeWidget");
    ASSERT_NE(nullptr, dynamic_cast<CLineMadeWidget *>(made));
    EXPECT_EQ(1, liveWidgets.load());
    EXPECT_TRUE(CClassFactory::releaseClassObject(&made, "CLineMadeWidget"));
    EXPECT_EQ(nullptr, made);
    EXPECT_EQ(0, liveWidgets.load());

    // Never registered: its methods are called directly, so this part tests the template without
    // the factory.
    CClassProducer<TestWidget> producer("CPlainMade");
    CMultiByteString name;
    producer.getClassName(name);
    EXPECT_STREQ("CPlainMade", name.getString());
    CObject *object = producer.create();
    EXPECT_EQ(1, liveWidgets.load());
    // Unlike TestProducer, this release is expected to clear the caller's pointer itself.
    producer.release(&object);
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(0, liveWidgets.load());
    producer.release(&object); // NULL: nothing to do
    producer.release(nullptr);
}

} // namespace
