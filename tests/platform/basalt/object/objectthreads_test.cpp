#include "tests/platform/basalt/object/shapes.h"
#include "tests/platform/basalt/object/chain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// The quick loader's pattern: one thread sets properties on its own object
// while another connects, emits and destroys objects of its own.
TEST(Threads, TwoThreadsOnDifferentObjects)
{
    const int rounds = 2000;
    demo::CSplashScreen flash;
    std::thread flashThread([&flash] {
        for (int i = 0; i < rounds; ++i) {
            flash.setProperty("images", CZTVariant("img"));
            flash.setProperty("switchtime", CZTVariant(CZTVariant::UInt16, "40"));
        }
    });

    int delivered = 0;
    for (int i = 0; i < rounds; ++i) {
        CSender sender;
        CReceiver receiver;
        if (CObject::connect(&sender, "0valueChanged(int)", &receiver, "1onValue(int)"))
            sender.valueChanged(i);
        delivered += static_cast<int>(receiver.calls.size());
    }
    flashThread.join();

    EXPECT_EQ(rounds, delivered);
    EXPECT_EQ(static_cast<std::size_t>(rounds), flash.images.size());
    EXPECT_EQ(40u, flash.switchtime);
}

TEST(Threads, ConnectionsOfTwoThreadsStayApart)
{
    auto work = [](int *received) {
        for (int i = 0; i < 1000; ++i) {
            CSender sender;
            CReceiver receiver;
            CObject::connect(&sender, "0fired()", &receiver, "1onFired()");
            CObject::connect(&sender, "0moved(int,int)", &receiver, "1onMoved(int,int)");
            sender.fired();
            sender.moved(i, i);
            *received += static_cast<int>(receiver.calls.size());
        }
    };
    int a = 0;
    int b = 0;
    std::thread other(work, &a);
    work(&b);
    other.join();
    EXPECT_EQ(2000, a);
    EXPECT_EQ(2000, b);
}

// Accessor tables coming and going on a third thread make every class's
// lookups anew while two threads set, read and connect: each keeps its
// answers.
TEST(Threads, TablesChangingWhileObjectsAreUsed)
{
    static const zt_uint32 data[] = {0, 0, 0, 6, 1, 6, 0, 0, CMetaClass::property, 0};
    static const CMetaClass unrelated = {NULL, "X\0\0", data};
    std::atomic<int> working(2);
    std::thread tables([&working] {
        while (working.load() > 0)
            CPropertyAccessors table(&unrelated, "b");
    });
    auto work = [&working](int *wrong) {
        for (int i = 0; i < 1000; ++i) {
            demo::CLeaf leaf;
            CSender sender;
            CReceiver receiver;
            if (!leaf.setProperty("level", CZTVariant(i)) || leaf.property("level") != CZTVariant(i))
                ++*wrong;
            if (leaf.setProperty("ratio", CZTVariant(1.0)) || leaf.property("speed").isValid())
                ++*wrong;
            if (!CObject::connect(&sender, "0valueChanged(int)", &receiver, "1onValue(int)"))
                ++*wrong;
            sender.valueChanged(i);
            if (receiver.calls.size() != 1)
                ++*wrong;
        }
        --working;
    };
    int wrongA = 0;
    int wrongB = 0;
    std::thread other(work, &wrongA);
    work(&wrongB);
    other.join();
    tables.join();
    EXPECT_EQ(0, wrongA);
    EXPECT_EQ(0, wrongB);
}

} // namespace
