// The screens' file names and the pixel comparison of hmiview --compare.
#include "platform/basalt/sdl.h"
#include "tools/hmiview/screenset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how a screen's name becomes a file name, how a series of names is kept free of clashes,
// and how two pictures are compared pixel by pixel. The name tests walk tables of input and
// expected result; the one for clashes feeds its rows to a single object, so there the row order
// is part of the test. The picture tests build small 32-bit surfaces in memory, change single
// pixels through the raw bytes and check the returned count, the last one also the marks picture
// handed back.
struct NameRow {
    const char *text;
    const char *file;
};

TEST(ScreenFileName, KeepsOnlyWhatStaysAFileInItsFolder)
{
    // Replacement works byte by byte: the two accented letters are two UTF-8 bytes each, so
    // "__t__" has two underscores on either side.
    const NameRow rows[] = {
        {"main", "main"},
        {"Main_2.a-b", "Main_2.a-b"},
        {"../x", ".._x"},
        {"..\\..\\x", ".._.._x"},
        {"/etc/passwd", "_etc_passwd"},
        {"a b:c*d?", "a_b_c_d_"},
        {"\xc3\xa9t\xc3\xa9", "__t__"},
        {"", "_"},
        {"..", ".."},
        // Names Windows keeps for devices, whatever follows the first dot.
        {"CON", "_CON"},
        {"nul.page", "_nul.page"},
        {"com1", "_com1"},
        {"LPT9", "_LPT9"},
        {"com0", "com0"},
        {"console", "console"},
        {"auxiliary.x", "auxiliary.x"},
    };
    for (const NameRow &row : rows)
        EXPECT_EQ(row.file, ZT::screenFileName(row.text)) << row.text;
}

TEST(ScreenNames, NumbersAnyNameTakenBeforeIgnoringCase)
{
    // Each row depends on those above it. MAIN becomes MAIN-3 because main and main-2 are gone by
    // then, and main-2 finds its own name taken and gets a further number.
    const NameRow rows[] = {
        {"main", "main"},
        {"main", "main-2"},
        {"MAIN", "MAIN-3"},
        {"main-2", "main-2-2"},
        {"a/b", "a_b"},
        {"a?b", "a_b-2"},
        // Never the marks file of another screen, nor a screen whose marks
        // file another is.
        {"x.diff", "x.diff"},
        {"x", "x-2"},
        {"y", "y"},
        {"Y.DIFF", "Y.DIFF-2"},
    };
    ZT::CScreenNames names;
    for (const NameRow &row : rows)
        EXPECT_EQ(row.file, names.take(row.text)) << row.text;
}

ZT::SurfacePtr filled(int width, int height, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which setPixel and
    // pixel rely on when they index channels 0 to 3.
    ZT::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(surface.get(), NULL, SDL_MapRGBA(surface->format, r, g, b, a));
    return surface;
}

void setPixel(SDL_Surface *surface, int x, int y, const Uint8 (&rgba)[4])
{
    // Rows are pitch bytes apart, which may be more than width * 4. Nothing checks x and y, so
    // they must lie inside the surface.
    Uint8 *p = static_cast<Uint8 *>(surface->pixels) + y * surface->pitch + x * 4;
    for (int i = 0; i < 4; ++i)
        p[i] = rgba[i];
}

const Uint8 *pixel(SDL_Surface *surface, int x, int y)
{
    // The pointer leads into the surface's own memory and must not outlive it.
    return static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch + x * 4;
}

struct DifferenceRow {
    const char *name;
    Uint8 changed[4]; // pixel 1,1 of the drawn picture; the rest 100,100,100,255
    int tolerance;
    long long expected;
};

TEST(CountDifferences, APixelDiffersWhenAChannelDiffersByMoreThanTheTolerance)
{
    // The comparison is strictly greater: alpha going from 255 to 250 is a distance of 5, counted
    // at tolerance 4 but not at 5. In the "all far" rows only alpha, 255 against 0, exceeds 254.
    const DifferenceRow rows[] = {
        {"equal", {100, 100, 100, 255}, 0, 0},
        {"red one up", {101, 100, 100, 255}, 0, 1},
        {"red one up, tolerance 1", {101, 100, 100, 255}, 1, 0},
        {"green one down, tolerance 1", {100, 99, 100, 255}, 1, 0},
        {"blue two up, tolerance 1", {100, 100, 102, 255}, 1, 1},
        {"alpha five down, tolerance 4", {100, 100, 100, 250}, 4, 1},
        {"alpha five down, tolerance 5", {100, 100, 100, 250}, 5, 0},
        {"all far, tolerance 254", {0, 255, 0, 0}, 254, 1},
        {"all far, tolerance 255", {0, 255, 0, 0}, 255, 0},
    };
    for (const DifferenceRow &row : rows) {
        SCOPED_TRACE(row.name);
        ZT::SurfacePtr golden = filled(4, 3, 100, 100, 100, 255);
        ZT::SurfacePtr drawn = filled(4, 3, 100, 100, 100, 255);
        setPixel(drawn.get(), 1, 1, row.changed);
        EXPECT_EQ(row.expected, ZT::countDifferences(drawn.get(), golden.get(), row.tolerance, NULL));
    }
}

TEST(CountDifferences, PixelsOnlyOnePictureHasDiffer)
{
    ZT::SurfacePtr golden = filled(4, 3, 10, 20, 30, 255);
    ZT::SurfacePtr wider = filled(5, 3, 10, 20, 30, 255);
    ZT::SurfacePtr taller = filled(4, 5, 10, 20, 30, 255);
    // One extra column of height 3 gives 3, whichever picture is the larger; two extra rows of
    // width 4 give 8.
    EXPECT_EQ(3, ZT::countDifferences(wider.get(), golden.get(), 0, NULL));
    EXPECT_EQ(3, ZT::countDifferences(golden.get(), wider.get(), 0, NULL));
    EXPECT_EQ(8, ZT::countDifferences(taller.get(), golden.get(), 0, NULL));
    // 5 x 5 against 4 x 3: everything outside the common 4 x 3.
    ZT::SurfacePtr both = filled(5, 5, 10, 20, 30, 255);
    EXPECT_EQ(25 - 12, ZT::countDifferences(both.get(), golden.get(), 0, NULL));
}

TEST(CountDifferences, MarksTheDifferencesInMagentaOverTheDimmedPicture)
{
    ZT::SurfacePtr golden = filled(3, 2, 200, 200, 200, 255);
    ZT::SurfacePtr drawn = filled(3, 2, 200, 200, 200, 255);
    // Only red differs, yet the whole pixel must come out magenta in the marks.
    const Uint8 changed[4] = {0, 200, 200, 255};
    setPixel(drawn.get(), 2, 0, changed);
    ZT::SurfacePtr marks;
    // ASSERT rather than EXPECT, as the loop below reads through marks and would crash without a
    // picture of the right size.
    ASSERT_EQ(1, ZT::countDifferences(drawn.get(), golden.get(), 0, &marks));
    ASSERT_TRUE(marks != NULL);
    ASSERT_EQ(3, marks->w);
    ASSERT_EQ(2, marks->h);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const Uint8 *p = pixel(marks.get(), x, y);
            if (x == 2 && y == 0) {
                EXPECT_EQ((std::vector<int>{255, 0, 255, 255}), (std::vector<int>{p[0], p[1], p[2], p[3]}));
            } else {
                // Grey, darker than the picture, opaque.
                EXPECT_EQ(p[0], p[1]);
                EXPECT_EQ(p[1], p[2]);
                EXPECT_LT(p[0], 200);
                EXPECT_EQ(255, p[3]);
            }
        }
    }
}

} // namespace
