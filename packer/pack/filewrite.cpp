#include "packer/pack/filewrite.h"

#if defined(ZT_PACK_TEST_SEAM)
#include "platform/win32/crtfile.h"

#include <cerrno>
#endif

namespace ZT {

#if defined(ZT_PACK_TEST_SEAM)

namespace {

std::uint64_t fileSizeLimit = kNoFileSizeLimit;

} // namespace

void setFileSizeLimitForTests(std::uint64_t limit)
{
    fileSizeLimit = limit;
}

#endif

bool writeFileBytes(std::FILE *file, const void *bytes, std::size_t length)
{
    if (length == 0)
        return true;
#if defined(ZT_PACK_TEST_SEAM)
    if (fileSizeLimit != kNoFileSizeLimit) {
        const long long position = _ftelli64(file);
        if (position < 0)
            return false;
        const std::uint64_t at = static_cast<std::uint64_t>(position);
        // As the system would: what fits is written, the rest fails.
        if (at + length > fileSizeLimit) {
            const std::size_t fits = at < fileSizeLimit ? static_cast<std::size_t>(fileSizeLimit - at) : 0;
            if (fits != 0)
                std::fwrite(bytes, 1, fits, file);
            errno = ENOSPC;
            return false;
        }
    }
#endif
    return std::fwrite(bytes, 1, length, file) == length;
}

} // namespace ZT
