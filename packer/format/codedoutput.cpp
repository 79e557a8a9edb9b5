/*
 * Wraps realloc and free as a CodecAllocator with static lifetime, since CCodedOutput keeps only a
 * reference to its allocator.
 */
#include "packer/format/codedoutput.h"

#include <cstdlib>

namespace ZT {

namespace {

void *cResize(void *block, std::size_t bytes) { return std::realloc(block, bytes); }
void cRelease(void *block) { std::free(block); }

} // namespace

const CodecAllocator &cCodecAllocator()
{
    static const CodecAllocator allocator{cResize, cRelease};
    return allocator;
}

} // namespace ZT
