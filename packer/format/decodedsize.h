#ifndef ZT_PACKER_FORMAT_DECODEDSIZE_H
#define ZT_PACKER_FORMAT_DECODEDSIZE_H

// What a coded entry can decode to, known before a byte of output is
// allocated: an upper bound from the coded length alone, and the exact
// size from the stream's packets.

#include <cstdint>

namespace ZT {

// The most bytes codedLen coded bytes can expand to with the method: every
// two bytes an Rle8 repeat packet of 127, every three an Rle16 repeat of
// 127 units (254 bytes), every seventeen an LZSS group of eight 18-byte
// references; codedLen itself for Stored; 0 for an unknown method.
std::uint64_t maxDecodedSize(std::uint8_t method, std::uint32_t codedLen);

// Walks the stream's packet headers (and LZSS flag bytes) without decoding
// and gives the exact number of bytes it decodes to (Rle16: whole units, as
// bytes). False for a packet that runs past the coded bytes, and for a
// method that is no codec.
bool decodedSize(std::uint8_t method, const unsigned char *coded, std::uint32_t codedLen, std::uint64_t *size);

// The same for each method, as the rows of ZT_PACK_METHODS name them.
std::uint64_t storedMaxDecodedSize(std::uint32_t codedLen);
std::uint64_t rle8MaxDecodedSize(std::uint32_t codedLen);
std::uint64_t rle16MaxDecodedSize(std::uint32_t codedLen);
std::uint64_t lzssMaxDecodedSize(std::uint32_t codedLen);
bool rle8DecodedSize(const unsigned char *coded, std::uint32_t codedLen, std::uint64_t *size);
bool rle16DecodedSize(const unsigned char *coded, std::uint32_t codedLen, std::uint64_t *size);
bool lzssDecodedSize(const unsigned char *coded, std::uint32_t codedLen, std::uint64_t *size);

} // namespace ZT

#endif
