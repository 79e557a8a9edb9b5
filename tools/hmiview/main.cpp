// hmiview <configuration file> [--compact] [--form NAME] [--font FILE]
//         [--offscreen] [--screenshot out.png] [--watch]
//
// Loads an XML HMI description with the loader (the compact text with
// --compact), shows its active form (or the object named with --form) and
// hands mouse clicks in the window to it until the window is closed. With
// --offscreen nothing is opened: the screen is an off-screen surface,
// which --screenshot writes to a PNG file after loading (it also works
// with a window, before the first event).
//
// With --watch the description is loaded with hmicheck's checker
// listening, its findings printed, and loaded again (and the form that is
// on top shown again) whenever a file it read changes, until the window
// is closed (off screen: until interrupted; --screenshot is written after
// every load).

#include "platform/basalt/screen.h"
#include "platform/basalt/sdl.h"
#include "platform/vitrine/eventdispatcher.h"
#include "platform/vitrine/fontregistry.h"
#include "platform/vitrine/widget.h"
#include "platform/basalt/contract.h"
#include "src/navi/formloom/hmi.h"
#include "tools/hmiview/descriptionwatch.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

const char *const usage =
    "usage: hmiview <configuration file> [--compact] [--form NAME] [--font FILE] [--offscreen] [--screenshot "
    "out.png] [--watch]\n"
    "  --compact  read the compact description (loadEx) instead of XML; its objects have ids, not names,\n"
    "             so it shows the active form and takes no --form\n"
    "  --watch    print hmicheck's findings, and load again when a file read changes\n";

struct Options {
    std::string config;
    std::string form;
    std::string font;
    std::string screenshot;
    bool offscreen = false;
    bool compact = false;
    bool watch = false;
};

// False, with the reason printed, for a command line that makes no sense.
bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool takesValue = arg == "--form" || arg == "--font" || arg == "--screenshot";
        if (takesValue && i + 1 >= argc) {
            std::fprintf(stderr, "hmiview: %s needs a value\n", arg.c_str());
            return false;
        }
        if (arg == "--form")
            options.form = argv[++i];
        else if (arg == "--font")
            options.font = argv[++i];
        else if (arg == "--screenshot")
            options.screenshot = argv[++i];
        else if (arg == "--offscreen")
            options.offscreen = true;
        else if (arg == "--compact")
            options.compact = true;
        else if (arg == "--watch")
            options.watch = true;
        else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "hmiview: unknown option %s\n", arg.c_str());
            return false;
        } else if (options.config.empty())
            options.config = arg;
        else {
            std::fprintf(stderr, "hmiview: more than one configuration file\n");
            return false;
        }
    }
    if (options.config.empty()) {
        std::fprintf(stderr, "hmiview: no configuration file\n");
        return false;
    }
    // The facade finds objects by name, which compact objects do not have.
    if (options.compact && !options.form.empty()) {
        std::fprintf(stderr, "hmiview: --form needs an XML description\n");
        return false;
    }
    return true;
}

bool writeScreenshot(const std::string &path)
{
    SDL_Surface *screen = ZT::zt_getScreen();
    if (screen == NULL || IMG_SavePNG(screen, path.c_str()) != 0) {
        std::fprintf(stderr, "hmiview: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("hmiview: screen written to %s\n", path.c_str());
    std::fflush(stdout);
    return true;
}

// The findings tell what the loader's contract checks would repeat.
void quietAssert(const char *, ZT::zt_int32, const char *) {}

// Loads, shows and loads again on every change, until the window closes
// (off screen, until the program is interrupted).
int watch(const Options &options)
{
    ZT::zt_setAssertHandler(quietAssert);
    ZT::CDescriptionWatch::Options watched;
    watched.configuration = options.config;
    watched.compact = options.compact;
    watched.form = options.form;
    ZT::CDescriptionWatch watch(watched, [](const std::string &line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    watch.load();
    if (!options.screenshot.empty())
        writeScreenshot(options.screenshot);
    const bool window = !options.offscreen && ZT::zt_isScreenWindow();
    for (;;) {
        if (window) {
            if (!ZT::CEventDispatcher::processEvents(watch.shownForm(), 250))
                break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        if (watch.pollOnce() && !options.screenshot.empty())
            writeScreenshot(options.screenshot);
    }
    ZT::zt_releaseScreen();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (!options.font.empty() && !ZT::CFontRegistry::setFontFile(options.font.c_str())) {
        std::fprintf(stderr, "hmiview: cannot use the font %s\n", options.font.c_str());
        return 1;
    }
    ZT::zt_setScreenMode(options.offscreen ? ZT::ZT_SCREEN_OFFSCREEN : ZT::ZT_SCREEN_AUTO);
    if (options.watch)
        return watch(options);

    ZT::CHMI hmi(options.config.c_str());
    // The loader reports nothing but its result; what it built is shown
    // even when part of the description failed.
    const bool loaded = options.compact ? hmi.loadEx() : hmi.load();
    if (!loaded)
        std::fprintf(stderr,
                     "hmiview: %s did not load in full (a file missing or malformed, or a parent "
                     "or class not found)\n",
                     options.config.c_str());

    ZT::CWidget *form = NULL;
    if (!options.form.empty()) {
        form = hmi.getHMIObject(options.form.c_str());
        if (form == NULL || !form->inherits("CWidget")) {
            std::fprintf(stderr, "hmiview: no widget named %s\n", options.form.c_str());
            return 1;
        }
        form->show();
    } else {
        hmi.show();
        const std::vector<ZT::CWidget *> shown = ZT::CWidget::shownForms();
        form = shown.empty() ? NULL : shown.back();
    }

    if (!options.screenshot.empty() && !writeScreenshot(options.screenshot))
        return 1;
    if (form == NULL)
        std::fprintf(stderr, "hmiview: the description has no active form%s\n",
                     options.compact ? "" : ": use --form NAME");
    if (!options.offscreen && ZT::zt_isScreenWindow() && form != NULL)
        ZT::CEventDispatcher::exec(form);
    ZT::zt_releaseScreen();
    return loaded ? 0 : 1;
}
