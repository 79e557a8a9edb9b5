// SDL first: its headers name struct members "channels", which the
// framework's markers turn into nothing.
#include "tests/platform/basalt/system/sdltestimages.h"

#include "tests/platform/basalt/system/slideplayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using systemtest::CSlidePlayer;

namespace {

// A solid width x height PNG of one colour.
std::vector<std::uint8_t> solidPng(int width, int height, sdltest::Rgb colour)
{
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    // A null rectangle fills the whole surface.
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, colour.r, colour.g, colour.b));
    std::vector<std::uint8_t> bytes = sdltest::encode(s, sdltest::Format::Png);
    SDL_FreeSurface(s);
    return bytes;
}

// Gives each test a fresh off-screen screen of default size. The release has to come before the
// two setters, which refuse while a screen exists.
class SlidePlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        zt_releaseScreen();
        ASSERT_TRUE(zt_setScreenMode(ZT_SCREEN_OFFSCREEN));
        ASSERT_TRUE(zt_setScreenSize(ZT_DEFAULT_SCREEN_WIDTH, ZT_DEFAULT_SCREEN_HEIGHT));
    }
    void TearDown() override { zt_releaseScreen(); }
};

TEST_F(SlidePlayerTest, PlaysOnItsThreadWithPropertiesSetByName)
{
    const sdltest::Rgb red{200, 0, 0};
    const sdltest::Rgb green{0, 180, 0};
    const sdltest::Rgb blue{0, 0, 160};
    CSlidePlayer player;
    // Each slide is smaller than the one before, so a border of every earlier slide stays visible
    // for the pixel checks below.
    player.slides = {solidPng(30, 20, red), solidPng(20, 10, green), solidPng(10, 5, blue)};
    // The value is given as text with its type name, and the property's setter stores the number
    // it stands for.
    ASSERT_TRUE(player.setProperty("switchtime", CZTVariant(CZTVariant::metaTypeForName("zt_uint16"), "15")));
    ASSERT_TRUE(player.setProperty("screenWidth", CZTVariant(CZTVariant::metaTypeForName("zt_uint16"), "640")));
    ASSERT_TRUE(player.setProperty("screenHeight", CZTVariant(CZTVariant::metaTypeForName("zt_uint16"), "400")));
    // 70000 is above 65535, the largest zt_uint16, so it is refused and the setter leaves 15 in
    // place.
    EXPECT_FALSE(player.setProperty("switchtime", CZTVariant(CZTVariant::metaTypeForName("zt_uint16"), "70000")));
    EXPECT_EQ(15u, player.switchtime);

    // Made before the thread starts, so run() draws on this same surface and the pointer stays
    // good for the checks afterwards.
    SDL_Surface *screen = zt_getScreen();
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(player.start());
    // The player's counters are plain members written on its thread; they may be read only after
    // this join.
    ASSERT_TRUE(player.wait());
    // run() returns the number of slides it showed.
    EXPECT_EQ(3, player.exitCode());
    EXPECT_EQ(0, player.decodeFailures);

    // Each image was held for at least the switch time.
    ASSERT_EQ(3u, player.shownFor.size());
    for (zt_uint32 ms : player.shownFor)
        EXPECT_GE(ms, 15u);

    // Nothing clears the screen: each image lies over the one before.
    EXPECT_EQ(blue, sdltest::pixelAt(screen, 9, 4));
    EXPECT_EQ(green, sdltest::pixelAt(screen, 10, 5));
    EXPECT_EQ(green, sdltest::pixelAt(screen, 19, 9));
    EXPECT_EQ(red, sdltest::pixelAt(screen, 20, 10));
    EXPECT_EQ(red, sdltest::pixelAt(screen, 29, 19));
    EXPECT_EQ((sdltest::Rgb{0, 0, 0}), sdltest::pixelAt(screen, 30, 20));

    const ZtScreenUpdate last = zt_getLastScreenUpdate();
    EXPECT_EQ(3u, last.count);
    EXPECT_EQ(0, last.x);
    EXPECT_EQ(0, last.y);
    // The size comes from the screenWidth and screenHeight properties, not from the 800x480
    // screen.
    EXPECT_EQ(640u, last.width);
    EXPECT_EQ(400u, last.height);
}

TEST_F(SlidePlayerTest, MetaObjectDefersToCObjectPastCThread)
{
    CSlidePlayer player;
    EXPECT_STREQ("CSlidePlayer", player.getMetaObject()->className());
    // CThread adds no meta-object code: the base record is CObject's.
    EXPECT_EQ(&CObject::s_MetaObject, player.getMetaObject()->superClass());
    // The lookup goes by class name: the object's own class and its base both give this object, an
    // unknown name gives null.
    EXPECT_EQ(&player, player.getObjectbyName("CSlidePlayer"));
    EXPECT_EQ(static_cast<CObject *>(&player), player.getObjectbyName("CObject"));
    EXPECT_EQ(nullptr, player.getObjectbyName("CNothing"));
}

} // namespace
