#ifndef ZT_PACKER_SAMEFILE_H
#define ZT_PACKER_SAMEFILE_H

#include <cstdint>
#include <string>

namespace ZT {

// What tells one existing file from every other: its volume and its index
// on that volume, whatever the name it was reached by (a link, another
// spelling or case).
struct FileIdentity {
    std::uint32_t volume = 0;
    std::uint64_t index = 0;

    bool operator==(const FileIdentity &other) const { return volume == other.volume && index == other.index; }
};

// False when path names no file that can be asked.
bool fileIdentity(const std::string &path, FileIdentity &identity);

// Whether both paths name one existing file.
bool isSameFile(const std::string &a, const std::string &b);

} // namespace ZT

#endif
