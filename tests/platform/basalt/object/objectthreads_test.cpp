#include "tests/platform/basalt/object/shapes.h"
#include "tests/platform/basalt/object/chain.h"

#include <gtest/gtest.h>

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

} // namespace
