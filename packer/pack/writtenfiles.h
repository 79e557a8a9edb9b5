#ifndef ZT_PACKER_PACK_WRITTENFILES_H
#define ZT_PACKER_PACK_WRITTENFILES_H

#include "packer/pack/samefile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace ZT {

// The files one extraction has written, told by their identity, each with
// the entry name it was written for. A later entry whose path the file
// system takes for one of them (the same name in other letter case, where
// case is ignored, or in other separators) would be written over it.
class CWrittenFiles
{
public:
    // The file now at path, written for name.
    void add(const std::string &path, const std::string &name);
    // The name the file at path was written for; nullptr when path names
    // none of them.
    const std::string *writtenFor(const std::string &path) const;

private:
    struct IdentityHash {
        std::size_t operator()(const FileIdentity &identity) const
        {
            return std::hash<std::uint64_t>()(identity.index ^ (static_cast<std::uint64_t>(identity.volume) << 40));
        }
    };
    std::unordered_map<FileIdentity, std::string, IdentityHash> names;
};

} // namespace ZT

#endif
