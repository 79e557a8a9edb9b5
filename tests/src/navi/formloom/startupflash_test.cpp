/*
 * Tests the startup flash from its meta tables to its playing. The first two tests need no pack:
 * they compare the meta data word by word and set properties by name on an object made by the
 * class factory. The FlashPlayTest ones run show() with a pack of small patterns and a clock that
 * moves only when it is read or slept on, so the sleeps and screen updates come out exact with no
 * real waiting.
 */
#include "tests/src/navi/formloom/loaderfixture.h"

#include "platform/basalt/classfactory.h"
#include "platform/basalt/metaclass.h"
#include "platform/basalt/screen.h"
#include "platform/basalt/sdl.h"
#include "platform/basalt/timesource.h"
#include "platform/vitrine/resmanage.h"
#include "src/navi/formloom/startupflash.h"

#include <cstring>
#include <string>
#include <vector>

ZT_USE_NAMESPACE

namespace {

using fltest::LoaderTest;

TEST(StartupFlashMeta, TablesAreTheCompilersForItsFiveProperties)
{
    const CMetaClass &meta = CStartupFlash::s_MetaObject;
    const zt_uint32 data[] = {0, 0, 0, 6, 5, 6, 22, 15, 2, 39, 29, 2, 60, 50, 2, 80, 70, 2, 102, 92, 2, 0};
    for (std::size_t i = 0; i < sizeof data / sizeof data[0]; ++i)
        EXPECT_EQ(data[i], meta.data[i]) << "word " << i;
    // Each offset of the data table names its text in the string table.
    const struct {
        // Each use of a type has its own copy of the text: zt_uint16 is checked at 29, 50, 70 and
        // 92.
        zt_uint32 offset;
        const char *text;
    } strings[] = {{0, "CStartupFlash"}, {15, "string"},     {22, "images"},      {29, "zt_uint16"},
                   {39, "switchtime"},   {50, "zt_uint16"},  {60, "sticktime"},   {70, "zt_uint16"},
                   {80, "screenWidth"},  {92, "zt_uint16"},  {102, "screenHeight"}};
    for (const auto &s : strings)
        EXPECT_STREQ(s.text, meta.stringdata + s.offset) << s.offset;
    EXPECT_EQ(&CObject::s_MetaObject, meta.superClass());
    EXPECT_STREQ("CStartupFlash", meta.className());
}

TEST(StartupFlashMeta, MadeByTheFactoryAndSetByName)
{
    CObject *object = CClassFactory::createClassObject("CStartupFlash");
    ASSERT_NE(nullptr, object);
    ASSERT_TRUE(object->inherits("CStartupFlash"));
    CStartupFlash *flash = static_cast<CStartupFlash *>(object);
    // Setting images adds to the list instead of replacing it; the names come unsorted to show
    // that their order is kept.
    for (const char *image : {"c.png", "a.png", "b.png"})
        EXPECT_TRUE(flash->setProperty("images", CZTVariant(CZTVariant::metaTypeForName("string"), image)));
    EXPECT_TRUE(flash->setProperty("switchtime", CZTVariant(CZTVariant::metaTypeForName("zt_uint16"), "250")));
    // 70000 is above 65535, the most that 16 bits hold, so the set is refused and the width stays
    // 0.
    EXPECT_FALSE(flash->setProperty("screenWidth", CZTVariant(CZTVariant::metaTypeForName("zt_uint16"), "70000")));
    EXPECT_FALSE(flash->property("switchtime").isValid()); // WRITE only
    EXPECT_EQ(std::vector<std::string>({"c.png", "a.png", "b.png"}), flash->getImages());
    EXPECT_EQ(250u, flash->getSwitchtime());
    EXPECT_EQ(0u, flash->getScreenWidth());
    EXPECT_TRUE(CClassFactory::releaseClassObject(&object, "CObject"));
}

// A clock that moves by spentPerRead at every reading and by the slept
// time at every sleep, recording the sleeps.
class CPlayClock : public ITimeSource
{
public:
    zt_uint64 nowMilliseconds() override
    {
        // Moves before answering, so at 15 per read two readings in a row differ by 15 even with
        // no sleep between.
        now += spentPerRead;
        return now;
    }
    void sleepMilliseconds(zt_uint32 milliseconds) override
    {
        sleeps.push_back(milliseconds);
        now += milliseconds;
    }
    zt_uint64 now = 1000;
    zt_uint64 spentPerRead = 0;
    std::vector<zt_uint32> sleeps;
};

class FlashPlayTest : public LoaderTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it enters the temporary directory, from which the relative pack
        // path is then opened. TearDown undoes the steps in the opposite order.
        LoaderTest::SetUp();
        previous = zt_setTimeSource(&clock);
        pack("flash.pak", {{"f\\0.png", vrtest::patternPng(8, 8)},
                           {"f\\1.png", vrtest::patternPng(16, 4)},
                           {"bad.png", "not an image"}});
        resources = new CResManage("res\\flash.pak");
    }
    void TearDown() override
    {
        delete resources;
        zt_setTimeSource(previous);
        LoaderTest::TearDown();
    }

    CPlayClock clock;
    ITimeSource *previous = NULL;
    CResManage *resources = NULL;
};

TEST_F(FlashPlayTest, HoldsEachImageForTheSwitchTimeAndUpdatesTheScreenRectangle)
{
    struct Row {
        const char *what;
        std::vector<std::string> images;
        zt_uint32 switchtime;
        zt_uint32 sticktime;
        // It comes off the pause: at 15 per reading, a switch time of 40 leaves a sleep of 25, and
        // one of 10 leaves none.
        zt_uint64 spentPerRead; // time each reading of the clock takes
        std::vector<zt_uint32> sleeps;
        zt_uint32 updates;
    } rows[] = {
        {"each image held", {"f\\0.png", "f\\1.png", "f\\0.png"}, 40, 0, 0, {40, 40, 40}, 3},
        {"sticktime changes nothing", {"f\\0.png", "f\\1.png", "f\\0.png"}, 40, 9999, 0, {40, 40, 40}, 3},
        {"drawing took part of the time", {"f\\0.png"}, 40, 0, 15, {25}, 1},
        {"drawing took longer: no pause", {"f\\0.png", "f\\1.png"}, 10, 0, 15, {}, 2},
        {"switch time 0", {"f\\0.png", "f\\1.png"}, 0, 0, 0, {}, 2},
        {"missing and undecodable images are skipped without a pause", {"gone.png", "bad.png", "f\\1.png"}, 40, 0, 0,
         {40}, 1},
        {"no images", {}, 40, 0, 0, {}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        CStartupFlash flash(row.switchtime, row.sticktime, 320, 200);
        for (const std::string &image : row.images)
            flash.addImage(image);
        // The clock serves all rows, so the sleeps of the row before must go.
        clock.sleeps.clear();
        clock.spentPerRead = row.spentPerRead;
        // The update count runs on from row to row, so only its growth is compared.
        const zt_uint32 before = zt_getLastScreenUpdate().count;
        flash.show(resources);
        EXPECT_EQ(row.sleeps, clock.sleeps);
        const ZtScreenUpdate update = zt_getLastScreenUpdate();
        EXPECT_EQ(row.updates, update.count - before);
        // A row without updates has no rectangle of its own to check. Otherwise it is the flash's
        // 320 by 200, not the size of the 8 by 8 or 16 by 4 image.
        if (row.updates > 0) {
            EXPECT_EQ(0, update.x);
            EXPECT_EQ(0, update.y);
            EXPECT_EQ(320u, update.width);
            EXPECT_EQ(200u, update.height);
        }
    }
}

TEST_F(FlashPlayTest, TheLastImageStaysOnTheScreenAtTheTopLeft)
{
    SDL_FillRect(zt_getScreen(), NULL, 0); // whatever an earlier test drew
    CStartupFlash flash(0, 0, 800, 480);
    flash.addImage("f\\1.png");
    flash.show(resources);
    // The test pattern's first two pixels, and the black beyond its width.
    EXPECT_EQ(0x28C800u, fltest::screenPixel(0, 0));
    EXPECT_EQ(0x3CC823u, fltest::screenPixel(1, 0));
    // The image is 16 wide, so x 16 is the first column it leaves untouched.
    EXPECT_EQ(0u, fltest::screenPixel(16, 0));
}

TEST_F(FlashPlayTest, NullManagerPlaysNothing)
{
    CStartupFlash flash(40, 0, 800, 480);
    flash.addImage("f\\0.png");
    const zt_uint32 before = zt_getLastScreenUpdate().count;
    // A null manager must cause neither a screen update nor a sleep, although an image is listed.
    flash.show(NULL);
    EXPECT_EQ(before, zt_getLastScreenUpdate().count);
    EXPECT_TRUE(clock.sleeps.empty());
}

} // namespace
