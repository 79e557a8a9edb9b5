// Loads hmi\main.xml off screen, as the application would show it, and
// checks what the framework made of it: the application's own class made
// by name with its properties, an image out of the packed images, the
// drawn screen, and a click travelling along the description's connection.
// Exit status 0 when every check holds.

#include "gauge.h"

#include "platform/basalt/screen.h"
#include "platform/basalt/sdl.h"
#include "platform/vitrine/eventdispatcher.h"
#include "platform/vitrine/hmiimage.h"
#include "src/navi/formloom/hmi.h"

#include <cstdio>
#include <cstring>

namespace {

int failures = 0;
int passed = 0;

void check(bool holds, const char *what)
{
    if (holds) {
        ++passed;
    } else {
        ++failures;
        std::printf("zt_consumer: FAILED: %s\n", what);
    }
}

// The screen's colour at (x, y) as 0xRRGGBB.
unsigned pixel(int x, int y)
{
    SDL_Surface *screen = zt_getScreen();
    if (screen == NULL || x < 0 || y < 0 || x >= screen->w || y >= screen->h)
        return 0xFFFFFFFFu;
    SDL_LockSurface(screen);
    const Uint8 *row = static_cast<const Uint8 *>(screen->pixels) + y * screen->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * screen->format->BytesPerPixel, screen->format->BytesPerPixel);
    SDL_UnlockSurface(screen);
    Uint8 r, g, b;
    SDL_GetRGB(value, screen->format, &r, &g, &b);
    return (unsigned(r) << 16) | (unsigned(g) << 8) | b;
}

// How many pixels of the rectangle are exactly the colour: a text drawn in
// it leaves some, a font that cannot be opened none.
int pixelsOf(unsigned colour, int x, int y, int width, int height)
{
    int found = 0;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            found += pixel(column, row) == colour ? 1 : 0;
    return found;
}

} // namespace

int main()
{
    zt_setScreenMode(ZT_SCREEN_OFFSCREEN);
    check(CGauge::registerProducer(), "CGauge's producer is registered");

    {
        CHMI hmi("hmi\\main.xml");
        check(hmi.load(), "the description loads in full");

        CWidget *widget = hmi.getHMIObject("gauge");
        check(widget != NULL && widget->inherits("CGauge"), "\"gauge\" is a CGauge");
        CGauge *gauge = widget != NULL && widget->inherits("CGauge") ? static_cast<CGauge *>(widget) : NULL;
        check(gauge != NULL && gauge->level() == 3, "the gauge's level is set by name to 3");
        check(gauge != NULL && gauge->property("level").toInt() == 3, "the level reads back by name");
        check(gauge != NULL && gauge->barColor()->g == 0xc0, "the bar colour comes through the resource manager");

        CWidget *logo = hmi.getHMIObject("logo");
        CHMIImage *image = logo != NULL ? logo->image() : NULL;
        check(image != NULL && image->width() == 8 && image->height() == 8, "the logo is the packed 8 x 8 image");

        check(hmi.show(), "the active form is shown");
        check(pixel(700, 400) == 0x101820u, "the form's background is on the screen");
        check(pixel(22, 22) == 0xff8000u, "the logo's top left pixel is orange");
        check(pixel(27, 27) == 0x0040ffu, "the logo's bottom right pixel is blue");
        check(pixel(30, 30) == 0x101820u, "the logo is drawn at its own size");
        check(pixel(125, 220) == 0x20c040u, "three steps of the bar are drawn");
        check(pixel(135, 220) == 0x202020u, "the fourth step is not");
        check(pixelsOf(0xffffffu, 400, 200, 80, 40) > 20, "the button's title is drawn (a font was found)");

        // The button's clicked() reaches the gauge's raise() through the
        // description's connection, and the gauge draws itself again.
        CWidget *hit = CEventDispatcher::click(NULL, 440, 220);
        check(hit != NULL && hit == hmi.getHMIObject("more"), "the click hits the button");
        check(gauge != NULL && gauge->level() == 4, "the click raised the gauge");
        check(pixel(135, 220) == 0x20c040u, "the fourth step is drawn");
        check(pixel(145, 220) == 0x202020u, "the fifth is not");
    }
    zt_releaseScreen();

    std::printf("zt_consumer: %d passed, %d failed\n", passed, failures);
    return failures == 0 ? 0 : 1;
}
