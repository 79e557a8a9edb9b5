#ifndef ZT_PACKER_FORMAT_LZSSFORMAT_H
#define ZT_PACKER_FORMAT_LZSSFORMAT_H

// Internal: the constants of the LZSS stream, shared by both directions.

#include <cstddef>

namespace ZT {

constexpr unsigned kLzssRingSize = 4096;
constexpr unsigned kLzssRingMask = kLzssRingSize - 1;
constexpr unsigned kLzssMaxMatch = 18;                        // look-ahead
constexpr unsigned kLzssThreshold = 2;                        // longest match still sent as literals
constexpr unsigned kLzssStart = kLzssRingSize - kLzssMaxMatch; // 4078, first write position
constexpr unsigned char kLzssFill = 0x20;
constexpr std::size_t kLzssMaxGroup = 1 + 8 * 2;               // flag byte and eight references

} // namespace ZT

#endif
