// Times opening a pack of many entries and looking entries up by name.
// Usage: packreader_bench <work dir> [entries] [lookups]
// Writes <work dir>/lookup.pak (entries of 16 bytes each, names
// "dirNN\fileNNNNNN.png", in an index order that is not name order), then
// prints the open time beside its floor, reading the head and index bytes
// from the page cache into fresh memory (fastest of a few runs of each,
// taken in turn), and the time per lookup (findEntry) and per read and
// release of a 16-byte entry, and the time to list every name in order.

#include "packer/format/byteorder.h"
#include "packer/format/packmethod.h"
#include "packer/format/packrecords.h"
#include "packer/pack/binarysearchpacker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::string entryName(unsigned i)
{
    char name[64];
    std::snprintf(name, sizeof name, "dir%02u\\file%06u.png", i % 100, i);
    return name;
}

bool writePack(const std::string &path, unsigned count)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    ZT::FileHead head = ZT::makeFileHead();
    head.fileCount = count;
    unsigned char headBytes[ZT::kFileHeadSize];
    ZT::putFileHead(headBytes, head);
    ZT::FileInfor info;
    info.method = ZT::Stored;
    unsigned char infoBytes[ZT::kFileInforSize];
    ZT::putFileInfor(infoBytes, info);
    std::fwrite(headBytes, 1, sizeof headBytes, file);
    std::fwrite(infoBytes, 1, sizeof infoBytes, file);

    const std::uint32_t dataStart = static_cast<std::uint32_t>(ZT::kIndexOffset + ZT::kFileAttribSize * count);
    unsigned char record[ZT::kFileAttribSize];
    for (unsigned i = 0; i < count; ++i) {
        ZT::FileAttrib entry;
        const std::string name = entryName(i);
        std::memcpy(entry.name, name.data(), name.size());
        entry.entryOffset = static_cast<std::uint32_t>(ZT::kIndexOffset + ZT::kFileAttribSize * i);
        entry.dataOffset = dataStart + 16 * i;
        entry.storedSize = entry.originalSize = 16;
        entry.method = ZT::Stored;
        ZT::putFileAttrib(record, entry);
        std::fwrite(record, 1, sizeof record, file);
    }
    std::vector<unsigned char> data(16u * count, 0x5A);
    std::fwrite(data.data(), 1, data.size(), file);
    return std::fclose(file) == 0;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What any reader must do to open: the head, the info record and the index
// read into memory of their own.
bool readIndexBytes(const std::string &path, unsigned count)
{
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    const std::size_t bytes = ZT::kIndexOffset + ZT::kFileAttribSize * count;
    std::unique_ptr<unsigned char[]> index(new unsigned char[bytes]);
    const bool ok = std::fread(index.get(), 1, bytes, file) == bytes;
    std::fclose(file);
    return ok;
}

constexpr int kOpenRuns = 5;

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <work dir> [entries] [lookups]\n", argv[0]);
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/lookup.pak";
    const unsigned count = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 100000;
    const unsigned lookups = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1000000;
    if (count == 0 || !writePack(path, count)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }

    std::vector<std::string> names;
    std::mt19937 random(12345);
    names.reserve(lookups);
    for (unsigned i = 0; i < lookups; ++i)
        names.push_back(entryName(random() % count));

    double floorSeconds = 1e9;
    double openSeconds = 1e9;
    for (int run = 0; run < kOpenRuns; ++run) {
        const auto floorStart = std::chrono::steady_clock::now();
        if (!readIndexBytes(path, count)) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        floorSeconds = std::min(floorSeconds, secondsSince(floorStart));

        ZT::CZTBinarySearchPacker fresh;
        const auto openStart = std::chrono::steady_clock::now();
        const bool opened = fresh.open(path);
        openSeconds = std::min(openSeconds, secondsSince(openStart));
        if (!opened) {
            std::fprintf(stderr, "cannot open %s\n", path.c_str());
            return 1;
        }
    }

    ZT::CZTBinarySearchPacker reader;
    if (!reader.open(path)) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return 1;
    }

    unsigned found = 0;
    const auto lookupStart = std::chrono::steady_clock::now();
    for (const std::string &name : names)
        found += reader.findEntry(name) ? 1 : 0;
    const double lookupSeconds = secondsSince(lookupStart);

    const unsigned reads = lookups < 100000 ? lookups : 100000;
    unsigned readBack = 0;
    const auto readStart = std::chrono::steady_clock::now();
    for (unsigned i = 0; i < reads; ++i) {
        char *data = nullptr;
        std::uint32_t size = 0;
        if (reader.read(names[i], &data, &size)) {
            readBack += size == 16 && data[0] == 0x5A && data[15] == 0x5A ? 1 : 0;
            reader.release(data);
        }
    }
    const double readSeconds = secondsSince(readStart);

    // What a resource manager does once after opening: every name, in order.
    unsigned listed = 0;
    const auto listStart = std::chrono::steady_clock::now();
    reader.forEachEntryName([&](const std::string &name) { listed += name.empty() ? 0 : 1; });
    const double listSeconds = secondsSince(listStart);

    const double lookupMicros = lookupSeconds * 1e6 / lookups;
    const double readMicros = readSeconds * 1e6 / reads;
    std::printf("pack of %u entries (%.1f MB of index)\n", count,
                static_cast<double>(ZT::kIndexOffset + ZT::kFileAttribSize * count) / 1e6);
    std::printf("open: %.2f ms; reading the index bytes: %.2f ms; ratio %.2f (goal <= 3)\n", openSeconds * 1e3,
                floorSeconds * 1e3, openSeconds / floorSeconds);
    std::printf("lookup (findEntry): %.3f us each over %u lookups, %u found (goal < 0.2)\n", lookupMicros, lookups,
                found);
    std::printf("read + release of a 16-byte entry: %.3f us each over %u reads (goal < 1)\n", readMicros, reads);
    std::printf("every name in name order (forEachEntryName): %.2f ms for %u names\n", listSeconds * 1e3, listed);
    return found == lookups && readBack == reads && listed == count ? 0 : 1;
}
