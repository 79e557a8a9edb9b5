#ifndef ZT_PACKER_SAMEFILE_H
#define ZT_PACKER_SAMEFILE_H

#include <string>

namespace ZT {

// Whether both paths name one existing file, told by its volume and file
// index rather than by its name (a link, another spelling or case).
bool isSameFile(const std::string &a, const std::string &b);

} // namespace ZT

#endif
