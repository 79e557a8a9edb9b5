// zt_playground: the loader behind the playground page (web/page/).
//
// It runs off the browser's main thread (-sPROXY_TO_PTHREAD, with a pool of
// threads started with the page): the XML flash's pauses, loadEx's join of
// the flash thread and the event loop's waits block this thread, never the
// page, which waits on it only for the lock of its request queue, never
// across a load: neither can wait on the other in a circle. The screen is an SDL window, which on the web is the page's
// canvas: what the widgets draw is shown there, and the canvas's mouse and
// key events come back as SDL events to the widgets, as in hmiview.
//
// The page asks for loads through the two calls below, from its own
// thread, after writing the description's files into the file system; it
// hears of each load through Module.ztLoaded.

#include "platform/basalt/screen.h"
#include "platform/basalt/sdl.h"
#include "web/src/playgroundsession.h"

#include <emscripten.h>

#include <string>

namespace {

void tellPage(const std::string &json)
{
    // Waits for the page's thread, which never waits for this one.
    MAIN_THREAD_EM_ASM(
        {
            if (Module.ztLoaded)
                Module.ztLoaded(UTF8ToString($0));
        },
        json.c_str());
}

// Made before main, so the page's calls find it whenever they come.
ZT::CPlaygroundSession session(tellPage);

} // namespace

extern "C" {

// Loads the description whose configuration file is configuration,
// relative to directory, which it runs in; compact for the compact text.
EMSCRIPTEN_KEEPALIVE void zt_playground_open(const char *directory, const char *configuration, int compact)
{
    ZT::CPlaygroundSession::Request request;
    request.kind = ZT::CPlaygroundSession::Request::Open;
    request.directory = directory != NULL ? directory : "";
    request.configuration = configuration != NULL ? configuration : "";
    request.compact = compact != 0;
    session.post(request);
}

// Loads the open description again if a file it read has changed.
EMSCRIPTEN_KEEPALIVE void zt_playground_refresh()
{
    session.post(ZT::CPlaygroundSession::Request());
}

} // extern "C"

int main()
{
    // Keys typed on the canvas go to the widgets; typed in the editor, they
    // stay there.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    ZT::zt_setScreenMode(ZT::ZT_SCREEN_WINDOW);
    if (ZT::zt_getScreen() == NULL)
        return 1;
    MAIN_THREAD_EM_ASM({
        if (Module.ztReady)
            Module.ztReady();
    });
    // The page's unloading asks SDL to quit; until then, there is always
    // another description to look at.
    for (;;)
        session.runOnce(50);
}
