// The writer and the reader together on a small tree made from each input:
// the first byte picks the method (of ZT_PACK_METHODS, in order), then
// each file is a name-length byte, the name (its bytes read as letters
// and directory breaks), a 2-byte length and the bytes. Properties:
// packDirectory succeeds; the pack lists exactly the tree's files under
// their relative names with backslashes; each reads back as the bytes
// written; a second pack of the same tree is the same bytes.
#include "fuzz/fuzzsupport.h"
#include "packer/format/packmethod.h"
#include "packer/pack/binarypackersave.h"
#include "packer/pack/binarysearchpacker.h"
#include "packer/pack/silentpackconsole.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace {

using zt_fuzz::check;
namespace fs = std::filesystem;

std::string nameOf(const std::uint8_t *bytes, std::size_t length)
{
    static const char letters[] = "abcdefghij.-_K";
    std::string name;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned pick = bytes[i] % 16;
        if (pick >= 14) {
            if (!name.empty() && name.back() != '/')
                name += '/';
        } else {
            name += letters[pick];
        }
    }
    while (!name.empty() && name.back() == '/')
        name.pop_back();
    return name;
}

// "." and ".." are no names of files of the tree.
bool hasDotLevel(const std::string &name)
{
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string level = name.substr(start, end - start);
        if (level == "." || level == "..")
            return true;
        start = end + 1;
    }
    return false;
}

std::string packOnce(const std::string &tree, const std::string &packPath, std::uint8_t method)
{
    ZT::CSilentPackConsole console;
    ZT::CZTBinaryPackerSave saver(console);
    check(saver.open(packPath), "the pack can be made");
    check(saver.packDirectory(tree, method), "a plain tree packs whole");
    saver.close();
    return zt_fuzz::readBytes(packPath);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static zt_fuzz::ScratchDir scratch;
    scratch.clear();
    if (size == 0)
        return 0;
#define ZT_FUZZ_METHOD(name, ...) ZT::name,
    static const std::uint8_t kMethods[] = {ZT_PACK_METHODS(ZT_FUZZ_METHOD)};
#undef ZT_FUZZ_METHOD
    const std::uint8_t method = kMethods[data[0] % (sizeof kMethods / sizeof kMethods[0])];
    const fs::path tree = fs::path(scratch / "tree");
    fs::create_directory(tree);

    std::map<std::string, std::string> files; // relative name with backslashes -> bytes
    std::size_t at = 1;
    while (at < size) {
        const std::size_t nameLength = data[at++] % 48;
        if (size - at < nameLength + 2)
            break;
        const std::string name = nameOf(data + at, nameLength);
        at += nameLength;
        const std::size_t length = std::min<std::size_t>(data[at] | (std::size_t(data[at + 1]) << 8), size - at - 2);
        at += 2;
        const std::string bytes(reinterpret_cast<const char *>(data) + at, length);
        at += length;
        if (name.empty() || name.size() > 100 || hasDotLevel(name))
            continue;
        // A name whose levels clash with a file or directory already made
        // is skipped.
        std::error_code error;
        const fs::path path = tree / name;
        fs::create_directories(path.parent_path(), error);
        if (error || fs::exists(path))
            continue;
        zt_fuzz::writeBytes(path.string(), bytes);
        std::string packed = name;
        for (char &c : packed) {
            if (c == '/')
                c = '\\';
        }
        files[packed] = bytes;
    }

    const std::string packPath = scratch / "out.pak";
    const std::string first = packOnce(tree.string(), packPath, method);
    ZT::CSilentPackConsole console;
    ZT::CZTBinarySearchPacker reader(console);
    check(reader.open(packPath), "the written pack opens");
    std::size_t listed = 0;
    reader.forEachEntryName([&](const std::string &name) {
        check(files.count(name) == 1, "every entry is a file of the tree");
        ++listed;
    });
    check(listed == files.size(), "every file of the tree is an entry");
    for (const auto &item : files) {
        char *bytes = nullptr;
        std::uint32_t length = 0;
        check(reader.read(item.first, &bytes, &length), "every entry reads");
        check(length == item.second.size() && std::memcmp(bytes, item.second.data(), length) == 0,
              "every entry reads as the file's bytes");
        reader.release(bytes);
    }
    reader.close();
    check(packOnce(tree.string(), packPath, method) == first, "the same tree gives the same pack");
    return 0;
}
