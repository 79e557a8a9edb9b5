#ifndef ZT_PACKER_PACK_PACKERSAVE_H
#define ZT_PACKER_PACK_PACKERSAVE_H

#include <cstdint>
#include <string>

namespace ZT {

// Writes one directory tree as one pack.
class CZTPackerSave {
public:
    virtual ~CZTPackerSave() = default;
    virtual bool open(const std::string &packPath) = 0;
    virtual bool close() = 0;
    virtual bool packDirectory(const std::string &directory, std::uint8_t method) = 0;
};

} // namespace ZT

#endif
