#ifndef VITRINE_TEXTCACHE_H
#define VITRINE_TEXTCACHE_H

#include "platform/basalt/global.h"
#include "platform/vitrine/specialvalues.h"

#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

struct SDL_Surface;

ZT_BEGIN_NAMESPACE

// Texts as CFontRegistry renders them, kept by (text, font, colour) so that
// a widget redrawn every frame renders its title once. The least recently
// drawn go first once the kept pixels pass a budget. Vitrine's own: the
// painter takes a text with acquire() and gives it back with release(),
// both under the cache's lock, so that a text dropped from the cache while
// drawn on another thread stays valid until given back.
class CTextCache
{
public:
    static CTextCache &instance();

    // text rendered in font and colour, NULL when it cannot be rendered
    // (CFontRegistry::renderText); hand it back with release().
    SDL_Surface *acquire(const std::string &text, const CFontSpec &font, const CColor &colour);
    void release(SDL_Surface *surface);
    // Forgets every text (the font file changed).
    void clear();

    // What is kept, for tests.
    std::size_t size();
    std::size_t keptBytes();

    // Kept pixels and entries at most; a text larger than a quarter of the
    // budget is rendered for each draw and never kept.
    static const std::size_t kBudgetBytes = 16u << 20;
    static const std::size_t kMostEntries = 8192;

    CTextCache(const CTextCache &) = delete;
    CTextCache &operator=(const CTextCache &) = delete;

private:
    CTextCache() = default;
    ~CTextCache();

    struct Entry {
        std::string text;
        zt_int32 pixelSize;
        bool bold;
        CColor colour;
        std::size_t hash;
        std::size_t bytes;
        SDL_Surface *surface;
    };
    using Entries = std::list<Entry>;

    // Caller holds the lock.
    void dropOldest();

    std::mutex m_lock;
    Entries m_entries; // most recently drawn first
    std::unordered_multimap<std::size_t, Entries::iterator> m_index;
    std::size_t m_bytes = 0;
};

ZT_END_NAMESPACE

#endif
