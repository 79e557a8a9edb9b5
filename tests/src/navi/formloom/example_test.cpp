// The shipped HMI example, loaded as an application would and clicked.
#include "tests/src/navi/formloom/instantclock.h"
#include "tests/src/navi/formloom/loaderfixture.h"

#include "packer/pack/binarypackersave.h"
#include "packer/pack/silentpackconsole.h"
#include "platform/basalt/timesource.h"
#include "platform/vitrine/eventdispatcher.h"
#include "platform/vitrine/tabcontrol.h"
#include "src/navi/formloom/hmi.h"

#include <filesystem>
#include <string>

ZT_USE_NAMESPACE

namespace {

using fltest::CInstantClock;

using fltest::LoaderTest;

TEST_F(LoaderTest, ExampleLoadsAndItsMenuButtonSwitchesThePage)
{
    CInstantClock clock;
    std::filesystem::create_directories(dir / "res");
    CSilentPackConsole quiet;
    {
        CZTBinaryPackerSave writer(quiet);
        ASSERT_TRUE(writer.open(dir / "res/example.pak"));
        ASSERT_TRUE(writer.packDirectory(ZT_EXAMPLE_DIR "/images", 1));
        writer.close();
    }

    CHMI hmi(fltest::typedPath(ZT_EXAMPLE_DIR "/hmi/main.xml").c_str());
    ASSERT_TRUE(hmi.load());
    EXPECT_GE(clock.now, 600u); // four flash frames of 150 ms
    ASSERT_TRUE(hmi.show());
    CWidget *tabs = hmi.getHMIObject("tabs");
    ASSERT_TRUE(tabs != NULL && tabs->inherits("CTabControl"));
    EXPECT_EQ(0, static_cast<CTabControl *>(tabs)->currentPage());
    EXPECT_EQ(0x2a475eu, fltest::screenPixel(600, 400)); // the map page

    // The button's clicked() reaches the tab control's nextPage()
    // through the description's connection.
    EXPECT_EQ(static_cast<CObject *>(hmi.getHMIObject("next")), CEventDispatcher::click(NULL, 690, 32));
    EXPECT_EQ(1, static_cast<CTabControl *>(tabs)->currentPage());
    EXPECT_EQ(0x3b5870u, fltest::screenPixel(600, 400)); // the route page
}

} // namespace
