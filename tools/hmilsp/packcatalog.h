#ifndef HMILSP_PACKCATALOG_H
#define HMILSP_PACKCATALOG_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ZT {

struct CImageEntryInfo {
    bool found = false;   // the pack holds the entry
    bool decoded = false; // and it is an image the runtime decodes
    std::uint32_t bytes = 0;
    int width = 0;
    int height = 0;
};

// What the image packets of the descriptions being edited hold: their
// entry names, and an entry's size as an image. A pack is read again when
// its file changes; only a few are kept.
class CPackCatalog
{
public:
    // Entry names in byte order; empty for a pack that cannot be opened.
    const std::vector<std::string> &entryNames(const std::string &packPath);
    CImageEntryInfo imageEntry(const std::string &packPath, const std::string &entry);

private:
    struct Pack {
        std::string stamp;
        std::vector<std::string> names;
        std::map<std::string, CImageEntryInfo> images;
    };
    Pack &pack(const std::string &packPath);

    static const std::size_t MaxPacks = 8;
    static const std::size_t MaxImages = 4096;
    std::map<std::string, Pack> m_packs;
};

} // namespace ZT

#endif
