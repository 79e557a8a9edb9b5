// The tutorial's application: registers the lamp's producer, loads
// hmi\main.xml and shows its active form in a window until the window is
// closed. With --offscreen it opens no window: it presses the buttons as a
// user would and says what happened (exit status 0 when each press did
// what the description says).

#include "lamp.h"
#include "lampproducer.h"

#include "platform/basalt/screen.h"
#include "platform/basalt/ztvariant.h"
#include "platform/vitrine/eventdispatcher.h"
#include "src/navi/formloom/hmi.h"

#include <cstdio>
#include <cstring>

namespace {

// tutorial:begin click
// A press and a release at the middle of the widget of that name, on the
// form on top of the screen; true when that widget took them.
bool clickOn(CHMI &hmi, const char *name)
{
    CWidget *widget = hmi.getHMIObject(name);
    if (widget == NULL)
        return false;
    CRect box = widget->screenRect();
    return CEventDispatcher::click(NULL, box.x + box.width / 2, box.y + box.height / 2) == widget;
}
// tutorial:end

// tutorial:begin lookup
// The lamp of the description: NULL when nothing has the name or what has
// it is no lamp, as its meta-object tells.
CLamp *findLamp(CHMI &hmi)
{
    return hmi.find<CLamp>("lamp");
}

// The lamp's level read by name, as a description or a tool sees it; -1
// when there is no lamp or the property cannot be read.
int levelOf(CLamp *lamp)
{
    if (lamp == NULL)
        return -1;
    CZTVariant level = lamp->property("level");
    return level.isValid() ? level.toInt() : -1;
}
// tutorial:end

// The form on top of the screen is the one of that name.
bool onTop(CHMI &hmi, const char *name)
{
    std::vector<CWidget *> forms = CWidget::shownForms();
    return !forms.empty() && forms.back() == hmi.getHMIObject(name);
}

// tutorial:begin offscreen
int pressButtons(CHMI &hmi)
{
    int failed = 0;
    struct Step {
        const char *button;
        int level;         // the lamp's level after the click
        const char *onTop; // the form on top after it
    } steps[] = {
        {"brighter", 2, "home"},
        {"brighter", 3, "home"},
        {"next", 3, "info"},
        {"back", 3, "home"},
    };
    for (const Step &step : steps) {
        bool took = clickOn(hmi, step.button);
        int level = levelOf(findLamp(hmi));
        bool holds = took && level == step.level && onTop(hmi, step.onTop);
        std::printf("tutorial: %s: lamp at level %d, %s on top%s\n", step.button, level,
                    onTop(hmi, "info") ? "info" : "home", holds ? "" : ": NOT as described");
        failed += holds ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}
// tutorial:end

} // namespace

// tutorial:begin main
int main(int argc, char **argv)
{
    bool offscreen = argc > 1 && std::strcmp(argv[1], "--offscreen") == 0;
    // Before anything draws: the first zt_getScreen() makes the screen.
    zt_setScreenMode(offscreen ? ZT_SCREEN_OFFSCREEN : ZT_SCREEN_AUTO);

    // Before load(): an entry whose class has no producer makes nothing.
    if (!registerLampProducer()) {
        std::fprintf(stderr, "tutorial: CLamp is registered already\n");
        return 1;
    }

    int status = 0;
    {
        // The facade releases every object the description made when it goes.
        CHMI hmi("hmi\\main.xml"); // reads res\tutorial.pak below the current directory
        if (!hmi.load()) {
            std::fprintf(stderr, "tutorial: hmi/main.xml did not load in full (ask hmicheck why)\n");
            status = 1;
        }
        hmi.show(); // the active form
        if (offscreen)
            status = pressButtons(hmi) != 0 ? 1 : status;
        else
            CEventDispatcher::exec(NULL); // until the window is closed
    }
    zt_releaseScreen();
    return status;
}
// tutorial:end
