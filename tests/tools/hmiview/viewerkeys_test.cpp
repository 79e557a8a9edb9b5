// What hmiview's window does with an event before the form gets it.
#include "platform/basalt/sdl.h"
#include "tools/hmiview/viewerkeys.h"

#include <gtest/gtest.h>

namespace {

// Checks which action an event leads to: closing the viewer, toggling the inspector or passing the
// event on. Small builders start from a zeroed SDL_Event and set just the type and the fields a
// row needs, and a table pairs each event with its expected action. The events go straight to the
// function under test, so no window or event queue is needed.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE)
{
    SDL_Event event = {};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event window(Uint8 what)
{
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event plain(Uint32 type)
{
    SDL_Event event = {};
    event.type = type;
    return event;
}

struct ActionRow {
    const char *name;
    SDL_Event event;
    ZT::ViewerAction action;
};

TEST(ViewerAction, ClosesOnEveryWayOfClosingAndTogglesTheInspectorOnI)
{
    // Shift leaves the key code at SDLK_q and shows only in mod, so Q closes like q, while Ctrl or
    // Alt in mod turns the same key codes into PassOn.
    const ActionRow rows[] = {
        {"a request to quit", plain(SDL_QUIT), ZT::CloseViewer},
        {"the window closed", window(SDL_WINDOWEVENT_CLOSE), ZT::CloseViewer},
        {"Escape", key(SDL_KEYDOWN, SDLK_ESCAPE), ZT::CloseViewer},
        {"q", key(SDL_KEYDOWN, SDLK_q), ZT::CloseViewer},
        {"Q (shift)", key(SDL_KEYDOWN, SDLK_q, KMOD_LSHIFT), ZT::CloseViewer},
        {"i", key(SDL_KEYDOWN, SDLK_i), ZT::ToggleInspector},
        {"Ctrl+q is the form's", key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL), ZT::PassOn},
        {"Alt+i is the form's", key(SDL_KEYDOWN, SDLK_i, KMOD_RALT), ZT::PassOn},
        {"q released", key(SDL_KEYUP, SDLK_q), ZT::PassOn},
        {"another key", key(SDL_KEYDOWN, SDLK_a), ZT::PassOn},
        {"the window exposed", window(SDL_WINDOWEVENT_EXPOSED), ZT::PassOn},
        {"a click", plain(SDL_MOUSEBUTTONDOWN), ZT::PassOn},
    };
    for (const ActionRow &row : rows)
        EXPECT_EQ(row.action, ZT::viewerAction(row.event)) << row.name;
}

} // namespace
