// Connections that lead back to the signal that started them: a loop is
// cut where it closes, one emission's deliveries end however densely the
// connections are woven, and emissions one after another are all
// delivered.
#include "tests/platform/basalt/object/relay.h"

#include "platform/basalt/contract.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

typedef std::vector<std::string> Log;

// The checks' texts, as the README gives them.
const char loopCut[] = "a signal emitted again while it is being delivered is not delivered!";
const char budgetSpent[] = "one emission led to too many deliveries: the rest are dropped!";

// Deliveries one emission may lead to, as the README gives them: 65 536,
// and 64 more for every connection in the process.
long deliveryBudget(long connections)
{
    return 65536 + 64 * connections;
}

std::vector<std::string> &reports()
{
    static std::vector<std::string> texts;
    return texts;
}

void recordReport(const zt_char *, zt_int32, const zt_char *text)
{
    reports().push_back(text);
}

// What a check reports: the texts in diagnostic builds, nothing elsewhere.
std::vector<std::string> reported(std::vector<std::string> texts)
{
#if defined(ZT_DIAGNOSTIC_BUILD)
    return texts;
#else
    (void)texts;
    return {};
#endif
}

class LoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        reports().clear();
        previous = zt_setAssertHandler(&recordReport);
    }
    void TearDown() override { zt_setAssertHandler(previous); }

    // n relays named r0, r1, ..., noting to log.
    std::vector<std::unique_ptr<CRelay>> makeRelays(int n)
    {
        std::vector<std::unique_ptr<CRelay>> relays;
        for (int i = 0; i < n; ++i) {
            relays.push_back(std::make_unique<CRelay>());
            relays.back()->name = "r" + std::to_string(i);
            relays.back()->log = &log;
        }
        return relays;
    }

    static void wire(CRelay &from, CRelay &to) { ASSERT_TRUE(CObject::connect(&from, "0fired()", &to, "1fire()")); }

    Log log;
    ZtAssertHandler previous = nullptr;
};

// A ring of buttons, each clicked() connected to the next one's click(),
// the last connected back to the first twice: the click runs round once,
// and the first relay's channel runs once more for each connection back;
// its own signal, still being delivered, is not emitted again.
TEST_F(LoopTest, ARingIsCutWhereItCloses)
{
    for (int length : {16, 12, 10, 3, 2, 1}) {
        SCOPED_TRACE("ring of " + std::to_string(length));
        log.clear();
        reports().clear();
        std::vector<std::unique_ptr<CRelay>> ring = makeRelays(length);
        for (int i = 0; i + 1 < length; ++i)
            wire(*ring[i], *ring[i + 1]);
        wire(*ring[length - 1], *ring[0]);
        wire(*ring[length - 1], *ring[0]);

        Log once;
        for (int i = 0; i < length; ++i)
            once.push_back("r" + std::to_string(i));
        once.push_back("r0");
        once.push_back("r0");

        ring[0]->fire();
        EXPECT_EQ(once, log);
        EXPECT_EQ(reported({loopCut}), reports());
        // A second click, after the first has ended, goes the same way.
        ring[0]->fire();
        Log twice = once;
        twice.insert(twice.end(), once.begin(), once.end());
        EXPECT_EQ(twice, log);
        EXPECT_EQ(3 * 2, ring[0]->fires);
        for (int i = 1; i < length; ++i)
            EXPECT_EQ(2, ring[i]->fires) << i;
    }
}

// A description loaded twice makes every connection twice: a pair of
// buttons clicking each other then clicks each one once per connection
// that reaches it, and stops.
TEST_F(LoopTest, APairWithEveryConnectionDoubled)
{
    std::vector<std::unique_ptr<CRelay>> pair = makeRelays(2);
    CRelay &a = *pair[0];
    CRelay &b = *pair[1];
    for (int load = 0; load < 2; ++load) {
        wire(a, b);
        wire(b, a);
    }
    a.fire();
    // a emits; b clicks and emits; a clicks twice, its signal still being
    // delivered; then the second connection to b, the same again.
    EXPECT_EQ(Log({"r0", "r1", "r0", "r0", "r1", "r0", "r0"}), log);
    EXPECT_EQ(reported({loopCut}), reports());
}

// Only the emission that closes the loop is dropped: the receivers after
// it, and those of the other signals, still get theirs, in order.
TEST_F(LoopTest, OnlyTheEmissionClosingTheLoopIsDropped)
{
    std::vector<std::unique_ptr<CRelay>> relays = makeRelays(3);
    CRelay &a = *relays[0];
    CRelay &b = *relays[1];
    CRelay &c = *relays[2];
    wire(a, b);
    wire(a, c);
    wire(b, a);
    a.fire();
    EXPECT_EQ(Log({"r0", "r1", "r0", "r2"}), log);
    EXPECT_EQ(1, c.fires);
    EXPECT_EQ(reported({loopCut}), reports());
}

// Signals forwarded to signals round a ring: each relay's signal reaches
// its sink once.
TEST_F(LoopTest, ARingOfForwardedSignals)
{
    std::vector<std::unique_ptr<CRelay>> ring = makeRelays(3);
    CRelay sink;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(CObject::connect(ring[i].get(), "0fired()", ring[(i + 1) % 3].get(), "0fired()"));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(CObject::connect(ring[i].get(), "0fired()", &sink, "1fire()"));
    ring[0]->fired();
    EXPECT_EQ(3, sink.fires);
    EXPECT_EQ(reported({loopCut}), reports());
}

struct SequenceCase {
    const char *what;
    void (*run)(std::vector<std::unique_ptr<CRelay>> &relays);
    Log expected;
};

void connectChain(std::vector<std::unique_ptr<CRelay>> &relays)
{
    for (std::size_t i = 0; i + 1 < relays.size(); ++i)
        ASSERT_TRUE(CObject::connect(relays[i].get(), "0fired()", relays[i + 1].get(), "1fire()"));
}

TEST_F(LoopTest, EmissionsOneAfterAnotherAreAllDelivered)
{
    const SequenceCase rows[] = {
        {"one signal emitted three times from outside",
         [](std::vector<std::unique_ptr<CRelay>> &r) {
             connectChain(r);
             for (int i = 0; i < 3; ++i)
                 r[0]->fired();
         },
         {"r1", "r2", "r3", "r1", "r2", "r3", "r1", "r2", "r3"}},
        {"a channel emitting its own signal three times",
         [](std::vector<std::unique_ptr<CRelay>> &r) {
             connectChain(r);
             r[1]->repeat = 3;
             r[0]->fire();
         },
         {"r0", "r1", "r2", "r3", "r2", "r3", "r2", "r3"}},
        {"a channel emitting another relay's signal twice",
         [](std::vector<std::unique_ptr<CRelay>> &r) {
             ASSERT_TRUE(CObject::connect(r[0].get(), "0fired()", r[1].get(), "1fire()"));
             ASSERT_TRUE(CObject::connect(r[2].get(), "0fired()", r[3].get(), "1fire()"));
             CRelay *third = r[2].get();
             r[1]->reaction = [third] {
                 third->fired();
                 third->fired();
             };
             r[0]->fire();
         },
         {"r0", "r1", "r3", "r3"}},
    };
    for (const SequenceCase &row : rows) {
        SCOPED_TRACE(row.what);
        log.clear();
        std::vector<std::unique_ptr<CRelay>> relays = makeRelays(4);
        row.run(relays);
        EXPECT_EQ(row.expected, log);
    }
    EXPECT_TRUE(reports().empty());
}

// Whether a signal is being delivered is a matter of the thread: another
// thread emitting it meanwhile delivers it.
TEST_F(LoopTest, AnotherThreadEmitsTheSameSignalMeanwhile)
{
    std::vector<std::unique_ptr<CRelay>> relays = makeRelays(2);
    CRelay &x = *relays[0];
    CRelay &y = *relays[1];
    wire(x, y);
    y.reaction = [&x, &y] {
        if (y.fires == 1) {
            std::thread other([&x] { x.fired(); });
            other.join();
        }
    };
    x.fired();
    EXPECT_EQ(2, y.fires);
    EXPECT_TRUE(reports().empty());
}

// Ten relays each connected to every other: without a bound the one
// emission would run every path through them (almost a million
// deliveries); it stops at its budget instead, and the next emission has
// a budget of its own.
TEST_F(LoopTest, ADenseWebEndsWithinTheBudget)
{
    const int n = 10;
    std::vector<std::unique_ptr<CRelay>> web = makeRelays(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j)
                wire(*web[i], *web[j]);
    auto totalFires = [&web] {
        long total = 0;
        for (const auto &relay : web)
            total += relay->fires;
        return total;
    };

    web[0]->fire();
    const long first = totalFires();
    // The direct call is no delivery; every other fire() was one.
    EXPECT_LE(first, 1 + deliveryBudget(n * (n - 1)));
    EXPECT_GT(first, deliveryBudget(0));
    EXPECT_EQ(reported({loopCut, budgetSpent}), reports());

    web[0]->fire();
    EXPECT_EQ(2 * first, totalFires());
}

} // namespace
