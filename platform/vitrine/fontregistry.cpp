#include "platform/vitrine/fontregistry.h"

#include "platform/basalt/sdl.h"
#include "platform/vitrine/textcache.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

ZT_BEGIN_NAMESPACE

namespace {

// Sizes beyond this are drawn at this size: SDL2_ttf allocates glyph
// caches by size, and a description may ask for anything.
const zt_int32 largestPixelSize = 512;
// Text is rendered at most this wide, wider than any screen: a title of a
// million letters would otherwise ask for a surface of gigabytes.
const int widestText = 16384;

// The longest prefix of text, cut between UTF-8 characters, that f renders
// at most widestText pixels wide.
std::string fittingPrefix(TTF_Font *f, const std::string &text)
{
    int w = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, NULL) == 0 && w <= widestText)
        return text;
    // Where each character ends; the answer is one of these.
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    std::size_t fitting = 0; // characters known to fit
    std::size_t tooMany = ends.size();
    while (tooMany - fitting > 1) {
        const std::size_t middle = fitting + (tooMany - fitting) / 2;
        const std::string prefix = text.substr(0, ends[middle - 1]);
        if (TTF_SizeUTF8(f, prefix.c_str(), &w, NULL) == 0 && w <= widestText)
            fitting = middle;
        else
            tooMany = middle;
    }
    return fitting == 0 ? std::string() : text.substr(0, ends[fitting - 1]);
}

struct FontCache {
    std::mutex lock;
    bool started = false;
    bool startFailed = false;
    std::string file = CFontRegistry::defaultFontFile();
    // Whether a failure to open file has been told, so it is told once.
    bool missingTold = false;
    std::map<std::pair<zt_int32, bool>, TTF_Font *> fonts;

    ~FontCache()
    {
        closeAll();
        if (started)
            TTF_Quit();
    }

    // Caller holds lock.
    bool start()
    {
        if (!started && !startFailed) {
            started = TTF_Init() == 0;
            startFailed = !started;
        }
        return started;
    }

    // Caller holds lock.
    void closeAll()
    {
        for (auto &entry : fonts)
            if (entry.second != NULL)
                TTF_CloseFont(entry.second);
        fonts.clear();
    }

    // Caller holds lock. A size that failed to open is remembered as NULL,
    // so a missing file is tried once per size, not at every draw.
    TTF_Font *font(const CFontSpec &spec)
    {
        if (!start())
            return NULL;
        zt_int32 size = spec.pixelSize;
        if (size < 1)
            size = 1;
        if (size > largestPixelSize)
            size = largestPixelSize;
        const std::pair<zt_int32, bool> key(size, spec.bold);
        auto found = fonts.find(key);
        if (found != fonts.end())
            return found->second;
        TTF_Font *opened = TTF_OpenFont(file.c_str(), size);
        if (opened != NULL && spec.bold)
            TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
        if (opened == NULL && !missingTold) {
            // Texts drawn blank in silence look like a fault of the
            // application's own; the package that holds the default font is
            // not always installed.
            std::fprintf(stderr,
                         "vitrine: cannot open the font file %s: texts are drawn blank. Install it "
                         "(Debian: fonts-dejavu-core) or choose another with CFontRegistry::setFontFile.\n",
                         file.c_str());
            missingTold = true;
        }
        fonts[key] = opened;
        return opened;
    }
};

FontCache &cache()
{
    static FontCache instance;
    return instance;
}

} // namespace

const zt_char *CFontRegistry::defaultFontFile()
{
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool CFontRegistry::setFontFile(const zt_char *path)
{
    if (path == NULL || path[0] == '\0')
        return false;
    {
        FontCache &c = cache();
        std::lock_guard<std::mutex> guard(c.lock);
        if (!c.start())
            return false;
        TTF_Font *probe = TTF_OpenFont(path, 16);
        if (probe == NULL)
            return false;
        TTF_CloseFont(probe);
        c.closeAll();
        c.file = path;
        c.missingTold = false;
    }
    // After the change, outside the font lock (the text cache renders
    // under its own lock, which comes first): no text of the old file
    // outlives this.
    CTextCache::instance().clear();
    return true;
}

CMultiByteString CFontRegistry::fontFile()
{
    FontCache &c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    return CMultiByteString(c.file.c_str());
}

bool CFontRegistry::textSize(const std::string &text, const CFontSpec &font, zt_int32 *width, zt_int32 *height)
{
    int w = 0;
    int h = 0;
    bool measured = false;
    if (!text.empty()) {
        FontCache &c = cache();
        std::lock_guard<std::mutex> guard(c.lock);
        TTF_Font *f = c.font(font);
        measured = f != NULL && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0;
    }
    if (!measured)
        w = h = 0;
    if (width != NULL)
        *width = w;
    if (height != NULL)
        *height = h;
    return measured;
}

SDL_Surface *CFontRegistry::renderText(const std::string &text, const CFontSpec &font, const CColor &colour)
{
    if (text.empty())
        return NULL;
    FontCache &c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    TTF_Font *f = c.font(font);
    if (f == NULL)
        return NULL;
    const std::string shown = fittingPrefix(f, text);
    if (shown.empty())
        return NULL;
    const SDL_Color sdlColour = {colour.r, colour.g, colour.b, colour.a};
    return TTF_RenderUTF8_Blended(f, shown.c_str(), sdlColour);
}

ZT_END_NAMESPACE
