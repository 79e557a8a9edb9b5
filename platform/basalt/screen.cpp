#include "platform/basalt/screen.h"

#include "platform/basalt/sdl.h"

#include <cstdlib>
#include <mutex>
#include <thread>

ZT_BEGIN_NAMESPACE

namespace {

// A window is kept only together with its surface, so a surface without a window means off screen,
// and neither means not made yet. The mutex guards these fields, not the pixels of a surface
// already handed out.
struct Screen
{
    std::mutex lock;
    zt_uint16 width = ZT_DEFAULT_SCREEN_WIDTH;
    zt_uint16 height = ZT_DEFAULT_SCREEN_HEIGHT;
    ZtScreenMode mode = ZT_SCREEN_AUTO;
    SDL_Surface *surface = NULL;  // the window's surface, or our own off screen
    SDL_Window *window = NULL;
    bool videoStarted = false;
    std::thread::id windowThread;
    ZtScreenUpdate lastUpdate = {0, 0, 0, 0, 0};

    ~Screen();
};

Screen &screen()
{
    static Screen instance;
    return instance;
}

#if !defined(_WIN32) && !defined(__APPLE__) && !defined(__ANDROID__)
bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value != NULL && value[0] != '\0';
}
#endif

bool isHeadlessDriver(const char *driver)
{
    // SDL reports NULL when no video driver is running, which counts as headless too.
    return driver == NULL || SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

// Decided before SDL is asked, so a machine without a display never waits
// on a video driver.
bool mayHaveDisplay()
{
    const char *driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != NULL && driver[0] != '\0')
        return !isHeadlessDriver(driver);
#if defined(_WIN32) || defined(__APPLE__) || defined(__ANDROID__)
    return true;
#else
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
#endif
}

// When nothing else of SDL is in use, SDL_Quit also lets go of what video
// brought up behind it (its D-Bus connection among others).
void stopVideo()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Checks every subsystem, so audio or anything else the program started keeps SDL running.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

bool openWindow(Screen &s, bool anyDriver)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    s.videoStarted = true;
    // Without a real display SDL may settle on a driver that shows nothing;
    // our own surface serves better then.
    if (!anyDriver && isHeadlessDriver(SDL_GetCurrentVideoDriver())) {
        stopVideo();
        // Cleared along with the stop, or closeScreen would later stop video a second time.
        s.videoStarted = false;
        return false;
    }
    s.window = SDL_CreateWindow("ZT", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                s.width, s.height, SDL_WINDOW_SHOWN);
    if (s.window != NULL)
        s.surface = SDL_GetWindowSurface(s.window);
    if (s.surface != NULL) {
        s.windowThread = std::this_thread::get_id();
        return true;
    }
    // The window may exist without a surface; it has to go before the video subsystem does.
    if (s.window != NULL)
        SDL_DestroyWindow(s.window);
    s.window = NULL;
    stopVideo();
    s.videoStarted = false;
    return false;
}

bool openOffscreen(Screen &s)
{
    // SDL clears a new surface's pixels, which is black in this format:
    // no second pass over the screen before the first frame.
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_RGB888);
    return s.surface != NULL;
}

void closeScreen(Screen &s)
{
    // The window owns its surface, so freeing that as well would free it twice. Without a window
    // the surface is ours, and SDL_FreeSurface accepts NULL if none was made.
    if (s.window != NULL)
        SDL_DestroyWindow(s.window);  // also frees the window's surface
    else
        SDL_FreeSurface(s.surface);
    if (s.videoStarted)
        stopVideo();
    s.window = NULL;
    s.surface = NULL;
    s.videoStarted = false;
    s.lastUpdate = ZtScreenUpdate{0, 0, 0, 0, 0};
}

Screen::~Screen()
{
    closeScreen(*this);
}

} // namespace

bool zt_setScreenMode(ZtScreenMode mode)
{
    Screen &s = screen();
    std::lock_guard<std::mutex> guard(s.lock);
    // The comparison with each mode also refuses numbers cast to the enum that name none of them.
    if (s.surface != NULL || (mode != ZT_SCREEN_AUTO && mode != ZT_SCREEN_OFFSCREEN && mode != ZT_SCREEN_WINDOW))
        return false;
    s.mode = mode;
    return true;
}

bool zt_setScreenSize(zt_uint16 width, zt_uint16 height)
{
    Screen &s = screen();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.surface != NULL || width == 0 || height == 0)
        return false;
    s.width = width;
    s.height = height;
    return true;
}

SDL_Surface *zt_getScreen()
{
    Screen &s = screen();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.surface == NULL) {
        bool windowed = false;
        if (s.mode == ZT_SCREEN_WINDOW)
            windowed = openWindow(s, true);
        else if (s.mode == ZT_SCREEN_AUTO)
            windowed = mayHaveDisplay() && openWindow(s, false);
        // Reached for the off-screen mode, for a missing display and for a window that could not
        // be opened. If this fails too, surface stays NULL and the next call tries again.
        if (!windowed)
            openOffscreen(s);
    }
    return s.surface;
}

bool zt_isScreenWindow()
{
    Screen &s = screen();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.window != NULL;
}

void zt_releaseScreen()
{
    Screen &s = screen();
    std::lock_guard<std::mutex> guard(s.lock);
    closeScreen(s);
}

bool zt_blitSurface(SDL_Surface *destination, SDL_Surface *source,
                    zt_int16 dstX, zt_int16 dstY, zt_int16 srcX, zt_int16 srcY,
                    zt_uint16 width, zt_uint16 height)
{
    if (destination == NULL || source == NULL)
        return false;
    // SDL clips a negative source position by moving the destination equally: srcX -5 skips five
    // columns and draws from dstX + 5. The clipped result is written to the local rectangle, not
    // to the caller's values.
    SDL_Rect from = {srcX, srcY, width, height};
    SDL_Rect to = {dstX, dstY, width, height};
    return SDL_BlitSurface(source, &from, destination, &to) == 0;
}

void zt_updateScreen(zt_int32 x, zt_int32 y, zt_uint32 width, zt_uint32 height)
{
    Screen &s = screen();
    std::lock_guard<std::mutex> guard(s.lock);
    // Recorded before any clipping or window test, so the request is kept exactly as made.
    s.lastUpdate.x = x;
    s.lastUpdate.y = y;
    s.lastUpdate.width = width;
    s.lastUpdate.height = height;
    ++s.lastUpdate.count;
    if (s.window == NULL)
        return;

    // Clip in 64 bits: the width and height may be anything a caller stored.
    const long long left = x < 0 ? 0 : x;
    const long long top = y < 0 ? 0 : y;
    // Adds the unclipped x, so a part left of the screen shortens the area: x -10 and width 50
    // give left 0 and right 40. On an 800 wide screen, x 790 with a width of 4294967295 ends at
    // 800, leaving 10 columns.
    long long right = static_cast<long long>(x) + width;
    long long bottom = static_cast<long long>(y) + height;
    if (right > s.surface->w)
        right = s.surface->w;
    if (bottom > s.surface->h)
        bottom = s.surface->h;
    // A rectangle that is empty or wholly outside the screen leaves nothing to push, but events
    // are still pumped below.
    if (right > left && bottom > top) {
        SDL_Rect area = {static_cast<int>(left), static_cast<int>(top),
                         static_cast<int>(right - left), static_cast<int>(bottom - top)};
        SDL_UpdateWindowSurfaceRects(s.window, &area, 1);
    }
    // Events are only to be pumped on the thread that made the window.
    if (std::this_thread::get_id() == s.windowThread)
        SDL_PumpEvents();
}

ZtScreenUpdate zt_getLastScreenUpdate()
{
    Screen &s = screen();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.lastUpdate;
}

ZT_END_NAMESPACE
