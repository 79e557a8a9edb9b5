/*
 * Hands out rendered texts as shared SDL surfaces, counted by each surface's own reference count.
 * A lookup goes from a hash to entries in a recency list and compares them in full; a miss renders
 * the text and makes room from the list's tail. List, index and byte total change together under
 * one mutex, and a surface got from acquire() needs one matching release().
 */
#include "platform/vitrine/textcache.h"

#include "platform/basalt/sdl.h"
#include "platform/vitrine/fontregistry.h"

#include <functional>
#include <string_view>

ZT_BEGIN_NAMESPACE

namespace {

// Bold sits at bit 32 and the pixel size from bit 33 upwards, above the colour. Two texts may
// still share a hash; acquire() compares the fields themselves.
std::size_t hashOf(const std::string &text, zt_int32 pixelSize, bool bold, const CColor &colour)
{
    std::size_t h = std::hash<std::string_view>()(std::string_view(text));
    const std::size_t look = static_cast<std::size_t>(pixelSize) << 33 ^ static_cast<std::size_t>(bold) << 32 ^
                             static_cast<std::size_t>(colour.r) << 24 ^ static_cast<std::size_t>(colour.g) << 16 ^
                             static_cast<std::size_t>(colour.b) << 8 ^ colour.a;
    return h ^ (look + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

bool sameColour(const CColor &a, const CColor &b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

CTextCache &CTextCache::instance()
{
    static CTextCache cache;
    return cache;
}

CTextCache::~CTextCache()
{
    clear();
}

SDL_Surface *CTextCache::acquire(const std::string &text, const CFontSpec &font, const CColor &colour)
{
    const std::size_t hash = hashOf(text, font.pixelSize, font.bold, colour);
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_index.equal_range(hash);
    for (auto it = found.first; it != found.second; ++it) {
        Entry &e = *it->second;
        if (e.pixelSize == font.pixelSize && e.bold == font.bold && sameColour(e.colour, colour) && e.text == text) {
            // Moving the node to the front keeps its iterator valid, so the index needs no change.
            m_entries.splice(m_entries.begin(), m_entries, it->second);
            ++e.surface->refcount;
            return e.surface;
        }
    }
    // Rendered under the lock: a font change clears the cache after it,
    // so no text of the old font is kept.
    SDL_Surface *rendered = CFontRegistry::renderText(text, font, colour);
    if (rendered == NULL)
        return NULL;
    const std::size_t bytes = static_cast<std::size_t>(rendered->pitch) * static_cast<std::size_t>(rendered->h);
    // The budget is 16 MiB, so a text above 4 MiB leaves with the caller's reference alone, and
    // release() frees it.
    if (bytes > kBudgetBytes / 4)
        return rendered;
    while (!m_entries.empty() && (m_bytes + bytes > kBudgetBytes || m_entries.size() >= kMostEntries))
        dropOldest();
    m_entries.push_front(Entry{text, font.pixelSize, font.bold, colour, hash, bytes, rendered});
    m_index.emplace(hash, m_entries.begin());
    m_bytes += bytes;
    // One reference is the cache's, one the caller's; dropping the entry gives back just the
    // first.
    ++rendered->refcount;
    return rendered;
}

void CTextCache::release(SDL_Surface *surface)
{
    std::lock_guard<std::mutex> guard(m_lock);
    SDL_FreeSurface(surface);
}

void CTextCache::clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    while (!m_entries.empty())
        dropOldest();
}

std::size_t CTextCache::size()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_entries.size();
}

std::size_t CTextCache::keptBytes()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_bytes;
}

// The list must not be empty. Entries can share a hash, so the index link is matched by list
// position, and it is erased while that iterator is still valid.
void CTextCache::dropOldest()
{
    const Entries::iterator oldest = std::prev(m_entries.end());
    const auto found = m_index.equal_range(oldest->hash);
    for (auto it = found.first; it != found.second; ++it)
        if (it->second == oldest) {
            m_index.erase(it);
            break;
        }
    m_bytes -= oldest->bytes;
    SDL_FreeSurface(oldest->surface);
    m_entries.erase(oldest);
}

ZT_END_NAMESPACE
