/*
 * Lists the forms and tab pages as screens, then either writes them as PNG files or compares them
 * with the PNG files already in a folder. listScreens gives each screen its file name, and both
 * writeScreens and compareScreens rely on those names to pair a screen with its picture. Both draw
 * through drawScreen, which uses one shared screen surface, so each picture is copied off before
 * the next is drawn. The index that writeScreens leaves is read back by readScreenIndex in later
 * runs, to find pictures whose screen is gone.
 */
#include "tools/hmiview/screenset.h"

#include "platform/basalt/screen.h"
#include "platform/basalt/sdl.h"
#include "platform/vitrine/tabcontrol.h"
#include "platform/vitrine/widget.h"
#include "tools/hmiview/entryplaces.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

ZT_BEGIN_NAMESPACE

const char *const kScreenIndex = "index.txt";

namespace {

// Both suffixes are arrays, not pointers, because sizeof minus 1 (for the closing NUL) serves
// below as the length: 4 for ".png". A picture is "main.png" and its marks are "main.diff.png".
const char kPictureSuffix[] = ".png";
const char kMarksSuffix[] = ".diff";

std::string lower(std::string text)
{
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // cast to unsigned char.
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The part before the first '.' decides, whatever its case: "NUL.txt" gives the stem "nul" and
// matches, while "console" and "com0" do not. A name without a '.' is its own stem.
bool isDeviceName(const std::string &name)
{
    const std::string stem = lower(name.substr(0, name.find('.')));
    static const char *const devices[] = {"con", "prn", "aux", "nul"};
    for (const char *device : devices) {
        if (stem == device)
            return true;
    }
    return stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0) && stem[3] >= '1' &&
           stem[3] <= '9';
}

std::string joined(const std::string &dir, const std::string &file)
{
    return dir.empty() ? file : dir + "/" + file;
}

// Tab controls of a form at any depth, in drawing order.
void collectTabControls(CWidget *widget, std::vector<CTabControl *> &found)
{
    // Goes down into the tab controls too, so those nested inside a page are found, each after the
    // one that holds it.
    for (CWidget *child : widget->childWidgetList()) {
        if (CTabControl *tabs = dynamic_cast<CTabControl *>(child))
            found.push_back(tabs);
        collectTabControls(child, found);
    }
}

// A widget counts as lying in itself. A NULL ancestor gives false, since the walk stops before
// comparing NULL.
bool liesIn(const CWidget *widget, const CWidget *ancestor)
{
    for (const CWidget *at = widget; at != NULL; at = at->parentWidget()) {
        if (at == ancestor)
            return true;
    }
    return false;
}

// Makes a new surface even when the format already fits, so the result never shares pixels with
// its source; the caller keeps the source. NULL comes back for NULL or a failed conversion. RGBA32
// means the bytes R, G, B, A in that order on any machine, which the pixel code below counts on.
SurfacePtr asRgba(SDL_Surface *surface)
{
    return SurfacePtr(surface != NULL ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : NULL);
}

const Uint8 *pixelAt(SDL_Surface *surface, int x, int y)
{
    // Rows are stepped by pitch, not by width times 4, as SDL may pad each row. The surface must
    // have 4 bytes per pixel and x and y must lie inside it.
    return static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch + x * 4;
}

std::string sizeText(SDL_Surface *surface)
{
    return std::to_string(surface->w) + "x" + std::to_string(surface->h);
}

void removeFile(const std::string &path)
{
    // The error code overload does not throw; a file that is not there, the usual case for marks,
    // is no error.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

} // namespace

void CSurfaceFree::operator()(SDL_Surface *surface) const
{
    SDL_FreeSurface(surface);
}

std::string screenFileName(const std::string &text)
{
    std::string name;
    for (const char c : text) {
        // Tested by explicit ranges so that the locale has no say. It works on bytes, so a letter
        // that takes two bytes in UTF-8 becomes "__".
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '.' || c == '-';
        name += kept ? c : '_';
    }
    // The added '_' makes "con" into "_con", which is no device name, so passing a result through
    // again changes nothing. readScreenIndex uses that to recognise names made here.
    if (name.empty() || isDeviceName(name))
        name.insert(0, "_");
    return name;
}

bool CScreenNames::free(const std::string &name) const
{
    const std::string key = lower(name);
    // The second test covers the reverse order: if "a.diff" was taken first, "a" is refused,
    // because its marks would be written to the picture of "a.diff".
    return m_taken.count(key) == 0 && m_taken.count(key + kMarksSuffix) == 0;
}

std::string CScreenNames::take(const std::string &text)
{
    const std::string safe = screenFileName(text);
    std::string name = safe;
    // With "main" taken, "Main" becomes "Main-2" and the next "main" becomes "main-3". The number
    // depends on the order of calls, so the same forms must be listed in the same order to get the
    // same files again.
    for (int number = 2; !free(name); ++number)
        name = safe + "-" + std::to_string(number);
    m_taken.insert(lower(name));
    m_taken.insert(lower(name) + kMarksSuffix);
    return name;
}

std::vector<CScreen> listScreens(const CEntryPlaces &places)
{
    std::vector<CScreen> screens;
    CScreenNames names;
    for (CObject *object : places.madeObjects()) {
        CWidget *form = CWidget::fromObject(object);
        const CEntryPlaces::Place *place = places.placeOf(object);
        // Skips objects that are not widgets, widgets inside another one, and objects without a
        // recorded place, which have no name to use.
        if (form == NULL || form->parentWidget() != NULL || place == NULL)
            continue;
        CScreen whole;
        whole.name = names.take(place->name);
        whole.what = place->name;
        whole.form = form;
        screens.push_back(whole);

        std::vector<CTabControl *> controls;
        collectTabControls(form, controls);
        for (CTabControl *tabs : controls) {
            const CEntryPlaces::Place *tabsPlace = places.placeOf(tabs);
            const std::string tabsName = tabsPlace != NULL ? tabsPlace->name : std::string("tabs");
            for (zt_int32 page = 0; page < tabs->pageCount(); ++page) {
                const CEntryPlaces::Place *panel = places.placeOf(tabs->pagePanel(page));
                const std::string number = std::to_string(page + 1);
                CScreen shown;
                // Pages count from 0 in the control but from 1 in names. The second page of "tabs"
                // in "main" is "main.routePage" if its panel has a place of that name, else
                // "main.tabs-2".
                shown.name = names.take(place->name + "." + (panel != NULL ? panel->name : tabsName + "-" + number));
                shown.what = place->name + ", page " + number + " of " + tabsName +
                             (panel != NULL ? " (" + panel->name + ")" : std::string());
                shown.form = form;
                shown.tabs = tabs;
                shown.page = page;
                screens.push_back(shown);
            }
        }
    }
    return screens;
}

SurfacePtr drawScreen(const CScreen &screen)
{
    SDL_Surface *target = zt_getScreen();
    if (target == NULL || screen.form == NULL)
        return SurfacePtr();
    // Holds the current page of every tab control in the form, not just the one shown, because the
    // loop below may turn pages of the controls around it. Stays empty for a screen that is the
    // whole form.
    std::vector<std::pair<CTabControl *, zt_int32>> before;
    if (screen.tabs != NULL) {
        std::vector<CTabControl *> controls;
        collectTabControls(screen.form, controls);
        for (CTabControl *tabs : controls)
            before.push_back(std::make_pair(tabs, tabs->currentPage()));
        screen.tabs->setCurrentPage(screen.page);
        // A control inside another's page shows only with that page.
        for (CTabControl *outer : controls) {
            for (zt_int32 page = 0; outer != screen.tabs && page < outer->pageCount(); ++page) {
                // liesIn climbs through all parents, so with controls nested several deep each
                // enclosing one is turned to the page that leads to screen.tabs.
                if (liesIn(screen.tabs, outer->pagePanel(page)))
                    outer->setCurrentPage(page);
            }
        }
    }
    // The surface is shared by all screens; without clearing, whatever the form does not cover
    // would still show the one drawn before.
    SDL_FillRect(target, NULL, 0);
    screen.form->show();
    // Must come between show and hide, while the form is on the surface. A failed copy gives NULL,
    // but the form is still hidden and its pages put back.
    SurfacePtr copy = asRgba(target);
    screen.form->hide();
    for (std::size_t i = before.size(); i > 0; --i)
        before[i - 1].first->setCurrentPage(before[i - 1].second);
    return copy;
}

std::int64_t countDifferences(SDL_Surface *drawn, SDL_Surface *golden, int tolerance, SurfacePtr *marks)
{
    // The area spans both pictures: 10x8 against 8x10 is walked as 10x10, and the pixels outside
    // either one count as differing.
    const int width = std::max(drawn->w, golden->w);
    const int height = std::max(drawn->h, golden->h);
    SDL_Surface *out = NULL;
    if (marks != NULL) {
        marks->reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
        // Stays NULL if the surface cannot be made; the count is still right, and the caller sees
        // the failure as an empty *marks.
        out = marks->get();
    }
    SDL_LockSurface(drawn);
    SDL_LockSurface(golden);
    if (out != NULL)
        SDL_LockSurface(out);
    std::int64_t count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inDrawn = x < drawn->w && y < drawn->h;
            const bool inGolden = x < golden->w && y < golden->h;
            bool differs = !inDrawn || !inGolden;
            const Uint8 *a = inDrawn ? pixelAt(drawn, x, y) : NULL;
            if (!differs) {
                const Uint8 *b = pixelAt(golden, x, y);
                // Alpha is compared like the colours. A difference equal to tolerance still
                // passes: with 2, 100 against 102 is the same and 100 against 103 differs. The
                // casts keep the subtraction signed.
                for (int channel = 0; channel < 4 && !differs; ++channel)
                    differs = std::abs(static_cast<int>(a[channel]) - static_cast<int>(b[channel])) > tolerance;
            }
            count += differs ? 1 : 0;
            if (out == NULL)
                continue;
            Uint8 *mark = static_cast<Uint8 *>(out->pixels) + y * out->pitch + x * 4;
            if (differs) {
                mark[0] = 255;
                mark[1] = 0;
                mark[2] = 255;
            } else {
                // Dimmed to grey, so that the marks stand out wherever they are.
                const int luma = (a[0] * 3 + a[1] * 6 + a[2]) / 10;
                mark[0] = mark[1] = mark[2] = static_cast<Uint8>(40 + luma / 4);
            }
            mark[3] = 255;
        }
    }
    if (out != NULL)
        SDL_UnlockSurface(out);
    SDL_UnlockSurface(golden);
    SDL_UnlockSurface(drawn);
    return count;
}

std::vector<std::string> readScreenIndex(const std::string &dir)
{
    std::vector<std::string> files;
    std::ifstream index(joined(dir, kScreenIndex), std::ios::binary);
    std::string line;
    const std::string suffix = kPictureSuffix;
    while (std::getline(index, line)) {
        // The file is opened as binary, so the '\r' of an index saved with Windows line ends is
        // still there and would spoil the suffix test when a line has no tab.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::string file = line.substr(0, line.find('\t'));
        // Only names this program could have written: nothing an edited
        // index names outside the folder is ever touched.
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string name = file.substr(0, file.size() - suffix.size());
        // "../x.png" is dropped since '/' would turn into '_', and "con.png" since it would gain a
        // '_'. Callers may rely on each file returned ending in ".png" with at least one character
        // before it.
        if (screenFileName(name) == name)
            files.push_back(file);
    }
    return files;
}

bool writeScreens(const std::vector<CScreen> &screens, const std::string &dir, const ScreenReport &report)
{
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // Asks whether the folder is there now rather than looking at the error above, so one that
    // existed already is fine.
    if (!std::filesystem::is_directory(dir, error)) {
        report("hmiview: cannot make the folder " + dir);
        return false;
    }
    // Has to be read before the new index overwrites it below, or the names of screens that went
    // would be lost.
    const std::vector<std::string> before = readScreenIndex(dir);
    std::string index = "# hmiview --screens: a picture for each form and each page of its tab controls\n";
    std::set<std::string> written;
    for (const CScreen &screen : screens) {
        const std::string file = screen.name + kPictureSuffix;
        const std::string path = joined(dir, file);
        SurfacePtr picture = drawScreen(screen);
        if (picture == NULL || IMG_SavePNG(picture.get(), path.c_str()) != 0) {
            report("hmiview: cannot write " + path);
            // Stopping here leaves the old index as it was and removes no picture, though pictures
            // drawn so far have been replaced.
            return false;
        }
        report("hmiview: wrote " + path + " (" + screen.what + ")");
        index += file + "\t" + screen.what + "\n";
        written.insert(file);
    }
    const std::string indexPath = joined(dir, kScreenIndex);
    {
        std::ofstream out(indexPath, std::ios::binary | std::ios::trunc);
        out << index;
        // Flushed here because a write error may show only once the buffered text goes out; old
        // pictures are removed only after this succeeds.
        if (!out.flush()) {
            report("hmiview: cannot write " + indexPath);
            return false;
        }
    }
    // A screen that went (a form renamed or removed) leaves no picture
    // that a comparison would take for current.
    for (const std::string &file : before) {
        if (written.count(file) != 0)
            continue;
        const std::string name = file.substr(0, file.size() - (sizeof kPictureSuffix - 1));
        removeFile(joined(dir, file));
        removeFile(joined(dir, name + kMarksSuffix + kPictureSuffix));
        report("hmiview: removed " + joined(dir, file) + " (no such screen now)");
    }
    return true;
}

bool compareScreens(const std::vector<CScreen> &screens, const std::string &dir, const std::string &diffs,
                    int tolerance, const ScreenReport &report)
{
    struct Row {
        std::string screen;
        std::string pixels;
        std::string verdict;
    };
    std::vector<Row> rows;
    std::set<std::string> drawnFiles;
    int failed = 0;
    for (const CScreen &screen : screens) {
        const std::string file = screen.name + kPictureSuffix;
        // Noted before any check can skip the screen, so one that is missing or unreadable does
        // not get a second row as "gone".
        drawnFiles.insert(file);
        const std::string goldenPath = joined(dir, file);
        const std::string marksPath = joined(diffs, screen.name + kMarksSuffix + kPictureSuffix);
        SurfacePtr drawn = drawScreen(screen);
        std::error_code error;
        if (!std::filesystem::is_regular_file(goldenPath, error)) {
            rows.push_back({screen.name, "-", "missing"});
            ++failed;
            continue;
        }
        SurfacePtr loaded(IMG_Load(goldenPath.c_str()));
        SurfacePtr golden = asRgba(loaded.get());
        if (drawn == NULL || golden == NULL) {
            rows.push_back({screen.name, "-", drawn == NULL ? "not drawn" : "unreadable"});
            ++failed;
            continue;
        }
        SurfacePtr marks;
        const std::int64_t count = countDifferences(drawn.get(), golden.get(), tolerance, &marks);
        if (count == 0) {
            // Clears marks left by an earlier run, which would otherwise suggest a difference that
            // is no longer there.
            removeFile(marksPath);
            rows.push_back({screen.name, "0", "same"});
            continue;
        }
        ++failed;
        std::string verdict = "differs";
        if (drawn->w != golden->w || drawn->h != golden->h)
            verdict += " (drawn " + sizeText(drawn.get()) + ", golden " + sizeText(golden.get()) + ")";
        // The folder is made only once something differs. Its error is not looked at, because
        // saving then fails and the verdict says so.
        std::filesystem::create_directories(diffs, error);
        if (marks == NULL || IMG_SavePNG(marks.get(), marksPath.c_str()) != 0)
            verdict += ", cannot write " + marksPath;
        else
            verdict += ", see " + marksPath;
        rows.push_back({screen.name, std::to_string(count), verdict});
    }
    for (const std::string &file : readScreenIndex(dir)) {
        if (drawnFiles.count(file) == 0) {
            rows.push_back({file.substr(0, file.size() - (sizeof kPictureSuffix - 1)), "-", "gone"});
            ++failed;
        }
    }

    const std::string screenHead = "screen";
    const std::string pixelsHead = "pixels differing";
    std::size_t width = screenHead.size();
    for (const Row &row : rows)
        width = std::max(width, row.screen.size());
    const auto line = [&](const std::string &screen, const std::string &pixels, const std::string &verdict,
                          bool alignRight) {
        // width is the longest of the heading and all names, so the subtraction cannot go below
        // zero. With "main.routePage" (14) as longest, "main" is followed by 10 + 2 spaces. Counts
        // are padded on the left to the 16 characters of their heading, so their digits line up.
        std::string text = screen + std::string(width - screen.size() + 2, ' ');
        const std::string pad(pixelsHead.size() > pixels.size() ? pixelsHead.size() - pixels.size() : 0, ' ');
        text += alignRight ? pad + pixels : pixels + pad;
        report(text + "  " + verdict);
    };
    line(screenHead, pixelsHead, "verdict", false);
    for (const Row &row : rows)
        line(row.screen, row.pixels, row.verdict, true);
    // Counts rows, so index entries that are gone are part of the total: 4 screens drawn and 1
    // gone give "1 of 5".
    const std::string total = std::to_string(rows.size());
    report(failed == 0 ? "hmiview: all " + total + " screens are the same as in " + dir
                       : "hmiview: " + std::to_string(failed) + " of " + total + " screens are not the same as in " +
                             dir + " (tolerance " + std::to_string(tolerance) + ")");
    return failed == 0;
}

ZT_END_NAMESPACE
