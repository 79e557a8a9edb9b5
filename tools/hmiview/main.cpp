// hmiview <configuration file> [options]: see the usage text below.
//
// Loads an HMI description with the loader (XML, or the compact text with
// --compact), shows its active form (or the object named with --form) and
// hands input in the window to it until the window is closed. With
// --offscreen nothing is opened: the screen is an off-screen surface, which
// --screenshot writes to a PNG file after loading. The load is heard by
// hmicheck's checker, whose findings are printed when it does not load in
// full, and by the viewer's own record of where each widget was made, which
// the inspector shows. --screens and --compare draw every form and every
// page of its tab controls off screen, to pictures or against them.

#include "platform/basalt/contract.h"
#include "platform/basalt/screen.h"
#include "platform/basalt/sdl.h"
#include "platform/vitrine/eventdispatcher.h"
#include "platform/vitrine/fontregistry.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"
#include "tools/hmicheck/checkrun.h"
#include "tools/hmicheck/descriptionchecker.h"
#include "tools/hmicheck/findingwriter.h"
#include "tools/hmiview/descriptionwatch.h"
#include "tools/hmiview/entryplaces.h"
#include "tools/hmiview/inspector.h"
#include "tools/hmiview/screenset.h"
#include "tools/hmiview/viewerkeys.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const char *const usage =
    "usage: hmiview <configuration file> [--compact] [--form NAME] [--font FILE] [--load LIB]...\n"
    "               [--offscreen] [--screenshot out.png] [--inspect] [--inspect-at X,Y]... [--watch]\n"
    "       hmiview <configuration file> --screens DIR [--compact] [--load LIB]...\n"
    "       hmiview <configuration file> --compare DIR [--tolerance N] [--diffs DIR] [--compact] [--load LIB]...\n"
    "  --compact        read the compact description (loadEx) instead of XML; its objects have ids, not\n"
    "                   names, so it shows the active form and takes no --form\n"
    "  --load LIB       load a library of widget classes first (an application's plug-in)\n"
    "  --offscreen      draw off screen, open no window\n"
    "  --screenshot F   write the screen to the PNG file F once loaded\n"
    "  --inspect        start with the inspector on (the key i toggles it): the widget under the pointer\n"
    "                   is outlined and named with the entry that made it; a click prints that line\n"
    "  --inspect-at X,Y print that line for the point X,Y and draw nothing on screen:\n"
    "                   name class x,y,w,h file:line:column\n"
    "  --watch          print hmicheck's findings, and load again when a file read changes\n"
    "  --screens DIR    draw every form and every page of its tab controls off screen into DIR,\n"
    "                   one PNG each, with the list in DIR/index.txt\n"
    "  --compare DIR    draw the same and compare each with its PNG in DIR: a table, <name>.diff.png\n"
    "                   for each that differs, status 1 when one differs or is missing\n"
    "  --tolerance N    a pixel differs when a channel differs by more than N (0 to 255, default 0)\n"
    "  --diffs DIR      where --compare writes the .diff.png files (default: the DIR compared with)\n"
    "  -h, --help       this text\n"
    "In the window, Escape or q closes it.\n";

struct Options {
    std::string config;
    std::string form;
    std::string font;
    std::string screenshot;
    std::string screens;
    std::string compare;
    std::string diffs;
    std::vector<std::string> libraries;
    std::vector<std::pair<ZT::zt_int32, ZT::zt_int32>> points;
    int tolerance = 0;
    bool toleranceGiven = false;
    bool offscreen = false;
    bool compact = false;
    bool watch = false;
    bool inspect = false;
    bool help = false;
};

bool parseTolerance(const std::string &text, int *tolerance)
{
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *tolerance = std::atoi(text.c_str());
    return *tolerance <= 255;
}

// False, with the reason printed, for a command line that makes no sense.
bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool takesValue = arg == "--form" || arg == "--font" || arg == "--screenshot" || arg == "--load" ||
                                arg == "--inspect-at" || arg == "--screens" || arg == "--compare" ||
                                arg == "--tolerance" || arg == "--diffs";
        if (takesValue && i + 1 >= argc) {
            std::fprintf(stderr, "hmiview: %s needs a value\n", arg.c_str());
            return false;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--form") {
            options.form = argv[++i];
        } else if (arg == "--font") {
            options.font = argv[++i];
        } else if (arg == "--screenshot") {
            options.screenshot = argv[++i];
        } else if (arg == "--load") {
            options.libraries.push_back(argv[++i]);
        } else if (arg == "--screens") {
            options.screens = argv[++i];
        } else if (arg == "--compare") {
            options.compare = argv[++i];
        } else if (arg == "--diffs") {
            options.diffs = argv[++i];
        } else if (arg == "--tolerance") {
            if (!parseTolerance(argv[++i], &options.tolerance)) {
                std::fprintf(stderr, "hmiview: --tolerance takes a number from 0 to 255, not %s\n", argv[i]);
                return false;
            }
            options.toleranceGiven = true;
        } else if (arg == "--inspect-at") {
            std::pair<ZT::zt_int32, ZT::zt_int32> point;
            if (!ZT::parsePoint(argv[++i], &point.first, &point.second)) {
                std::fprintf(stderr, "hmiview: --inspect-at takes X,Y, not %s\n", argv[i]);
                return false;
            }
            options.points.push_back(point);
        } else if (arg == "--inspect") {
            options.inspect = true;
        } else if (arg == "--offscreen") {
            options.offscreen = true;
        } else if (arg == "--compact") {
            options.compact = true;
        } else if (arg == "--watch") {
            options.watch = true;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "hmiview: unknown option %s\n", arg.c_str());
            return false;
        } else if (options.config.empty()) {
            options.config = arg;
        } else {
            std::fprintf(stderr, "hmiview: more than one configuration file\n");
            return false;
        }
    }
    if (options.help)
        return true;
    if (options.config.empty()) {
        std::fprintf(stderr, "hmiview: no configuration file\n");
        return false;
    }
    // The facade finds objects by name, which compact objects do not have.
    if (options.compact && !options.form.empty()) {
        std::fprintf(stderr, "hmiview: --form needs an XML description\n");
        return false;
    }
    if (!options.screens.empty() && !options.compare.empty()) {
        std::fprintf(stderr, "hmiview: --screens and --compare do not go together\n");
        return false;
    }
    if ((options.toleranceGiven || !options.diffs.empty()) && options.compare.empty()) {
        std::fprintf(stderr, "hmiview: --tolerance and --diffs go with --compare\n");
        return false;
    }
    const bool pictures = !options.screens.empty() || !options.compare.empty();
    if (pictures && (options.watch || options.inspect || !options.points.empty() || !options.form.empty() ||
                     !options.screenshot.empty())) {
        std::fprintf(stderr, "hmiview: --screens and --compare draw every form: they take no --form, "
                             "--screenshot, --inspect, --inspect-at or --watch\n");
        return false;
    }
    // The watch loads anew on every change, each load heard by its own checker.
    if (options.watch && (options.inspect || !options.points.empty())) {
        std::fprintf(stderr, "hmiview: --inspect and --inspect-at do not go with --watch\n");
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

void printLine(const std::string &line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The findings tell what the loader's contract checks would repeat.
void quietAssert(const char *, ZT::zt_int32, const char *) {}

// The window's loop: input to the form on top, the inspector's keys and
// clicks, and with a watch a look at the files every quarter second. Ends
// when the window is closed (by the window manager, a request to quit,
// Escape or q).
void runWindow(const ZT::CInspector *inspector, bool inspecting, ZT::CDescriptionWatch *watch,
               const std::string &screenshot)
{
    const auto shownForm = [watch]() -> ZT::CWidget * {
        if (watch != NULL)
            return watch->shownForm();
        const std::vector<ZT::CWidget *> shown = ZT::CWidget::shownForms();
        return shown.empty() ? NULL : shown.back();
    };
    const auto hover = [&](ZT::zt_int32 x, ZT::zt_int32 y) {
        inspector->drawOver(inspector->widgetAt(shownForm(), x, y), y);
    };
    if (inspector != NULL && inspecting) {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        hover(x, y);
    }
    for (;;) {
        SDL_Event event;
        bool more = SDL_WaitEventTimeout(&event, 250) != 0;
        while (more) {
            const ZT::ViewerAction action = ZT::viewerAction(event);
            if (action == ZT::CloseViewer)
                return;
            if (action == ZT::ToggleInspector && inspector != NULL) {
                inspecting = !inspecting;
                int x = 0;
                int y = 0;
                SDL_GetMouseState(&x, &y);
                if (inspecting)
                    hover(x, y);
                else
                    ZT::CInspector::clear();
            } else if (inspecting && event.type == SDL_MOUSEMOTION) {
                hover(event.motion.x, event.motion.y);
            } else if (inspecting && event.type == SDL_MOUSEBUTTONDOWN) {
                // Picking, not using: the click stays with the inspector.
                ZT::CWidget *widget = inspector->widgetAt(shownForm(), event.button.x, event.button.y);
                if (widget != NULL)
                    printLine(inspector->lineFor(widget));
                else
                    printLine("hmiview: no described widget at " + std::to_string(event.button.x) + "," +
                              std::to_string(event.button.y));
            } else if (inspecting && (event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL)) {
                // The rest of a pick: no widget sees it either.
            } else if (!ZT::CEventDispatcher::handleSdlEvent(shownForm(), &event)) {
                return;
            } else if (inspecting && event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                int x = 0;
                int y = 0;
                SDL_GetMouseState(&x, &y);
                hover(x, y);
            }
            more = SDL_PollEvent(&event) != 0;
        }
        if (watch != NULL && watch->pollOnce() && !screenshot.empty())
            writeScreenshot(screenshot);
    }
}

// Loads, shows and loads again on every change, until the window closes
// (off screen, until the program is interrupted).
int watch(const Options &options)
{
    ZT::CDescriptionWatch::Options watched;
    watched.configuration = options.config;
    watched.compact = options.compact;
    watched.form = options.form;
    ZT::CDescriptionWatch watch(watched, printLine);
    watch.load();
    if (!options.screenshot.empty())
        writeScreenshot(options.screenshot);
    if (!options.offscreen && ZT::zt_isScreenWindow()) {
        runWindow(NULL, false, &watch, options.screenshot);
    } else {
        for (;;) {
            SDL_Delay(250);
            if (watch.pollOnce() && !options.screenshot.empty())
                writeScreenshot(options.screenshot);
        }
    }
    return 0;
}

std::string plural(int count, const char *word)
{
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// What hmicheck would print of this load, on standard error.
void printFindings(const Options &options, const std::vector<ZT::CFinding> &findings)
{
    int errors = 0;
    for (const ZT::CFinding &finding : findings) {
        const std::string line = ZT::findingText(finding);
        std::fwrite(line.data(), 1, line.size(), stderr);
        errors += finding.severity() == ZT::Error ? 1 : 0;
    }
    std::fprintf(stderr, "hmiview: %s did not load in full: %s, %s\n", options.config.c_str(),
                 plural(errors, "error").c_str(),
                 plural(static_cast<int>(findings.size()) - errors, "warning").c_str());
}

// One load with the checker and the record of places listening; the loader
// goes before the screen does.
int view(const Options &options)
{
    const bool pictures = !options.screens.empty() || !options.compare.empty();
    // Pictures and points wait for no flash.
    const bool playFlash = !pictures && options.points.empty();
    ZT::CDescriptionChecker checker(playFlash);
    ZT::CEntryPlaces places(&checker);
    std::unique_ptr<ZT::Formloom> loader(new ZT::Formloom(options.config.c_str()));
    checker.attach(loader.get());
    loader->setObserver(&places);
    const bool loaded = options.compact ? loader->loadEx() : loader->load();
    checker.finish();
    loader->setObserver(NULL);
    // hmicheck's own reading, which goes on past where the loader stops, so
    // that every mistake shows at once.
    if (!loaded)
        printFindings(options, ZT::checkDescription(options.config, options.compact));

    int status = loaded ? 0 : 1;
    if (pictures) {
        if (!loaded) {
            std::fprintf(stderr, "hmiview: no screens %s: the description does not load in full\n",
                         options.screens.empty() ? "compared" : "written");
            return 1;
        }
        const std::vector<ZT::CScreen> screens = ZT::listScreens(places);
        if (screens.empty()) {
            std::fprintf(stderr, "hmiview: %s makes no form\n", options.config.c_str());
            return 1;
        }
        const bool same =
            options.screens.empty()
                ? ZT::compareScreens(screens, options.compare, options.diffs.empty() ? options.compare : options.diffs,
                                     options.tolerance, printLine)
                : ZT::writeScreens(screens, options.screens, printLine);
        loader.reset();
        return same ? 0 : 1;
    }

    ZT::CWidget *form = NULL;
    if (!options.form.empty()) {
        form = ZT::CWidget::fromObject(loader->objectManager()->findObject(options.form.c_str()));
        if (form == NULL) {
            std::fprintf(stderr, "hmiview: no widget named %s\n", options.form.c_str());
            return 1;
        }
        form->show();
    } else if (ZT::CWidget *active = loader->getActiveForm()) {
        active->show();
        form = active;
    }
    if (form == NULL)
        std::fprintf(stderr, "hmiview: the description has no active form%s\n",
                     options.compact ? "" : ": use --form NAME");

    const ZT::CInspector inspector(places);
    for (const std::pair<ZT::zt_int32, ZT::zt_int32> &point : options.points) {
        ZT::CWidget *widget = inspector.widgetAt(form, point.first, point.second);
        if (widget == NULL) {
            std::fprintf(stderr, "hmiview: no described widget at %d,%d\n", static_cast<int>(point.first),
                         static_cast<int>(point.second));
            status = 1;
            continue;
        }
        printLine(inspector.lineFor(widget));
        // What the window would show for the last point.
        if (options.inspect)
            inspector.drawOver(widget, point.second);
    }
    if (!options.screenshot.empty() && !writeScreenshot(options.screenshot))
        status = 1;
    if (options.points.empty() && !options.offscreen && ZT::zt_isScreenWindow() && form != NULL)
        runWindow(&inspector, options.inspect, NULL, std::string());
    loader.reset();
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(usage, stdout);
        return 0;
    }
    for (const std::string &library : options.libraries) {
        std::string error;
        if (!ZT::loadClassLibrary(library, &error)) {
            std::fprintf(stderr, "hmiview: cannot load %s: %s\n", library.c_str(), error.c_str());
            return 2;
        }
    }
    if (!options.font.empty() && !ZT::CFontRegistry::setFontFile(options.font.c_str())) {
        std::fprintf(stderr, "hmiview: cannot use the font %s\n", options.font.c_str());
        return 1;
    }
    // Pictures and points never depend on a window.
    const bool offscreen =
        options.offscreen || !options.screens.empty() || !options.compare.empty() || !options.points.empty();
    ZT::zt_setScreenMode(offscreen ? ZT::ZT_SCREEN_OFFSCREEN : ZT::ZT_SCREEN_AUTO);
    ZT::zt_setAssertHandler(quietAssert);
    const int status = options.watch ? watch(options) : view(options);
    ZT::zt_releaseScreen();
    return status;
}
