#ifndef HMIVIEW_SCREENSET_H
#define HMIVIEW_SCREENSET_H

#include "platform/basalt/global.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct SDL_Surface;

ZT_BEGIN_NAMESPACE

class CEntryPlaces;
class CTabControl;
class CWidget;

// hmiview --screens and --compare: every form a description made, and
// every page of every tab control in it, drawn off screen as one picture
// each, written to a folder or compared with the pictures there.

struct CSurfaceFree {
    void operator()(SDL_Surface *surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, CSurfaceFree>;

struct CScreen {
    // The file name without ".png": what it shows, made safe (below).
    std::string name;
    // What it shows, as the index lists it: "main", "main, page 2 of tabs (routePage)".
    std::string what;
    CWidget *form = NULL;
    // NULL: the form as the description left it.
    CTabControl *tabs = NULL;
    zt_int32 page = -1;
};

// A name from a description as a file name that stays in its folder: every
// byte outside [A-Za-z0-9_.-] becomes '_', and a name Windows keeps for a
// device (CON, NUL, COM1, ...; before the first '.') gets a leading '_'.
std::string screenFileName(const std::string &text);

// Gives each screen a file name of its own: the safe name, numbered
// ("main-2") when an earlier one took it. Names are compared ignoring case
// (Windows could not hold both) and a name never equals another's
// "<name>.diff", the file that marks its differences.
class CScreenNames
{
public:
    std::string take(const std::string &text);

private:
    bool free(const std::string &name) const;
    std::set<std::string> m_taken;
};

// The forms the description made (top-level widgets, in reading order),
// each followed by every page of every tab control it holds.
std::vector<CScreen> listScreens(const CEntryPlaces &places);

// Draws the screen on the (cleared) screen surface and gives a copy as
// RGBA32; the form and its tab controls are left as they were. NULL when
// there is no screen surface.
SurfacePtr drawScreen(const CScreen &screen);

// The pixels of drawn and golden (RGBA32 both, sizes may differ) where a
// channel differs by more than tolerance; a pixel that only one of them
// has differs too. With marks, *marks gets the drawn picture dimmed, each
// differing pixel in magenta.
std::int64_t countDifferences(SDL_Surface *drawn, SDL_Surface *golden, int tolerance, SurfacePtr *marks);

// The index file of a folder of screens: one line each, "<file>\t<what>".
extern const char *const kScreenIndex;
// The files an index lists that are safe names of this folder, in order;
// empty when there is none.
std::vector<std::string> readScreenIndex(const std::string &dir);

using ScreenReport = std::function<void(const std::string &line)>;

// Draws every screen into dir (made when missing) as <name>.png, writes the
// index and removes the pictures (and marks) of screens an earlier index
// listed that are gone. False, told through report, when a file cannot be
// written.
bool writeScreens(const std::vector<CScreen> &screens, const std::string &dir, const ScreenReport &report);

// Draws every screen and compares it with <name>.png in dir; writes
// <name>.diff.png into diffs for each that differs (and removes an old one
// for each that does not); tells a table, a row per screen and per screen
// of dir's index that is gone. True when every screen is the same.
bool compareScreens(const std::vector<CScreen> &screens, const std::string &dir, const std::string &diffs,
                    int tolerance, const ScreenReport &report);

ZT_END_NAMESPACE

#endif
