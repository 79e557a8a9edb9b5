/*
 * Gives each loader test a fresh temporary working directory and an offscreen screen, and leaves
 * that directory again afterwards. SetUp enters the directory before the test body runs, so files
 * and packs written below dir can be named by relative paths. The free functions build typed paths
 * and XML text, and read back what was drawn.
 */
#include "tests/src/navi/formloom/loaderfixture.h"

#include "platform/basalt/screen.h"
#include "platform/basalt/sdl.h"

#include <cstring>
#include <filesystem>

namespace fltest {

void LoaderTest::SetUp()
{
    cwd.enter(dir.path());
    ZT::zt_setScreenMode(ZT::ZT_SCREEN_OFFSCREEN);
}

void LoaderTest::TearDown()
{
    const std::string previous = cwd.previous();
    if (!cwd.leave())
        ADD_FAILURE() << "cannot go back to " << previous;
}

std::string LoaderTest::write(const std::string &relative, const std::string &text) const
{
    return dir.write(relative, text);
}

void LoaderTest::pack(const std::string &name, const std::vector<vrtest::PackFile> &files) const
{
    std::filesystem::create_directories(dir / "res");
    vrtest::layPack(dir / ("res/" + name), files);
}

std::string typedPath(const std::string &path)
{
    std::filesystem::path typed(path);
    // A build path without a drive (the cross build's, which wine reads as
    // a Unix path while it starts with '/') is given in full, with its drive.
    if (typed.has_root_directory() && !typed.has_root_name())
        typed = std::filesystem::absolute(typed);
    return typed.make_preferred().string();
}

std::string xml(const std::string &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hmi>\n" + body + "</hmi>\n";
}

unsigned screenPixel(int x, int y)
{
    SDL_Surface *screen = ZT::zt_getScreen();
    // No screen, or a point outside it, gives 0xFFFFFFFF, which no 0xRRGGBB colour can equal.
    if (screen == NULL || x < 0 || y < 0 || x >= screen->w || y >= screen->h)
        return 0xFFFFFFFFu;
    SDL_LockSurface(screen);
    const Uint8 *row = static_cast<const Uint8 *>(screen->pixels) + y * screen->pitch;
    // Zeroed because memcpy fills only BytesPerPixel of its four bytes, for example two at 16
    // bits.
    Uint32 value = 0;
    std::memcpy(&value, row + x * screen->format->BytesPerPixel, screen->format->BytesPerPixel);
    SDL_UnlockSurface(screen);
    Uint8 r, g, b;
    SDL_GetRGB(value, screen->format, &r, &g, &b);
    return (unsigned(r) << 16) | (unsigned(g) << 8) | b;
}

} // namespace fltest
