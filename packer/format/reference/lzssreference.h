#ifndef ZT_PACKER_FORMAT_REFERENCE_LZSSREFERENCE_H
#define ZT_PACKER_FORMAT_REFERENCE_LZSSREFERENCE_H

#include <cstddef>
#include <vector>

// A plain rendering of the tree-searching LZSS encoder, global arrays and
// all, as the yardstick for ZT::lzssEncode's output and speed. Every call
// starts from the state of a freshly started program. Not thread-safe.
std::vector<unsigned char> referenceLzssEncode(const unsigned char *src, std::size_t srcLen);

#endif
