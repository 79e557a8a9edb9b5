/*
 * Answers questions about image packs from memory and goes back to the file only when its stamp
 * has changed. Both public methods go through pack(), which compares stamps and rereads the entry
 * names when needed; image sizes are decoded later, one entry at a time, and kept with their pack.
 * A changed stamp therefore drops names and image results together.
 */
#include "tools/hmilsp/packcatalog.h"

#include "packer/pack/binarysearchpacker.h"
#include "packer/pack/packconsole.h"
#include "platform/basalt/image.h"

#include <filesystem>

namespace ZT {

namespace {

// The reader's texts would land on the protocol's stream.
class CQuietConsole : public IPackConsole
{
public:
    void out(const std::string &) override {}
    void err(const std::string &) override {}
};

// Changes when the file does (its size and time), "" when there is none.
std::string stampOf(const std::string &path)
{
    // With an error code these calls report failure without throwing, even if the file vanishes
    // between them.
    std::error_code error;
    const std::filesystem::path file(path);
    if (!std::filesystem::is_regular_file(file, error))
        return "";
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    const auto time = std::filesystem::last_write_time(file, error).time_since_epoch().count();
    return std::to_string(size) + ":" + std::to_string(static_cast<long long>(time));
}

} // namespace

CPackCatalog::Pack &CPackCatalog::pack(const std::string &packPath)
{
    const std::string stamp = stampOf(packPath);
    std::map<std::string, Pack>::iterator at = m_packs.find(packPath);
    // A missing file has the stamp "", which matches too: its empty entry serves until the file
    // appears.
    if (at != m_packs.end() && at->second.stamp == stamp)
        return at->second;
    // Only a new path can empty the map: with 8 packs held, a ninth clears them all, while a
    // changed one is replaced in place. Clearing ends references handed out earlier, including
    // those from entryNames().
    if (at == m_packs.end() && m_packs.size() >= MaxPacks)
        m_packs.clear();
    Pack &entry = m_packs[packPath];
    entry = Pack();
    entry.stamp = stamp;
    if (!stamp.empty()) {
        CQuietConsole console;
        CZTBinarySearchPacker reader(console);
        if (reader.open(packPath)) {
            reader.forEachEntryName([&entry](const std::string &name) { entry.names.push_back(name); });
            reader.close();
        }
    }
    return entry;
}

const std::vector<std::string> &CPackCatalog::entryNames(const std::string &packPath)
{
    return pack(packPath).names;
}

CImageEntryInfo CPackCatalog::imageEntry(const std::string &packPath, const std::string &entry)
{
    Pack &held = pack(packPath);
    const std::map<std::string, CImageEntryInfo>::const_iterator known = held.images.find(entry);
    if (known != held.images.end())
        return known->second;
    CImageEntryInfo info;
    CQuietConsole console;
    CZTBinarySearchPacker reader(console);
    if (!held.stamp.empty() && reader.open(packPath) && reader.findEntry(entry)) {
        char *data = NULL;
        std::uint32_t size = 0;
        if (reader.read(entry, &data, &size)) {
            info.found = true;
            info.bytes = size;
            const CImage image(data, size);
            info.decoded = !image.isNull();
            // The dimensions are taken before the data is released.
            info.width = image.width();
            info.height = image.height();
            reader.release(data);
        }
        reader.close();
    }
    if (held.images.size() >= MaxImages)
        held.images.clear();
    // Failures are kept as well, so a missing or undecodable entry is not tried again until the
    // pack changes or the images are cleared.
    held.images[entry] = info;
    return info;
}

} // namespace ZT
