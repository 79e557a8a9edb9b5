#ifndef ZT_PACKER_FORMAT_PACKMETHOD_H
#define ZT_PACKER_FORMAT_PACKMETHOD_H

#include <cstdint>

namespace ZT {

// Every way a pack stores an entry's bytes, once: X(enumerator, code,
// unit, encoder, decoder, decoded size, bound). The code is one unsigned
// byte in the pack's info record and in every index entry; unit is the
// bytes one coded unit holds. The functions work on whole entries in
// bytes (packmethods.cpp gives Rle16's over its 2-byte units) and make
// the table of packmethods.h: Stored has no codec, its bytes are stored
// as they are.
#define ZT_PACK_METHODS(X)                                                                                             \
    X(Stored, 1, 1, nullptr, nullptr, nullptr, storedMaxDecodedSize)                                                   \
    X(Rle8, 2, 1, rle8Encode, rle8Decode, rle8DecodedSize, rle8MaxDecodedSize)                                         \
    X(Rle16, 3, 2, rle16EncodeBytes, rle16DecodeBytes, rle16DecodedSize, rle16MaxDecodedSize)                          \
    X(Lzss, 4, 1, lzssEncode, lzssDecode, lzssDecodedSize, lzssMaxDecodedSize)

enum PackMethod : std::uint8_t {
#define ZT_PACK_METHOD_ENUMERATOR(name, code, ...) name = code,
    ZT_PACK_METHODS(ZT_PACK_METHOD_ENUMERATOR)
#undef ZT_PACK_METHOD_ENUMERATOR
};

} // namespace ZT

#endif
