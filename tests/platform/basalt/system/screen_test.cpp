/*
 * Checks the screen functions through SDL surfaces: which kind of screen gets made, its size,
 * where a blit lands and what an update records. The state under test is global to the process, so
 * the fixture releases the screen around each test and puts mode and size back to known values. A
 * test picks mode, size and environment first, because the first zt_getScreen() makes the screen
 * and fixes them. Images go from a generated pattern through PNG bytes and CImage to the screen,
 * and are then compared pixel by pixel.
 */
#include "platform/basalt/image.h"
#include "platform/basalt/screen.h"

#include "tests/platform/basalt/system/sdltestimages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

ZT_USE_NAMESPACE
using sdltest::Rgb;

namespace {

const Rgb black{0, 0, 0};

#if defined(_WIN32)
// _putenv_s sets the system's copy too, which SDL reads there; an empty
// value removes the variable.
int setenv(const char *name, const char *value, int)
{
    // The overwrite argument is ignored because _putenv_s replaces an existing value anyway; the
    // callers here pass 1.
    return _putenv_s(name, value);
}
int unsetenv(const char *name)
{
    return _putenv_s(name, "");
}
#endif

// Sets environment variables for one scope and puts back what was there.
class ScopedEnvironment
{
public:
    ~ScopedEnvironment()
    {
        // Newest first, so that a name set twice ends at its oldest value: after A=1, set(A,2),
        // set(A,3), the saved values 1 and 2 are put back as 2, then 1.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }
    // value null: unset
    void set(const char *name, const char *value)
    {
        const char *old = std::getenv(name);
        // The old value is copied before the variable changes, since the pointer from getenv may
        // not survive setenv. The flag tells a variable that was unset from one that was empty.
        m_saved.push_back(Saved{name, old != nullptr, old != nullptr ? old : ""});
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    struct Saved
    {
        std::string name;
        bool had;
        std::string value;
    };
    std::vector<Saved> m_saved;
};

// Every test starts from no screen and forces the off-screen path, also when
// the binary is run by hand on a desktop.
class ScreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Release comes first: mode and size are refused while a screen exists. The size outlives
        // a release, so it is set again here or one test's 40x30 would reach the next.
        zt_releaseScreen();
        ASSERT_TRUE(zt_setScreenMode(ZT_SCREEN_OFFSCREEN));
        ASSERT_TRUE(zt_setScreenSize(ZT_DEFAULT_SCREEN_WIDTH, ZT_DEFAULT_SCREEN_HEIGHT));
    }
    void TearDown() override
    {
        zt_releaseScreen();
        // A test may have left the mode at window or auto; this is accepted only because the
        // screen is already gone.
        zt_setScreenMode(ZT_SCREEN_OFFSCREEN);
    }
};

// The encoded bytes are a separate buffer, so the surface can be freed before they are returned.
std::vector<std::uint8_t> patternPng(int width, int height)
{
    SDL_Surface *pattern = sdltest::makePattern(width, height);
    std::vector<std::uint8_t> bytes = sdltest::encode(pattern, sdltest::Format::Png);
    SDL_FreeSurface(pattern);
    return bytes;
}

TEST_F(ScreenTest, DefaultScreenIsOffscreen800By480AndBlack)
{
    SDL_Surface *s = zt_getScreen();
    ASSERT_NE(nullptr, s);
    EXPECT_FALSE(zt_isScreenWindow());
    EXPECT_EQ(800, s->w);
    EXPECT_EQ(480, s->h);
    // A second call must hand back the same surface, not make another screen.
    EXPECT_EQ(s, zt_getScreen());
    EXPECT_EQ(black, sdltest::pixelAt(s, 0, 0));
    EXPECT_EQ(black, sdltest::pixelAt(s, 799, 479));
}

TEST_F(ScreenTest, SizeIsSetBeforeTheScreenIsMade)
{
    EXPECT_FALSE(zt_setScreenSize(0, 100));
    EXPECT_FALSE(zt_setScreenSize(100, 0));
    ASSERT_TRUE(zt_setScreenSize(320, 240));
    SDL_Surface *s = zt_getScreen();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(320, s->w);
    EXPECT_EQ(240, s->h);

    // A valid size is refused too once the screen exists, and the existing screen keeps its width.
    EXPECT_FALSE(zt_setScreenSize(640, 480));
    EXPECT_EQ(320, zt_getScreen()->w);

    // The size stays for the next screen until it is set again.
    zt_releaseScreen();
    EXPECT_EQ(320, zt_getScreen()->w);
}

TEST_F(ScreenTest, ModeAndSizeAreSetBeforeTheScreenIsMade)
{
    // The value 7 is refused with no screen made yet, so the value itself is the reason; the
    // window mode below is refused because a screen exists.
    EXPECT_FALSE(zt_setScreenMode(static_cast<ZtScreenMode>(7)));
    ASSERT_NE(nullptr, zt_getScreen());
    EXPECT_FALSE(zt_setScreenMode(ZT_SCREEN_WINDOW));
    EXPECT_FALSE(zt_isScreenWindow());
}

TEST_F(ScreenTest, NoDisplayMeansOffscreen)
{
    // In the first two rows the driver name must rule out a window although both displays are set,
    // and capitals must not matter. In the last two, empty display variables must count like unset
    // ones.
    const struct
    {
        const char *driver;  // null: unset
        const char *display;
        const char *wayland;
    } rows[] = {
        {"offscreen", ":0", "wayland-0"},
        {"DUMMY", ":0", "wayland-0"},
        {nullptr, nullptr, nullptr},
        {nullptr, "", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << (row.driver ? row.driver : "(unset)") << " "
                                        << (row.display ? row.display : "(unset)"));
        // Made anew for each row, so its destructor restores the variables before the next row
        // sets its own.
        ScopedEnvironment environment;
        environment.set("SDL_VIDEODRIVER", row.driver);
        environment.set("DISPLAY", row.display);
        environment.set("WAYLAND_DISPLAY", row.wayland);
        // The screen of the row before must go first, or setting the mode would fail. The
        // environment is already in place when zt_getScreen() below chooses.
        zt_releaseScreen();
        ASSERT_TRUE(zt_setScreenMode(ZT_SCREEN_AUTO));
        SDL_Surface *s = zt_getScreen();
        ASSERT_NE(nullptr, s);
        EXPECT_FALSE(zt_isScreenWindow());
        EXPECT_EQ(800, s->w);
    }
}

// The window path, run headless on SDL's dummy video driver, whose windows
// have surfaces but show nothing.
TEST_F(ScreenTest, WindowScreenDrawsAndUpdates)
{
    ScopedEnvironment environment;
    environment.set("SDL_VIDEODRIVER", "dummy");
    // Asking for a window outright overrides the driver name: the dummy driver leads to an
    // off-screen surface only in auto mode.
    ASSERT_TRUE(zt_setScreenMode(ZT_SCREEN_WINDOW));
    ASSERT_TRUE(zt_setScreenSize(64, 48));
    SDL_Surface *screen = zt_getScreen();
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(zt_isScreenWindow());
    EXPECT_EQ(64, screen->w);
    EXPECT_EQ(48, screen->h);

    const std::vector<std::uint8_t> png = patternPng(7, 5);
    CImage image(png.data(), static_cast<zt_uint32>(png.size()));
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(zt_blitSurface(screen, image.getSurface(), 3, 2, 0, 0, 7, 5));
    // All three updates must count, also the one that starts off the top left with the largest
    // size and the one wholly outside the 64x48 screen.
    zt_updateScreen(0, 0, 64, 48);
    zt_updateScreen(-10, -10, 0xFFFFFFFFu, 0xFFFFFFFFu);
    zt_updateScreen(100, 100, 5, 5);
    EXPECT_EQ(3u, zt_getLastScreenUpdate().count);
    // Drawn at (3, 2), the 7x5 image has its first pixel there and its last, (6, 4), at (3 + 6, 2
    // + 4) = (9, 6).
    EXPECT_EQ(sdltest::patternColour(0, 0), sdltest::pixelAt(screen, 3, 2));
    EXPECT_EQ(sdltest::patternColour(6, 4), sdltest::pixelAt(screen, 9, 6));

    zt_releaseScreen();
    EXPECT_FALSE(zt_isScreenWindow());
}

TEST_F(ScreenTest, DecodedPngDrawnAtTheOriginReadsBack)
{
    const std::vector<std::uint8_t> png = patternPng(7, 5);
    CImage image(png.data(), static_cast<zt_uint32>(png.size()));
    ASSERT_FALSE(image.isNull());
    SDL_Surface *screen = zt_getScreen();
    ASSERT_NE(nullptr, screen);

    // The call the startup flash makes.
    ASSERT_TRUE(zt_blitSurface(screen, image.getSurface(), 0, 0, 0, 0,
                               static_cast<zt_uint16>(image.width()), static_cast<zt_uint16>(image.height())));
    zt_updateScreen(0, 0, 800, 480);

    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(sdltest::patternColour(x, y), sdltest::pixelAt(screen, x, y)) << x << "," << y;
    // The first pixels right of and below the 7x5 image stay black. The pattern's red is at least
    // 40, so no image pixel could pass for black.
    EXPECT_EQ(black, sdltest::pixelAt(screen, 7, 0));
    EXPECT_EQ(black, sdltest::pixelAt(screen, 0, 5));
}

// One blit and the result expected of it. Both ends of the drawn part are inclusive, and dx, dy
// are destination minus source: 10 - 2 = 8 and 20 - 1 = 19 in the first row.
struct BlitRow
{
    zt_int16 dstX, dstY, srcX, srcY;
    zt_uint16 width, height;
    // The drawn part: screen (x0..x1, y0..y1) shows image pixel (x - dx, y - dy).
    int x0, y0, x1, y1, dx, dy;
};

TEST_F(ScreenTest, PositionsAreDestinationThenSourceAndClip)
{
    const std::vector<std::uint8_t> png = patternPng(7, 5);
    CImage image(png.data(), static_cast<zt_uint32>(png.size()));
    ASSERT_FALSE(image.isNull());
    // Small enough to check every pixel for each row, and kept across the releases in the loop.
    ASSERT_TRUE(zt_setScreenSize(40, 30));

    // Clipping at the top left moves the source along: with the destination at (-2, -1), screen
    // pixel (0, 0) shows image pixel (2, 1). At the bottom right, columns 37 to 43 are cut at 39,
    // the last of 40.
    const BlitRow rows[] = {
        // dstX dstY srcX srcY  w   h     x0  y0  x1  y1   dx  dy
        {10,  20,  2,   1,   3,  2,    10, 20, 12, 21,  8,  19},   // a part of the image
        {0,   0,   0,   0,   99, 99,   0,  0,  6,  4,   0,  0},    // larger than the image
        {-2,  -1,  0,   0,   7,  5,    0,  0,  4,  3,   -2, -1},   // off the top left
        {37,  28,  0,   0,   7,  5,    37, 28, 39, 29,  37, 28},   // off the bottom right
        {5,   5,   6,   4,   4,  4,    5,  5,  5,  5,   -1, 1},    // the source's last pixel
    };
    for (const BlitRow &row : rows) {
        SCOPED_TRACE(testing::Message() << "dst " << row.dstX << "," << row.dstY << " src " << row.srcX
                                        << "," << row.srcY << " size " << row.width << "x" << row.height);
        // A new screen starts black, so nothing drawn by the row before can hide a missing or
        // misplaced pixel.
        zt_releaseScreen();
        SDL_Surface *screen = zt_getScreen();
        ASSERT_NE(nullptr, screen);
        ASSERT_TRUE(zt_blitSurface(screen, image.getSurface(), row.dstX, row.dstY, row.srcX, row.srcY,
                                   row.width, row.height));
        for (int y = 0; y < screen->h; ++y) {
            for (int x = 0; x < screen->w; ++x) {
                const bool inside = x >= row.x0 && x <= row.x1 && y >= row.y0 && y <= row.y1;
                const Rgb want = inside ? sdltest::patternColour(x - row.dx, y - row.dy) : black;
                // ASSERT rather than EXPECT ends the test at the first wrong pixel instead of
                // reporting up to 1200 of them.
                ASSERT_EQ(want, sdltest::pixelAt(screen, x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(ScreenTest, BlitRefusesNullSurfaces)
{
    SDL_Surface *screen = zt_getScreen();
    SDL_Surface *pattern = sdltest::makePattern(2, 2);
    EXPECT_FALSE(zt_blitSurface(nullptr, pattern, 0, 0, 0, 0, 2, 2));
    EXPECT_FALSE(zt_blitSurface(screen, nullptr, 0, 0, 0, 0, 2, 2));
    // An empty rectangle is no error but draws nothing: the pattern's first pixel is (40, 200, 0),
    // so black shows that it was not copied.
    EXPECT_TRUE(zt_blitSurface(screen, pattern, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(black, sdltest::pixelAt(screen, 0, 0));
    SDL_FreeSurface(pattern);
}

TEST_F(ScreenTest, UpdatesAreRecordedAsAskedForAndCounted)
{
    ASSERT_NE(nullptr, zt_getScreen());
    EXPECT_EQ(0u, zt_getLastScreenUpdate().count);
    zt_updateScreen(0, 0, 800, 480);
    // Rectangles beyond the screen are clipped when shown, never refused.
    zt_updateScreen(-5, 7, 0xFFFFFFFFu, 3);
    // The record holds the request before clipping, so the negative x and the largest width come
    // back unchanged.
    const ZtScreenUpdate last = zt_getLastScreenUpdate();
    EXPECT_EQ(-5, last.x);
    EXPECT_EQ(7, last.y);
    EXPECT_EQ(0xFFFFFFFFu, last.width);
    EXPECT_EQ(3u, last.height);
    EXPECT_EQ(2u, last.count);
    // Releasing the screen also sets the count back to zero.
    zt_releaseScreen();
    EXPECT_EQ(0u, zt_getLastScreenUpdate().count);
}

} // namespace
