#ifndef HMIVIEW_VIEWERKEYS_H
#define HMIVIEW_VIEWERKEYS_H

#include "platform/basalt/global.h"

union SDL_Event;

ZT_BEGIN_NAMESPACE

// What hmiview's window does with an event before the form sees it.
enum ViewerAction {
    PassOn,         // the form's
    CloseViewer,    // the window closed, a request to quit, Escape or q
    ToggleInspector // the key i
};

ViewerAction viewerAction(const SDL_Event &event);

ZT_END_NAMESPACE

#endif
