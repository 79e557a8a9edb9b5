/*
 * Checks CHMIImage against small packets written to temporary folders: when it decodes, which
 * entry a key leads to, and which pixels a draw changes. makePacket packs one fixed tree with a
 * chosen method, a CResManage opens the resulting path, and the images read their entries through
 * that manager, which has to outlive them. Pixels are compared with sdltest::patternColour, the
 * colours patternPng put into the picture. Where printed output matters, the same packet is given
 * to vitrine_child, whose whole output can be read.
 */
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/resmanage.h"

#include "packer/format/packmethod.h"
#include "tests/platform/basalt/system/sdltestimages.h"
#include "tests/platform/vitrine/child/vitrinechild.h"
#include "tests/platform/vitrine/resources/testpacks.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>

ZT_USE_NAMESPACE
using sdltest::Rgb;

namespace {

// Width and height differ, so swapping the two would fail the size and pixel checks.
const int kImageWidth = 6;
const int kImageHeight = 4;

// A packet of two pictures, one named and one numbered, and a text entry
// that no decoder takes.
std::string makePacket(const zttest::TempDir &dir, std::uint8_t method)
{
    // Both picture entries hold the same bytes, so one set of expected pixels serves a key that is
    // a name and a key that is a number.
    const std::string png = vrtest::patternPng(kImageWidth, kImageHeight);
    // The paths are written with slashes, but the packet's entry names carry backslashes; the keys
    // in the tests below are spelled accordingly.
    return vrtest::packTree(dir,
                            {{"icons/home.png", png}, {"pics/7.png", png}, {"notes/readme.txt", "not a picture"}},
                            method);
}

struct DecodeRow
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char *what;
    std::uint8_t method;
    const char *key;
};

class HmiImageDecodeTest : public testing::TestWithParam<DecodeRow>
{
};

TEST_P(HmiImageDecodeTest, DecodesOnFirstUseAndOnlyOnce)
{
    const DecodeRow &row = GetParam();
    zttest::TempDir dir("zt_vitrine_image");
    const std::string packet = makePacket(dir, row.method);
    {
        // The block ends the manager, and with it the registered image, before the child opens the
        // same packet.
        CResManage resources(packet.c_str());
        ASSERT_TRUE(resources.isOpen());
        // Made with new because a successful registration hands the image to the manager; deleting
        // it here as well would free it twice.
        auto *image = new CHMIImage(row.key, &resources);
        ASSERT_TRUE(resources.registerImageRes(row.key, image));
        // Neither construction nor registration decodes. The first width() does, taking the count
        // from 0 to 1, and it must still be 1 after the load, the surface calls and both draws
        // below.
        EXPECT_EQ(0, image->decodeCount());
        EXPECT_STREQ(row.key, image->key().getString());

        EXPECT_EQ(kImageWidth, image->width());
        EXPECT_EQ(1, image->decodeCount());
        EXPECT_EQ(kImageHeight, image->height());
        EXPECT_FALSE(image->isNull());
        EXPECT_TRUE(image->load());
        SDL_Surface *surface = image->surface();
        ASSERT_NE(nullptr, surface);
        EXPECT_EQ(surface, image->surface());
        for (int y = 0; y < kImageHeight; ++y)
            for (int x = 0; x < kImageWidth; ++x)
                EXPECT_EQ(sdltest::patternColour(x, y), sdltest::pixelAt(surface, x, y)) << x << "," << y;
        SDL_Surface *target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(nullptr, target);
        EXPECT_TRUE(image->draw(target, 1, 1, 8, 8));
        EXPECT_TRUE(image->draw(target, 0, 0, 8, 8));
        SDL_FreeSurface(target);
        EXPECT_EQ(1, image->decodeCount());
    }
    // The decoded bytes went back to the reader: the manager's end finds
    // nothing outstanding, and nothing is printed.
    const zttest::ProgramResult run = vrtest::runVitrineChild({"images", packet, row.key});
    // The child's images mode makes no checks of its own, so status 0 says only that it ran to its
    // end; the two empty texts carry the result.
    EXPECT_EQ(0, run.status) << run.out;
    EXPECT_EQ("", run.out);
    EXPECT_EQ("", run.err);
}

// The name rows take the picture through four packing methods; the number rows show that "7" and
// "007" both reach pics\7.png.
INSTANTIATE_TEST_SUITE_P(Rows, HmiImageDecodeTest,
                         testing::Values(DecodeRow{"NameStored", Stored, "icons\\home.png"},
                                         DecodeRow{"NameRle8", Rle8, "icons\\home.png"},
                                         DecodeRow{"NameRle16", Rle16, "icons\\home.png"},
                                         DecodeRow{"NameLzss", Lzss, "icons\\home.png"},
                                         DecodeRow{"NumberStored", Stored, "7"},
                                         DecodeRow{"NumberLzss", Lzss, "7"},
                                         DecodeRow{"NumberWithZeros", Stored, "007"}),
                         [](const testing::TestParamInfo<DecodeRow> &param) { return std::string(param.param.what); });

TEST(HmiImage, EntryNameIsTheTextOrTheNumbersEntry)
{
    zttest::TempDir dir("zt_vitrine_image");
    CResManage resources(makePacket(dir, Stored).c_str());
    const struct
    {
        const char *key;
        const char *entry;
    } rows[] = {
        {"icons\\home.png", "icons\\home.png"},
        {"7", "pics\\7.png"},
        {"0007", "pics\\7.png"},
        {"8", ""},
        {"7.png", "7.png"},
        {" 7", " 7"},
        {"+7", "+7"},
        {"99999999999", ""},
        {"", ""},
    };
    // A key made only of digits is a number, and leading zeros do not count: "0007" gives
    // pics\7.png. "8" has no entry and 99999999999 does not fit 32 bits, so both give an empty
    // name. Other text, such as "+7" or " 7", comes back unchanged, whether or not the packet
    // holds it.
    for (const auto &row : rows) {
        const CHMIImage image(row.key, &resources);
        EXPECT_STREQ(row.entry, image.entryName().getString()) << row.key;
    }
}

TEST(HmiImage, AnEntryThePacketLacksGivesAnEmptyImageThatDrawsNothing)
{
    zttest::TempDir dir("zt_vitrine_image");
    const std::string packet = makePacket(dir, Stored);
    CResManage resources(packet.c_str());
    SDL_Surface *target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(nullptr, target);
    // A known fill, so that the loop at the end would show a single pixel changed by a draw that
    // returned false.
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 1, 2, 3));
    // Near misses of an entry that exists: letter case, slash direction, a leading backslash and
    // the folder all have to match.
    const char *keys[] = {"icons\\none.png", "ICONS\\home.png", "icons/home.png", "\\icons\\home.png",
                          "home.png",        "8",              "",               "99999999999"};
    for (const char *key : keys) {
        CHMIImage image(key, &resources);
        EXPECT_TRUE(image.isNull()) << key;
        EXPECT_FALSE(image.load()) << key;
        EXPECT_EQ(0, image.width()) << key;
        EXPECT_EQ(0, image.height()) << key;
        EXPECT_EQ(nullptr, image.surface()) << key;
        EXPECT_FALSE(image.draw(target, 0, 0, 8, 8)) << key;
        // The count stays 0 because no bytes were found to hand to a decoder.
        EXPECT_EQ(0, image.decodeCount()) << key;
    }
    // The reader's "no find" line does not reach the loader's output.
    std::vector<std::string> args = {"images", packet};
    args.insert(args.end(), std::begin(keys), std::end(keys));
    const zttest::ProgramResult run = vrtest::runVitrineChild(args);
    EXPECT_EQ(0, run.status) << run.out;
    EXPECT_EQ("", run.out);
    EXPECT_EQ("", run.err);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ((Rgb{1, 2, 3}), sdltest::pixelAt(target, x, y)) << x << "," << y;
    SDL_FreeSurface(target);
}

TEST(HmiImage, AnEntryThatIsNoPictureIsDecodedOnceAndStaysEmpty)
{
    zttest::TempDir dir("zt_vitrine_image");
    CResManage resources(makePacket(dir, Lzss).c_str());
    CHMIImage image("notes\\readme.txt", &resources);
    EXPECT_TRUE(image.isNull());
    // The entry is found and read, so the failed attempt counts as the one decode. The failure is
    // remembered: the later calls do not try again.
    EXPECT_EQ(1, image.decodeCount());
    EXPECT_FALSE(image.load());
    EXPECT_EQ(0, image.width());
    EXPECT_FALSE(image.draw(nullptr, 0, 0, 1, 1));
    EXPECT_EQ(1, image.decodeCount());
}

TEST(HmiImage, NoManagerGivesAnEmptyImage)
{
    CHMIImage image("7", nullptr);
    EXPECT_TRUE(image.isNull());
    // Finding the entry for a number needs a manager, so without one even a numeric key has no
    // entry name.
    EXPECT_TRUE(image.entryName().isEmpty());
    EXPECT_EQ(nullptr, image.resources());
    EXPECT_EQ(0, image.decodeCount());
}

// Where the picture's top left corner goes and the size of the box that clips it. The box may be
// larger than the picture, empty or negative; the picture is never scaled to it.
struct DrawRow
{
    zt_int32 x, y, clipWidth, clipHeight;
};

class HmiImageDrawTest : public testing::TestWithParam<DrawRow>
{
};

const int kTargetWidth = 10;
const int kTargetHeight = 8;
const Rgb kBackground{1, 2, 3};

// Every pixel of the target: the picture's inside the box clipped to the
// picture and the target, the background everywhere else.
TEST_P(HmiImageDrawTest, BlitsThePictureClippedToTheBoxAndTheTarget)
{
    const DrawRow row = GetParam();
    zttest::TempDir dir("zt_vitrine_draw");
    CResManage resources(makePacket(dir, Stored).c_str());
    CHMIImage image("icons\\home.png", &resources);
    SDL_Surface *target = SDL_CreateRGBSurfaceWithFormat(0, kTargetWidth, kTargetHeight, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(nullptr, target);
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, kBackground.r, kBackground.g, kBackground.b));

    const bool drawn = image.draw(target, row.x, row.y, row.clipWidth, row.clipHeight);

    // Exclusive edges, in 64 bits because INT32_MAX + 6 would overflow 32. For the row {2, 3, 100,
    // 100} they are 2 + 6 = 8 and 3 + 4 = 7, so the picture fills x 2 to 7 and y 3 to 6.
    const std::int64_t right = std::int64_t{row.x} + std::min(kImageWidth, row.clipWidth);
    const std::int64_t bottom = std::int64_t{row.y} + std::min(kImageHeight, row.clipHeight);
    bool anyInside = false;
    for (int y = 0; y < kTargetHeight; ++y) {
        for (int x = 0; x < kTargetWidth; ++x) {
            const bool inside = x >= row.x && x < right && y >= row.y && y < bottom;
            anyInside = anyInside || inside;
            // The subtraction runs only for pixels inside, so it stays within the picture even for
            // rows at INT32_MIN. At {-2, -1} target pixel 0,0 takes picture pixel 2,1.
            const Rgb want = inside ? sdltest::patternColour(static_cast<int>(x - row.x), static_cast<int>(y - row.y))
                                    : kBackground;
            EXPECT_EQ(want, sdltest::pixelAt(target, x, y)) << x << "," << y;
        }
    }
    // draw reports whether it changed at least one pixel's place, so a box wholly off the target
    // gives false although the picture is good.
    EXPECT_EQ(anyInside, drawn);
    SDL_FreeSurface(target);
}

// {-5, 0, 6, 4} leaves one column and {9, 7, 1, 1} one corner pixel, while x = 10, y = 8, x = -6
// and y = -4 just miss the target. -70000 and 40000 do not fit 16 bits, so a narrowed coordinate
// could land elsewhere.
INSTANTIATE_TEST_SUITE_P(Rows, HmiImageDrawTest,
                         testing::Values(DrawRow{0, 0, 6, 4}, DrawRow{2, 3, 100, 100}, DrawRow{6, 5, 100, 100},
                                         DrawRow{-2, -1, 100, 100}, DrawRow{-5, 0, 6, 4}, DrawRow{1, 1, 3, 2},
                                         DrawRow{0, 0, INT32_MAX, INT32_MAX}, DrawRow{9, 7, 1, 1},
                                         DrawRow{0, 0, 0, 4}, DrawRow{0, 0, 6, -1}, DrawRow{10, 0, 6, 4},
                                         DrawRow{0, 8, 6, 4}, DrawRow{-6, 0, 6, 4}, DrawRow{0, -4, 6, 4},
                                         DrawRow{INT32_MAX, INT32_MAX, 6, 4}, DrawRow{INT32_MIN, INT32_MIN, 6, 4},
                                         DrawRow{INT32_MIN, 0, INT32_MAX, 4}, DrawRow{-70000, 0, 6, 4},
                                         DrawRow{40000, 0, 6, 4}));

TEST(HmiImage, DrawsNothingOnNoTarget)
{
    zttest::TempDir dir("zt_vitrine_draw");
    CResManage resources(makePacket(dir, Stored).c_str());
    CHMIImage image("icons\\home.png", &resources);
    EXPECT_FALSE(image.draw(nullptr, 0, 0, 6, 4));
    // The missing target is what made the draw fail; the image itself still decodes.
    EXPECT_FALSE(image.isNull());
}

} // namespace
