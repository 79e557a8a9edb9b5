#include "packer/pack/writtenfiles.h"

namespace ZT {

void CWrittenFiles::add(const std::string &path, const std::string &name)
{
    FileIdentity identity;
    if (fileIdentity(path, identity))
        names[identity] = name;
}

const std::string *CWrittenFiles::writtenFor(const std::string &path) const
{
    FileIdentity identity;
    if (names.empty() || !fileIdentity(path, identity))
        return nullptr;
    const auto found = names.find(identity);
    return found == names.end() ? nullptr : &found->second;
}

} // namespace ZT
