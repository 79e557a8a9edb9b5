#ifndef ZT_PACKER_PACK_FILEENTRY_H
#define ZT_PACKER_PACK_FILEENTRY_H

#include <cstdint>
#include <string>

namespace ZT {

// One file found by the writer's directory walk.
struct FileEntry {
    std::string path; // the packed directory, a backslash, the path below it
    std::uint32_t sizeHigh = 0;
    std::uint32_t sizeLow = 0;
};

} // namespace ZT

#endif
