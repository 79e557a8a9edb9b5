#ifndef VITRINE_RESOURCES_TESTS_TESTPACKS_H
#define VITRINE_RESOURCES_TESTS_TESTPACKS_H

// Packs and images for the resource tests: packs written by the packer's
// own writer from a temporary tree, packs laid out entry by entry where the
// order in the file matters, and PNG bytes of the SDL test pattern.

#include "tests/support/zttest/tempdir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vrtest {

struct PackFile
{
    std::string path;  // below the tree, '/' between folders
    std::string bytes;
};

// Writes files under <dir>/tree and packs them with the writer and method
// into <dir>/<packName>; gives the pack's path. The writer's progress
// lines are swallowed.
std::string packTree(const zttest::TempDir &dir, const std::vector<PackFile> &files, std::uint8_t method,
                     const std::string &packName = "img.pak");

// A pack whose index lists files in exactly this order (entry names with
// '\\' as written), data stored after the index in the same order.
std::string layPack(const std::string &path, const std::vector<PackFile> &files);

// The test pattern of sdltestimages.h, width x height, as PNG bytes.
std::string patternPng(int width, int height);

} // namespace vrtest

#endif
