/*
 * Builds the input for resource tests: pack files and PNG bytes. packTree writes real files and
 * hands their folder to the pack writer, while layPack puts head, index and data together itself,
 * so that the caller decides the order of entries. Each function throws std::runtime_error when a
 * step it checks fails.
 */
#include "tests/platform/vitrine/resources/testpacks.h"

#include "packer/format/packrecords.h"
#include "packer/pack/binarypackersave.h"
#include "packer/pack/silentpackconsole.h"
#include "tests/platform/basalt/system/sdltestimages.h"
#include "tests/support/zttest/fileutil.h"

#include <filesystem>
#include <stdexcept>

namespace vrtest {

std::string packTree(const zttest::TempDir &dir, const std::vector<PackFile> &files, std::uint8_t method,
                     const std::string &packName)
{
    // The folder name is fixed and nothing here empties it, so files from an earlier call with the
    // same dir are packed again.
    const std::string tree = dir / "tree";
    std::filesystem::create_directories(tree);
    for (const PackFile &file : files)
        dir.write("tree/" + file.path, file.bytes);

    const std::string packPath = dir / packName;
    std::filesystem::create_directories(std::filesystem::path(packPath).parent_path());
    ZT::CSilentPackConsole quiet;
    ZT::CZTBinaryPackerSave writer(quiet);
    const bool packed = writer.open(packPath) && writer.packDirectory(tree, method);
    // Runs after a failure too, so the writer is closed before the throw below.
    writer.close();
    if (!packed)
        throw std::runtime_error("could not pack " + tree);
    return packPath;
}

std::string layPack(const std::string &path, const std::vector<PackFile> &files)
{
    ZT::FileHead head = ZT::makeFileHead();
    head.fileCount = static_cast<std::uint32_t>(files.size());
    ZT::FileInfor info;
    info.method = 1;

    // Sized for head and index only; data follows. With files of 3 and 5 bytes, the first starts
    // at kIndexOffset + 2 * kFileAttribSize and the second 3 bytes later.
    std::string bytes(ZT::kIndexOffset + files.size() * ZT::kFileAttribSize, '\0');
    // Valid only until bytes grows, which is why the whole index is written before any data is
    // appended.
    auto *out = reinterpret_cast<unsigned char *>(&bytes[0]);
    ZT::putFileHead(out, head);
    ZT::putFileInfor(out + ZT::kFileHeadSize, info);
    std::uint32_t dataOffset = static_cast<std::uint32_t>(bytes.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        ZT::FileAttrib entry;
        entry.entryOffset = static_cast<std::uint32_t>(ZT::kIndexOffset + i * ZT::kFileAttribSize);
        entry.dataOffset = dataOffset;
        entry.storedSize = entry.originalSize = static_cast<std::uint32_t>(files[i].bytes.size());
        entry.method = 1;
        if (!ZT::setEntryName(entry, files[i].path))
            throw std::runtime_error("entry name too long: " + files[i].path);
        ZT::putFileAttrib(out + entry.entryOffset, entry);
        dataOffset += entry.storedSize;
    }
    for (const PackFile &file : files)
        bytes += file.bytes;
    zttest::writeFile(path, bytes);
    return path;
}

std::string patternPng(int width, int height)
{
    SDL_Surface *pattern = sdltest::makePattern(width, height);
    if (pattern == nullptr)
        throw std::runtime_error("no pattern surface");
    const std::vector<std::uint8_t> png = sdltest::encode(pattern, sdltest::Format::Png);
    // Freed before the check, so the throw does not leak the surface.
    SDL_FreeSurface(pattern);
    if (png.empty())
        throw std::runtime_error("no PNG bytes");
    return std::string(png.begin(), png.end());
}

} // namespace vrtest
