#ifndef VITRINE_WIDGETS_TESTS_WIDGETTEST_H
#define VITRINE_WIDGETS_TESTS_WIDGETTEST_H

// What the widget tests share: an off-screen screen made fresh for each
// test, colours, and a resource manager over a packet of solid pictures.

#include "platform/basalt/screen.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/resmanage.h"
#include "platform/vitrine/specialvalues.h"

#include "packer/format/packmethod.h"
#include "tests/platform/basalt/system/sdltestimages.h"
#include "tests/platform/vitrine/resources/testpacks.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vwtest {

using sdltest::Rgb;

const int kScreenWidth = 320;
const int kScreenHeight = 240;

inline ZT::CColor colour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
{
    ZT::CColor c;
    c.r = r;
    c.g = g;
    c.b = b;
    c.a = a;
    return c;
}

inline Rgb rgbOf(const ZT::CColor &c)
{
    return Rgb{c.r, c.g, c.b};
}

// PNG bytes of a width x height picture of one colour.
inline std::string solidPng(int width, int height, Rgb fill)
{
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (s == nullptr)
        return std::string();
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, fill.r, fill.g, fill.b));
    const std::vector<std::uint8_t> bytes = sdltest::encode(s, sdltest::Format::Png);
    SDL_FreeSurface(s);
    return std::string(bytes.begin(), bytes.end());
}

// Each test gets a new off-screen screen, black, 320 x 240.
class ScreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ZT::zt_releaseScreen();
        ASSERT_TRUE(ZT::zt_setScreenMode(ZT::ZT_SCREEN_OFFSCREEN));
        ASSERT_TRUE(ZT::zt_setScreenSize(kScreenWidth, kScreenHeight));
        screen = ZT::zt_getScreen();
        ASSERT_NE(nullptr, screen);
    }
    void TearDown() override { ZT::zt_releaseScreen(); }

    Rgb pixel(int x, int y) const { return sdltest::pixelAt(screen, x, y); }
    // How many pixels of the rectangle have exactly colour c.
    int countPixels(int x, int y, int width, int height, Rgb c) const
    {
        int n = 0;
        for (int j = y; j < y + height; ++j)
            for (int i = x; i < x + width; ++i)
                if (pixel(i, j) == c)
                    ++n;
        return n;
    }
    // How many pixels of the rectangle are not colour c.
    int countOther(int x, int y, int width, int height, Rgb c) const
    {
        return width * height - countPixels(x, y, width, height, c);
    }

    SDL_Surface *screen = nullptr;
};

// A resource manager over a packet of solid pictures, named as given.
struct SolidPicture {
    std::string name; // entry path below the tree, '/' between folders
    int width;
    int height;
    Rgb fill;
};

class Pictures
{
public:
    explicit Pictures(const std::vector<SolidPicture> &pictures) : m_dir("zt_vitrine_widgets")
    {
        std::vector<vrtest::PackFile> files;
        for (const SolidPicture &p : pictures)
            files.push_back(vrtest::PackFile{p.name, solidPng(p.width, p.height, p.fill)});
        m_resources.reset(new ZT::CResManage(vrtest::packTree(m_dir, files, ZT::Stored).c_str()));
    }

    // The registered image for an entry name ("tiles\\a.png"), made once.
    ZT::CHMIImage *image(const char *entry)
    {
        if (ZT::CHMIImage *found = m_resources->findImageRes(entry))
            return found;
        ZT::CHMIImage *made = new ZT::CHMIImage(entry, m_resources.get());
        m_resources->registerImageRes(entry, made);
        return made;
    }
    ZT::CResManage *resources() { return m_resources.get(); }

private:
    zttest::TempDir m_dir;
    std::unique_ptr<ZT::CResManage> m_resources;
};

} // namespace vwtest

#endif
