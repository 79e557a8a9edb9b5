/*
 * Sorts one SDL event into closing the viewer, toggling the inspector or passing it on, from the
 * event alone and with no state kept.
 */
#include "tools/hmiview/viewerkeys.h"

#include "platform/basalt/sdl.h"

ZT_BEGIN_NAMESPACE

ViewerAction viewerAction(const SDL_Event &event)
{
    switch (event.type) {
    case SDL_QUIT:
        return CloseViewer;
    case SDL_WINDOWEVENT:
        return event.window.event == SDL_WINDOWEVENT_CLOSE ? CloseViewer : PassOn;
    case SDL_KEYDOWN:
        // With Ctrl or Alt the keys are the form's (or the desktop's).
        if ((event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT)) != 0)
            return PassOn;
        // The keysym names the key without Shift, so Shift+Q closes too.
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_q)
            return CloseViewer;
        if (event.key.keysym.sym == SDLK_i)
            return ToggleInspector;
        return PassOn;
    default:
        return PassOn;
    }
}

ZT_END_NAMESPACE
