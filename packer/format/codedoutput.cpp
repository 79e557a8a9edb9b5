/*
 * Provides one allocator table with static lifetime, so the reference CCodedOutput keeps stays
 * valid.
 */
#include "packer/format/codedoutput.h"

#include "packer/format/automemmanager.h"

namespace ZT {

const CodecAllocator &cCodecAllocator()
{
    static const CodecAllocator allocator{CSimpleAlloc::resize, CSimpleAlloc::release};
    return allocator;
}

} // namespace ZT
