#include "tests/platform/basalt/object/shapes.h"
#include "tests/platform/basalt/object/chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// One entry per channel call, the channel's name followed by its arguments as text. Comparing
// whole vectors checks the number and order of calls as well as their content.
typedef std::vector<std::string> Calls;

// Writable arrays, because a char** parameter cannot take string literals, whose characters are
// const.
char first[] = "first";
char second[] = "second";
// Two entries and no closing null pointer, so a channel that receives this array must not read
// past the second one.
char *items[] = {first, second};

// One connection to try and the signal call that exercises it. An empty expected list has a second
// meaning: the connection itself must be refused.
struct ShapeRow {
    const char *signal;
    const char *member;
    void (*emit)(CSender &sender);
    Calls expected;
};

void emitFired(CSender &s) { s.fired(); }
void emitValue(CSender &s) { s.valueChanged(7); }
void emitMoved(CSender &s) { s.moved(3, 4); }
void emitRenamed(CSender &s) { s.renamed(CMultiByteString("abc")); }
// Sends the sender itself, so the receiver's log shows which class the pointer reports at that
// moment: CSender here, but CObject when the same channel is called during destruction.
void emitPointed(CSender &s) { s.pointed(&s); }
void emitSpelled(CSender &s) { s.spelled("word"); }
void emitListed(CSender &s) { s.listed(items); }

// Every signal once; a refused connection must leave no trace in any of them.
void emitAll(CSender &s)
{
    emitFired(s);
    emitValue(s);
    emitMoved(s);
    emitRenamed(s);
    emitPointed(s);
    emitSpelled(s);
    emitListed(s);
}

// Checks that each kind of parameter arrives intact and that a member may take fewer parameters
// than the signal sends. With moved(3, 4), onFirstOnly(int) logs 3 and onFired() logs no argument,
// since surplus trailing arguments are dropped.
TEST(Connect, DeliversEveryParameterShape)
{
    // The clicked row is the one refusal here. Its member onValue(int) is accepted from
    // valueChanged(int) in the next row, so it is the signal that is not found, not the white
    // space that is rejected.
    const ShapeRow rows[] = {
        {"0fired()", "1onFired()", emitFired, {"onFired"}},
        {"0valueChanged(int)", "1onValue(int)", emitValue, {"onValue 7"}},
        {"0moved(int,int)", "1onMoved(int,int)", emitMoved, {"onMoved 3 4"}},
        {"0moved(int,int)", "1onFirstOnly(int)", emitMoved, {"onFirstOnly 3"}},
        {"0moved(int,int)", "1onFired()", emitMoved, {"onFired"}},
        {"0renamed(const CMultiByteString)", "1onRenamed(const CMultiByteString)", emitRenamed, {"onRenamed abc"}},
        {"0pointed(CObject*)", "1onPointed(CObject*)", emitPointed, {"onPointed CSender"}},
        {"0spelled(const char*)", "1onSpelled(const char*)", emitSpelled, {"onSpelled word"}},
        {"0listed(char**)", "1onListed(char**)", emitListed, {"onListed first,second"}},
        // White space and a reference mark, as users write them.
        {"0 moved ( int , int )", "1onMoved(int, int)", emitMoved, {"onMoved 3 4"}},
        {"0clicked( int )", "1onValue(int)", emitValue, {}},
        {"0valueChanged( int )", "1 onValue ( int )", emitValue, {"onValue 7"}},
        {"0renamed(const CMultiByteString &)", "1onRenamed(const  CMultiByteString&)", emitRenamed, {"onRenamed abc"}},
        {"0spelled(const char *)", "1onSpelled(const char *)", emitSpelled, {"onSpelled word"}},
    };
    for (const ShapeRow &row : rows) {
        SCOPED_TRACE(std::string(row.signal) + " -> " + row.member);
        // New objects for each row keep a connection made by one row from adding calls to the
        // next.
        CSender sender;
        CReceiver receiver;
        bool expectConnected = !row.expected.empty();
        EXPECT_EQ(expectConnected, CObject::connect(&sender, row.signal, &receiver, row.member));
        // Emitted after a refusal too, so a connect that returns false but still stores the
        // connection shows up as an unexpected call.
        row.emit(sender);
        EXPECT_EQ(row.expected, receiver.calls);
    }
}

// Each row must fail for the reason noted beside it. Returning false is not enough: the sender
// then emits all seven signals, not just the named one, so a connection stored under a wrong id
// would also be noticed.
TEST(Connect, RefusesAndStoresNothing)
{
    struct Row {
        const char *signal;
        const char *member;
    };
    const Row rows[] = {
        {"fired()", "1onFired()"},                                      // no kind digit
        {"0fired()", "onFired()"},                                      // no kind digit
        {"1fired()", "1onFired()"},                                     // a signal is not a channel
        {"2fired()", "1onFired()"},                                     // unknown kind
        {"0fired()", "2onFired()"},                                     // unknown kind
        {"0fired()", "0onFired()"},                                     // onFired is no signal
        {"0fired()", "1relayedPlain()"},                                // relayedPlain is no channel
        {"0onFired()", "1onFired()"},                                   // the sender has no such signal
        {"0nosuch()", "1onFired()"},                                    // no such signal
        {"0fired()", "1nosuch()"},                                      // no such channel
        {"0fired", "1onFired()"},                                       // no parameter list
        {"0fired()", "1onFired"},                                       // no parameter list
        {"0fired()x", "1onFired()"},                                    // text after the list
        {"0fired()", "1onFired()x"},                                    // text after the list
        {"", "1onFired()"},                                             // empty
        {"0fired()", ""},                                               // empty
        {"0fired()", "1onValue(int)"},                                  // more arguments than sent
        {"0valueChanged(int)", "1onMoved(int,int)"},                    // more arguments than sent
        {"0valueChanged(int)", "1onRenamed(const CMultiByteString)"},   // other type
        {"0spelled(const char*)", "1onListed(char**)"},                 // other type
        {"0renamed(const CMultiByteString)", "1onText(CMultiByteString)"}, // const is part of the type
        {"0valueChanged(int)", "1onValue(double)"},                     // signature not in the table
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.signal) + " -> " + row.member);
        CSender sender;
        CReceiver receiver;
        EXPECT_FALSE(CObject::connect(&sender, row.signal, &receiver, row.member));
        emitAll(sender);
        EXPECT_TRUE(receiver.calls.empty());
    }
}

// Passes null for one argument at a time while the other three are valid, so each null has to be
// caught on its own. The final emission confirms that the two real objects were left unconnected.
TEST(Connect, RefusesNullObjectsAndTexts)
{
    CSender sender;
    CReceiver receiver;
    EXPECT_FALSE(CObject::connect(nullptr, "0fired()", &receiver, "1onFired()"));
    EXPECT_FALSE(CObject::connect(&sender, "0fired()", nullptr, "1onFired()"));
    EXPECT_FALSE(CObject::connect(&sender, nullptr, &receiver, "1onFired()"));
    EXPECT_FALSE(CObject::connect(&sender, "0fired()", &receiver, nullptr));
    emitAll(sender);
    EXPECT_TRUE(receiver.calls.empty());
}

// The loader builds its texts as CMultiByteString: the kind digit in front of
// the text from the description.
TEST(Connect, TakesMultiByteStringTexts)
{
    CSender sender;
    CReceiver receiver;
    const CMultiByteString signal("valueChanged(int)");
    const CMultiByteString member("onValue(int)");
    // Covers both ways of putting the digit in front: a literal plus a string, and a string plus a
    // string. The joined texts are temporaries that are gone before valueChanged(5) is emitted, so
    // delivery must not depend on them staying alive.
    ASSERT_TRUE(CObject::connect(&sender, "0" + signal, &receiver, CMultiByteString("1") + member));
    sender.valueChanged(5);
    EXPECT_EQ(Calls({"onValue 5"}), receiver.calls);
}

// A signal wired straight to itself on the same object would emit itself without end, so connect
// refuses it. Using one object as both sender and receiver is still allowed when the member is a
// channel. Longer loops are accepted and are stopped during delivery, as
// SignalsForwardedInACycleStop checks.
TEST(Connect, RefusesASignalForwardedToItself)
{
    CReceiver r;
    EXPECT_FALSE(CObject::connect(&r, "0relayed(int)", &r, "0relayed(int)"));
    EXPECT_TRUE(CObject::connect(&r, "0relayed(int)", &r, "1onValue(int)"));
    r.relayed(2);
    EXPECT_EQ(Calls({"onValue 2"}), r.calls);
}

// Connecting the same pair twice makes two connections, not one. Receiver a is connected twice, so
// valueChanged(1) and valueChanged(2) give it four calls, the two for 1 before the two for 2,
// while b gets two. The fired() connection to b adds nothing because that signal is not emitted.
TEST(Connect, CountsEveryConnectionAndKeepsTheirOrder)
{
    CSender sender;
    CReceiver a;
    CReceiver b;
    ASSERT_TRUE(CObject::connect(&sender, "0valueChanged(int)", &a, "1onValue(int)"));
    ASSERT_TRUE(CObject::connect(&sender, "0valueChanged(int)", &b, "1onValue(int)"));
    ASSERT_TRUE(CObject::connect(&sender, "0valueChanged(int)", &a, "1onValue(int)"));
    ASSERT_TRUE(CObject::connect(&sender, "0fired()", &b, "1onFired()"));
    sender.valueChanged(1);
    sender.valueChanged(2);
    EXPECT_EQ(Calls({"onValue 1", "onValue 1", "onValue 2", "onValue 2"}), a.calls);
    EXPECT_EQ(Calls({"onValue 1", "onValue 2"}), b.calls);
    sender.moved(5, 6); // connected to nothing
    EXPECT_EQ(4u, a.calls.size());
    EXPECT_EQ(2u, b.calls.size());
}

// A signal may stand where a channel would, and then the relay emits it in turn. The argument 9
// passes through relayed(int) to the end, while relayedPlain() drops both arguments of moved(1,
// 2). The relay's own log stays empty because none of its channels ran.
TEST(Connect, ForwardsASignalToASignal)
{
    CSender sender;
    CReceiver relay;
    CReceiver end;
    ASSERT_TRUE(CObject::connect(&sender, "0valueChanged(int)", &relay, "0relayed(int)"));
    ASSERT_TRUE(CObject::connect(&sender, "0moved(int,int)", &relay, "0relayedPlain()"));
    ASSERT_TRUE(CObject::connect(&relay, "0relayed(int)", &end, "1onValue(int)"));
    ASSERT_TRUE(CObject::connect(&relay, "0relayedPlain()", &end, "1onFired()"));
    sender.valueChanged(9);
    sender.moved(1, 2);
    EXPECT_TRUE(relay.calls.empty());
    EXPECT_EQ(Calls({"onValue 9", "onFired"}), end.calls);
}

TEST(Connect, DisconnectRemovesWhatItNames)
{
    CSender sender;
    CReceiver a;
    CReceiver b;
    ASSERT_TRUE(CObject::connect(&sender, "0valueChanged(int)", &a, "1onValue(int)"));
    ASSERT_TRUE(CObject::connect(&sender, "0valueChanged(int)", &b, "1onValue(int)"));
    ASSERT_TRUE(CObject::connect(&sender, "0fired()", &a, "1onFired()"));

    // The signal text is written with extra spaces, so disconnect has to normalize it as connect
    // does. The same request then fails because the connection is already gone, which makes the
    // return value mean that something was removed.
    EXPECT_TRUE(CObject::disconnect(&sender, "0valueChanged( int )", &a, "1onValue(int)"));
    EXPECT_FALSE(CObject::disconnect(&sender, "0valueChanged(int)", &a, "1onValue(int)"));
    // Null for the receiver and member leaves them open, but a signal name the sender does not
    // have still gives false.
    EXPECT_FALSE(CObject::disconnect(&sender, "0nosuch()", nullptr, nullptr));
    sender.valueChanged(1);
    sender.fired();
    EXPECT_EQ(Calls({"onFired"}), a.calls);
    EXPECT_EQ(Calls({"onValue 1"}), b.calls);

    // With signal, receiver and member all null, whatever is still connected from this sender is
    // removed: here a's fired() and b's valueChanged(int). The logs keep the one entry each had
    // before.
    EXPECT_TRUE(CObject::disconnect(&sender, nullptr, nullptr, nullptr));
    sender.valueChanged(2);
    sender.fired();
    EXPECT_EQ(1u, a.calls.size());
    EXPECT_EQ(1u, b.calls.size());
}

// Connections are recorded at both ends, so the destructor of either end must clear them from the
// other. The first half destroys a receiver while its sender lives on, the second half a sender
// while its receiver lives on.
TEST(Destruction, RemovesConnectionsToAndFromTheObject)
{
    CSender sender;
    CReceiver kept;
    auto gone = std::make_unique<CReceiver>();
    ASSERT_TRUE(CObject::connect(&sender, "0fired()", gone.get(), "1onFired()"));
    ASSERT_TRUE(CObject::connect(&sender, "0fired()", &kept, "1onFired()"));
    gone.reset();
    sender.fired(); // would reach freed memory if the connection stayed
    EXPECT_EQ(Calls({"onFired"}), kept.calls);

    auto source = std::make_unique<CSender>();
    ASSERT_TRUE(CObject::connect(source.get(), "0fired()", &kept, "1onFired()"));
    source.reset();
    // kept's list of incoming connections must not name the dead sender.
    EXPECT_FALSE(CObject::disconnect(&sender, "0fired()", &kept, "1onValue(int)"));
    // The refused disconnect named onValue(int), so the connection from sender to onFired() still
    // stands and adds the second entry.
    sender.fired();
    EXPECT_EQ(Calls({"onFired", "onFired"}), kept.calls);
}

// Channels connected to destroyed still get a pointer to the object, but the derived destructor
// has already run by then. A channel must therefore not use that pointer as the derived class.
TEST(Destruction, EmitsDestroyedFirst)
{
    CReceiver watcher;
    auto object = std::make_unique<CSender>();
    ASSERT_TRUE(CObject::connect(object.get(), "0destroyed(CObject*)", &watcher, "1onPointed(CObject*)"));
    object.reset();
    // By then only the CObject part is left.
    EXPECT_EQ(Calls({"onPointed CObject"}), watcher.calls);
}

// Connects three receivers to one signal in a fixed order: first, second, third. The first one
// goes to onReact(), which runs the reaction a test has set, so the test can change things while
// second and third are still waiting for their call.
class Reentrancy : public ::testing::Test
{
protected:
    // Heap objects, because tests delete the sender or the second receiver in the middle of a
    // delivery.
    CSender *sender = new CSender;
    CReceiver first;
    CReceiver *second = new CReceiver;
    CReceiver third;

    // The order of these calls matters: first must be connected before the others, or its reaction
    // would run after the calls it is meant to influence. A failed assertion here makes the
    // framework skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(CObject::connect(sender, "0fired()", &first, "1onReact()"));
        ASSERT_TRUE(CObject::connect(sender, "0fired()", second, "1onFired()"));
        ASSERT_TRUE(CObject::connect(sender, "0fired()", &third, "1onFired()"));
    }
    void TearDown() override
    {
        // A test that deletes one of these itself must set the pointer to null, which makes the
        // delete here do nothing; otherwise the object would be deleted twice.
        delete sender;
        delete second;
    }
};

// The delivery has already begun when second disappears. It must skip the dead receiver without
// touching its memory and still reach third.
TEST_F(Reentrancy, ChannelDestroysALaterReceiver)
{
    first.reaction = [this] {
        delete second;
        second = nullptr;
    };
    sender->fired();
    EXPECT_EQ(Calls({"onReact"}), first.calls);
    EXPECT_EQ(Calls({"onFired"}), third.calls);
}

// A disconnect takes effect at once, even for a delivery under way: third was connected when
// fired() started but must not be called. The untouched second still is.
TEST_F(Reentrancy, ChannelDisconnectsALaterReceiver)
{
    first.reaction = [this] { CObject::disconnect(sender, "0fired()", &third, "1onFired()"); };
    sender->fired();
    EXPECT_EQ(Calls({"onFired"}), second->calls);
    EXPECT_TRUE(third.calls.empty());
}

// When the sender dies inside its own signal, delivery stops there. The code that runs the
// channels must not read the sender again after first returns, and second and third get nothing.
TEST_F(Reentrancy, ChannelDestroysTheSender)
{
    first.reaction = [this] {
        delete sender;
        sender = nullptr;
    };
    sender->fired();
    EXPECT_EQ(Calls({"onReact"}), first.calls);
    EXPECT_TRUE(second->calls.empty());
    EXPECT_TRUE(third.calls.empty());
}

// The new connection is left out of the delivery that is running, so late logs nothing on the
// first fired() and one call on the second. Clearing the reaction keeps the second emission from
// connecting late again.
TEST_F(Reentrancy, ConnectionMadeDuringDeliveryWaitsForTheNextSignal)
{
    CReceiver late;
    first.reaction = [this, &late] {
        CObject::connect(sender, "0fired()", &late, "1onFired()");
        first.reaction = nullptr;
    };
    sender->fired();
    EXPECT_TRUE(late.calls.empty());
    sender->fired();
    EXPECT_EQ(Calls({"onFired"}), late.calls);
}

TEST_F(Reentrancy, ChannelEmitsTheSameSignalAgain)
{
    // The signal is still being delivered: emitting it again from one of
    // its channels delivers nothing (a loop ends where it closes), and the
    // first delivery goes on to the later receivers.
    first.reaction = [this] {
        first.reaction = nullptr;
        sender->fired();
    };
    sender->fired();
    EXPECT_EQ(Calls({"onReact"}), first.calls);
    EXPECT_EQ(Calls({"onFired"}), second->calls);
    EXPECT_EQ(Calls({"onFired"}), third.calls);
    // Once that delivery has ended, the signal is delivered again.
    sender->fired();
    EXPECT_EQ(Calls({"onReact", "onReact"}), first.calls);
}

// The object deletes itself in the first of its two connections, so the second one must be dropped
// rather than called on freed memory. The receiver after it is still reached, and the second
// fired() shows that the sender's list remained usable.
TEST(ReentrancyAlone, ChannelDestroysItsOwnObject)
{
    CSender sender;
    CReceiver after;
    CReceiver *self = new CReceiver;
    self->reaction = [self] { delete self; };
    ASSERT_TRUE(CObject::connect(&sender, "0fired()", self, "1onReact()"));
    ASSERT_TRUE(CObject::connect(&sender, "0fired()", self, "1onFired()"));
    ASSERT_TRUE(CObject::connect(&sender, "0fired()", &after, "1onFired()"));
    sender.fired();
    sender.fired();
    EXPECT_EQ(Calls({"onFired", "onFired"}), after.calls);
}

TEST(ReentrancyAlone, SignalsForwardedInACycleStop)
{
    CReceiver a;
    CReceiver b;
    ASSERT_TRUE(CObject::connect(&a, "0relayed(int)", &b, "0relayed(int)"));
    ASSERT_TRUE(CObject::connect(&b, "0relayed(int)", &a, "0relayed(int)"));
    ASSERT_TRUE(CObject::connect(&b, "0relayed(int)", &b, "1onValue(int)"));
    // Each round goes from a to b and back to a, and b's own channel logs one call per pass.
    a.relayed(1);
    // Cut where the cycle closes, not a stack overflow: a's signal, still
    // being delivered, is not emitted again, and b's own channel ran once.
    EXPECT_FALSE(b.calls.empty());
    // A loose upper bound, so the test does not depend on the exact nesting limit.
    EXPECT_LT(b.calls.size(), 1000u);
    // Deliveries work as before afterwards.
    CSender sender;
    // Uses a, an object that took part in the loop, to show that the dropped delivery left no
    // state behind that blocks later ones.
    ASSERT_TRUE(CObject::connect(&sender, "0fired()", &a, "1onFired()"));
    sender.fired();
    EXPECT_EQ(Calls({"onFired"}), a.calls);
}

// Signals and channels share one numbering that starts at the topmost class, so adding a method to
// a base shifts the ids of the classes below. CLeaf's own four methods start at offset 5 and take
// ids 5 to 8, which gives the count of 9. Looking up a signature as the wrong kind gives -1.
TEST(Chain, FunctionIdsCountOverTheWholeChain)
{
    demo::CLeaf leaf;
    const CMetaClass *meta = leaf.getMetaObject();
    struct Row {
        const char *signature;
        bool isSignal;
        int id;
    };
    const Row rows[] = {
        {"destroyed(CObject*)", true, 0},
        {"baseSignal(int)", true, 1},
        {"baseChannel(int)", false, 2},
        {"middleSignal(const CMultiByteString)", true, 3},
        {"middleChannel(const CMultiByteString)", false, 4},
        {"leafSignal()", true, 5},
        {"leafPair(int,int)", true, 6},
        {"leafChannel()", false, 7},
        {"leafPairChannel(int,int)", false, 8},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.signature);
        EXPECT_EQ(row.isSignal ? row.id : -1, meta->indexOfSignal(row.signature));
        EXPECT_EQ(row.isSignal ? -1 : row.id, meta->indexOfChannel(row.signature));
    }
    EXPECT_EQ(9, meta->methodCount());
    EXPECT_EQ(5, meta->methodOffset());
}

TEST(Chain, SignalsAndChannelsOfEveryLevelConnect)
{
    demo::CLeaf from;
    demo::CLeaf to;
    ASSERT_TRUE(CObject::connect(&from, "0baseSignal(int)", &to, "1baseChannel(int)"));
    ASSERT_TRUE(CObject::connect(&from, "0middleSignal(const CMultiByteString&)", &to, "1middleChannel(const CMultiByteString)"));
    ASSERT_TRUE(CObject::connect(&from, "0leafPair(int,int)", &to, "1leafPairChannel(int,int)"));
    ASSERT_TRUE(CObject::connect(&from, "0leafSignal()", &to, "1leafChannel()"));
    // A second connection from leafPair(int,int), this time to a channel from a base class that
    // takes one parameter. It logs baseChannel 3 directly after leafPairChannel 3 4, because the
    // log follows the emissions and, within one, the order of connecting.
    ASSERT_TRUE(CObject::connect(&from, "0leafPair(int,int)", &to, "1baseChannel(int)"));
    from.baseSignal(1);
    from.middleSignal("two");
    from.leafPair(3, 4);
    from.leafSignal();
    EXPECT_EQ(Calls({"baseChannel 1", "middleChannel two", "leafPairChannel 3 4", "baseChannel 3", "leafChannel"}), to.calls);
    EXPECT_TRUE(from.calls.empty());
}

TEST(Chain, InvokeByIdReachesTheDeclaringLevel)
{
    demo::CLeaf leaf;
    int a = 10;
    int b = 20;
    // Parameters begin at index 1 and are passed as pointers to their values. The first slot stays
    // null in these calls.
    void *args[] = {nullptr, &a, &b};
    // A result below zero means that some level of the chain ran the method. Id 8 is
    // leafPairChannel and takes both values; id 2 is baseChannel and reads just the first.
    EXPECT_LT(leaf.callTransmit(8, args, CMetaClass::InvokeMetaMethod), 0);
    EXPECT_LT(leaf.callTransmit(2, args, CMetaClass::InvokeMetaMethod), 0);
    EXPECT_EQ(Calls({"leafPairChannel 10 20", "baseChannel 10"}), leaf.calls);
    // One past the last id is handled by nobody.
    EXPECT_EQ(0, leaf.callTransmit(9, args, CMetaClass::InvokeMetaMethod));
}

// The pointer returned for a name must equal what static_cast gives for that level, so callers may
// cast the void pointer straight to the named class. The name has to match in full, as CLea shows,
// and the search goes towards the bases, so a CMiddle does not answer to CLeaf.
TEST(Chain, GetObjectByNameWalksTheBases)
{
    demo::CLeaf leaf;
    EXPECT_EQ(static_cast<void *>(&leaf), leaf.getObjectbyName("CLeaf"));
    EXPECT_EQ(static_cast<void *>(static_cast<demo::CMiddle *>(&leaf)), leaf.getObjectbyName("CMiddle"));
    EXPECT_EQ(static_cast<void *>(static_cast<demo::CBase *>(&leaf)), leaf.getObjectbyName("CBase"));
    EXPECT_EQ(static_cast<void *>(static_cast<CObject *>(&leaf)), leaf.getObjectbyName("CObject"));
    EXPECT_EQ(nullptr, leaf.getObjectbyName("CSender"));
    EXPECT_EQ(nullptr, leaf.getObjectbyName("CLea"));
    EXPECT_EQ(nullptr, leaf.getObjectbyName(nullptr));

    demo::CMiddle middle;
    EXPECT_EQ(nullptr, middle.getObjectbyName("CLeaf"));
    EXPECT_EQ(static_cast<void *>(&middle), middle.getObjectbyName("CMiddle"));

    EXPECT_STREQ("CLeaf", leaf.className());
    EXPECT_TRUE(leaf.inherits("CBase"));
    EXPECT_TRUE(leaf.inherits("CObject"));
    EXPECT_FALSE(middle.inherits("CLeaf"));
    EXPECT_FALSE(middle.inherits(nullptr));
}

// Covers three ways a child leaves its parent: setParent(nullptr), destruction of the child and
// destruction of the parent. The children list keeps the order in which they were attached.
TEST(Parent, ChildrenFollowSetParentAndDestruction)
{
    CObject parent;
    auto child = std::make_unique<CObject>(&parent);
    CObject other(&parent);
    EXPECT_EQ(&parent, child->parent());
    EXPECT_EQ(std::vector<CObject *>({child.get(), &other}), parent.children());

    other.setParent(nullptr);
    EXPECT_EQ(nullptr, other.parent());
    EXPECT_EQ(std::vector<CObject *>({child.get()}), parent.children());

    child.reset();
    EXPECT_TRUE(parent.children().empty());

    // A parent does not own its children: destroying it only detaches them.
    auto owner = std::make_unique<CObject>();
    CObject orphan(owner.get());
    owner.reset();
    EXPECT_EQ(nullptr, orphan.parent());
}

TEST(Parent, ManyChildrenKeepTheirOrderAsSomeLeave)
{
    // More children than an object holds in place, leaving from the front,
    // the middle and the end, before and after the list has grown.
    CObject parent;
    std::vector<std::unique_ptr<CObject>> children;
    std::vector<CObject *> expected;
    for (int i = 0; i < 9; ++i) {
        children.push_back(std::make_unique<CObject>(&parent));
        expected.push_back(children.back().get());
        if (i == 2) {
            children[1]->setParent(nullptr);
            expected.erase(expected.begin() + 1);
        }
        EXPECT_EQ(expected, parent.children()) << i;
    }
    for (int leaving : {0, 5, 8, 3}) {
        expected.erase(std::find(expected.begin(), expected.end(), children[leaving].get()));
        children[leaving].reset();
        EXPECT_EQ(expected, parent.children()) << leaving;
    }
    children[2]->setParent(nullptr);
    children[2]->setParent(&parent); // joins at the end
    expected.erase(std::find(expected.begin(), expected.end(), children[2].get()));
    expected.push_back(children[2].get());
    EXPECT_EQ(expected, parent.children());
}

TEST(Destruction, ObjectsWithManyConnectionsEitherWay)
{
    // One receiver of five senders and one sender to five receivers: more
    // connections than an object holds in place, removed out of order.
    CReceiver hub;
    CSender source;
    std::vector<std::unique_ptr<CSender>> senders;
    std::vector<std::unique_ptr<CReceiver>> receivers;
    for (int i = 0; i < 5; ++i) {
        senders.push_back(std::make_unique<CSender>());
        receivers.push_back(std::make_unique<CReceiver>());
        ASSERT_TRUE(CObject::connect(senders.back().get(), "0valueChanged(int)", &hub, "1onValue(int)"));
        ASSERT_TRUE(CObject::connect(&source, "0valueChanged(int)", receivers.back().get(), "1onValue(int)"));
    }
    for (int gone : {1, 4, 0}) {
        senders[gone].reset();
        receivers[gone].reset();
    }
    for (int i = 0; i < 5; ++i) {
        if (senders[i])
            senders[i]->valueChanged(i);
    }
    EXPECT_EQ(Calls({"onValue 2", "onValue 3"}), hub.calls);
    source.valueChanged(7);
    EXPECT_EQ(Calls({"onValue 7"}), receivers[2]->calls);
    EXPECT_EQ(Calls({"onValue 7"}), receivers[3]->calls);
    // Only the living connections are left to remove.
    EXPECT_TRUE(CObject::disconnect(&source, nullptr, nullptr, nullptr));
    EXPECT_FALSE(CObject::disconnect(&source, nullptr, nullptr, nullptr));
    EXPECT_TRUE(CObject::disconnect(senders[3].get(), nullptr, &hub, nullptr));
    senders[2]->valueChanged(9);
    EXPECT_EQ(Calls({"onValue 2", "onValue 3", "onValue 9"}), hub.calls);
}

// The parent links run from bottom through middle to top, so making bottom the parent of top would
// close a loop. The refusal is silent: setParent leaves the old parent, here null, in place.
TEST(Parent, RefusesACycle)
{
    CObject top;
    CObject middle(&top);
    CObject bottom(&middle);
    top.setParent(&bottom);
    EXPECT_EQ(nullptr, top.parent());
    top.setParent(&top);
    EXPECT_EQ(nullptr, top.parent());
}

} // namespace
