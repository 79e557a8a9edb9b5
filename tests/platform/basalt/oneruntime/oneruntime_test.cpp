// Two shared libraries bound to themselves (-Bsymbolic, hidden visibility:
// what a Windows DLL gives) meet one class factory: the runtime's state
// lives in Basalt alone, not in a copy per library.
#include <gtest/gtest.h>

extern "C" int zt_probe_producer_registered();
extern "C" int zt_probe_consumer_creates();

namespace {

TEST(OneRuntime, ProducerOfOneLibraryIsFoundFromAnother)
{
    ASSERT_EQ(1, zt_probe_producer_registered());
    EXPECT_EQ(1, zt_probe_consumer_creates());
}

} // namespace
