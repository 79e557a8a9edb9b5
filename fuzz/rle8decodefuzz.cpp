/*
 * Hands each input to fuzzCodec with the RLE8 encoder and decoder over bytes.
 */
#include "fuzz/codecfuzz.h"
#include "packer/format/codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    zt_fuzz::fuzzCodec(zt_fuzz::Codec<unsigned char>{ZT::rle8Encode, ZT::rle8Decode}, data, size);
    return 0;
}
