#ifndef ZT_PACKER_PACK_TEXTCONVERT_H
#define ZT_PACKER_PACK_TEXTCONVERT_H

#include <string>

namespace ZT {

// Conversions with the system's ANSI code page, used by the directory walk.
// Both give an empty result when the conversion yields nothing.
std::string toMultiByte(const std::wstring &text);
// A leading U+FEFF is removed from the result.
std::wstring toWide(const std::string &text);

} // namespace ZT

#endif
