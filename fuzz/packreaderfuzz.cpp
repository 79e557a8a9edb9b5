// The pack reader on one pack file per input: open, find, read, readInto
// and extractAll into a scratch directory. Properties:
//  - open succeeds exactly when the head carries the signature and the
//    whole index fits in the file;
//  - an entry that reads gives its stored bytes (Stored) or what its
//    codec decodes its stored bytes to, of exactly its original size; read
//    and readInto agree; a name the index lacks is not found;
//  - extractAll writes only below its output directory: nothing lands
//    beside it or anywhere a name's ".." or root would lead, every file
//    written is an entry's, with the bytes of the first entry of that path
//    (a later one is refused, never written over it),
//    no temporary file stays, and with no entry failed every entry is there.
#include "fuzz/fuzzsupport.h"
#include "packer/format/byteorder.h"
#include "packer/format/codecs.h"
#include "packer/format/packmethod.h"
#include "packer/format/packrecords.h"
#include "packer/pack/binarysearchpacker.h"
#include "packer/pack/silentpackconsole.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using zt_fuzz::check;
namespace fs = std::filesystem;

struct IndexEntry {
    ZT::FileAttrib attrib;
    std::string name;
};

// The bytes an entry must read as, or false when it must not read.
bool expectedBytes(const std::string &pack, const ZT::FileAttrib &entry, std::string &bytes)
{
    if (std::uint64_t(entry.dataOffset) + entry.storedSize > pack.size())
        return false;
    const auto *stored = reinterpret_cast<const unsigned char *>(pack.data()) + entry.dataOffset;
    if (entry.method == ZT::Stored) {
        bytes.assign(pack, entry.dataOffset, entry.storedSize);
        return true;
    }
    // Coded entries of a small pack: the sizes stay small or the reader
    // refuses them before decoding, which the size bound below mirrors.
    if (entry.originalSize > 160 * (std::uint64_t(entry.storedSize) + 1))
        return false;
    bytes.assign(entry.originalSize, '\0');
    auto *out = reinterpret_cast<unsigned char *>(&bytes[0]);
    switch (entry.method) {
    case ZT::Rle8:
        return ZT::rle8Decode(stored, entry.storedSize, out, entry.originalSize);
    case ZT::Lzss:
        return ZT::lzssDecode(stored, entry.storedSize, out, entry.originalSize);
    case ZT::Rle16: {
        std::vector<std::uint16_t> units(entry.originalSize / 2);
        if (!ZT::rle16Decode(stored, entry.storedSize, units.data(), static_cast<std::uint32_t>(units.size())))
            return false;
        if (!units.empty())
            std::memcpy(out, units.data(), units.size() * 2);
        return true;
    }
    default:
        return false;
    }
}

std::string mappedPath(const std::string &name)
{
    std::string path = name;
    for (char &c : path) {
        if (c == '\\')
            c = '/';
    }
    return path;
}

// Whether directory is path itself or one of the levels above it.
bool leadsThrough(const fs::path &directory, const fs::path &path)
{
    auto d = directory.begin();
    auto p = path.begin();
    for (; d != directory.end(); ++d, ++p) {
        if (p == path.end() || *d != *p)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static zt_fuzz::ScratchDir scratch;
    scratch.clear();
    const std::string pack(reinterpret_cast<const char *>(data), size);
    const std::string packPath = scratch / "in.pak";
    zt_fuzz::writeBytes(packPath, pack);

    // The index as the format describes it.
    bool valid = size >= ZT::kIndexOffset;
    std::vector<IndexEntry> index;
    if (valid) {
        const ZT::FileHead head = ZT::getFileHead(data);
        valid = ZT::hasPackSignature(head) &&
                ZT::kIndexOffset + std::uint64_t(ZT::kFileAttribSize) * head.fileCount <= size;
        for (std::uint32_t i = 0; valid && i < head.fileCount; ++i) {
            const ZT::FileAttrib attrib = ZT::getFileAttrib(data + ZT::kIndexOffset + i * ZT::kFileAttribSize);
            index.push_back({attrib, ZT::entryName(attrib)});
        }
    }

    ZT::CSilentPackConsole console;
    ZT::CZTBinarySearchPacker reader(console);
    check(reader.open(packPath) == valid, "open succeeds exactly for a signed pack whose index fits");
    if (!valid)
        return 0;

    // The first entry of a name keeps it.
    std::map<std::string, ZT::FileAttrib> byName;
    for (const IndexEntry &entry : index)
        byName.emplace(entry.name, entry.attrib);
    std::size_t listed = 0;
    reader.forEachEntryName([&](const std::string &name) {
        check(byName.count(name) == 1, "every listed name is in the index");
        ++listed;
    });
    check(listed == byName.size(), "every name of the index is listed once");

    std::map<std::string, std::string> readable;
    for (const auto &item : byName) {
        char *bytes = nullptr;
        std::uint32_t length = 0;
        const bool read = reader.read(item.first, &bytes, &length);
        std::string expected;
        if (read) {
            check(expectedBytes(pack, item.second, expected), "an entry that reads is whole in the pack");
            check(length == expected.size(), "the size read is the entry's stored or original size");
            check(length == 0 || std::memcmp(bytes, expected.data(), length) == 0, "the bytes read are the entry's");
            readable[item.first] = expected;
            reader.release(bytes);
        }
        ZT::CAutoMemManager<char, ZT::CSimpleAlloc> buffer;
        const bool readInto = reader.readInto(item.first, buffer);
        check(readInto == read, "read and readInto agree");
        if (readInto)
            check(buffer.size() == expected.size() &&
                      (expected.empty() || std::memcmp(buffer.data(), expected.data(), expected.size()) == 0),
                  "readInto gives the bytes read gives");
    }
    const std::string absent = index.empty() ? std::string("a") : index.front().name + "~";
    if (byName.count(absent) == 0) {
        char *bytes = nullptr;
        std::uint32_t length = 0;
        check(!reader.read(absent, &bytes, &length) && !reader.findEntry(absent), "a name not listed is not found");
    }

    // Paths a name could reach outside the output directory: none exists
    // before, none may after.
    const fs::path outDir = fs::path(scratch / "out");
    fs::create_directory(outDir);
    std::set<fs::path> outside;
    for (const auto &item : byName) {
        const std::string mapped = mappedPath(item.first);
        const fs::path target = (mapped.size() && mapped[0] == '/') ? fs::path(mapped).lexically_normal()
                                                                     : (outDir / mapped).lexically_normal();
        const std::string relative = target.lexically_relative(outDir).generic_string();
        if (relative.empty() || relative == ".." || relative.compare(0, 3, "../") == 0) {
            std::error_code error;
            if (!fs::exists(fs::symlink_status(target, error)))
                outside.insert(target);
        }
    }

    reader.extractAll(outDir.string() + "/");
    for (const fs::path &target : outside) {
        std::error_code error;
        check(!fs::exists(fs::symlink_status(target, error)), "nothing lands outside the output directory");
    }
    const std::set<std::string> tree = zt_fuzz::listTree(scratch.path());
    for (const std::string &path : tree)
        check(path == "in.pak" || path == "out" || path.compare(0, 4, "out/") == 0, "nothing lands beside the output");

    // The entry each file must hold: the first readable one of its path,
    // in the index's (the names') order; a later one of the same path is
    // refused.
    std::map<fs::path, std::string> firstOfPath;
    for (const auto &item : readable)
        firstOfPath.emplace((outDir / mappedPath(item.first)).lexically_normal(), item.second);
    for (const std::string &path : tree) {
        if (path.compare(0, 4, "out/") != 0)
            continue;
        const fs::path full = (fs::path(scratch.path()) / path).lexically_normal();
        std::error_code error;
        if (fs::is_directory(fs::symlink_status(full, error))) {
            check(std::any_of(byName.begin(), byName.end(),
                              [&](const auto &item) {
                                  return leadsThrough(full, (outDir / mappedPath(item.first)).lexically_normal());
                              }),
                  "every directory made lies on an entry's path");
            continue;
        }
        const auto found = firstOfPath.find(full);
        check(found != firstOfPath.end(), "every file written is a readable entry's");
        check(zt_fuzz::readBytes(full.string()) == found->second, "a file holds the bytes of its path's first entry");
    }
    if (reader.failedEntries() == 0) {
        for (const auto &item : firstOfPath)
            check(tree.count(item.first.lexically_relative(scratch.path()).generic_string()) == 1,
                  "with no entry failed every entry is written");
    }
    return 0;
}
