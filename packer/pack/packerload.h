#ifndef ZT_PACKER_PACK_PACKERLOAD_H
#define ZT_PACKER_PACK_PACKERLOAD_H

#include "packer/format/automemmanager.h"

#include <cstdint>
#include <string>

namespace ZT {

// Reads single entries of a pack by name. Arrays handed out by read are
// owned by the caller until given back with release.
class CZTPackerLoad {
public:
    virtual ~CZTPackerLoad() = default;
    virtual bool open(const std::string &packPath) = 0;
    virtual bool close() = 0;
    virtual bool readInto(const std::string &name, CAutoMemManager<char, CSimpleAlloc> &buffer) = 0;
    virtual bool read(const std::string &name, char **data, std::uint32_t *size) = 0;
    virtual bool release(char *data) = 0;
};

} // namespace ZT

#endif
