#include "platform/basalt/image.h"

#include "platform/basalt/sdl.h"

#include <climits>
#include <cstdint>

ZT_BEGIN_NAMESPACE

namespace {

// SDL_image knows more formats than these; only these three are images of
// ours, so the kind is settled from the bytes before anything is decoded.
const char *imageKind(SDL_RWops *source)
{
    if (IMG_isPNG(source))
        return "PNG";
    if (IMG_isJPG(source))
        return "JPG";
    if (IMG_isBMP(source))
        return "BMP";
    return NULL;
}

std::uint32_t le32(const std::uint8_t *p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t le16(const std::uint8_t *p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

// An uncompressed BMP must hold every row it declares. SDL does not check
// this once the pixel data passes 2 GB: it then hands out a huge image of
// zeros for a file of a few bytes.
bool bmpPixelsFit(const std::uint8_t *bytes, std::uint32_t size)
{
    const std::uint32_t fileHeader = 14;
    if (size < fileHeader + 4)
        return false;
    const std::uint32_t pixelOffset = le32(bytes + 10);
    const std::uint32_t infoSize = le32(bytes + 14);
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    if (infoSize == 12) {
        if (size < fileHeader + 12)
            return false;
        width = le16(bytes + 18);
        height = le16(bytes + 20);
        bitsPerPixel = le16(bytes + 24);
    } else if (infoSize >= 40) {
        if (size < fileHeader + 40)
            return false;
        const std::uint32_t compression = le32(bytes + 30);
        // Run-length coded rows have no fixed size; SDL reads them with checks.
        if (compression != 0 && compression != 3 && compression != 6)
            return true;
        const std::int32_t signedWidth = static_cast<std::int32_t>(le32(bytes + 18));
        const std::int32_t signedHeight = static_cast<std::int32_t>(le32(bytes + 22));
        width = signedWidth < 0 ? 0 : static_cast<std::uint64_t>(signedWidth);
        // A negative height stands for rows stored top down.
        height = signedHeight < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(signedHeight))
                                  : static_cast<std::uint64_t>(signedHeight);
        bitsPerPixel = le16(bytes + 28);
    } else {
        return false;
    }
    const std::uint64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    if (height != 0 && rowBytes > size / height)
        return false;
    return pixelOffset <= size - rowBytes * height;
}

} // namespace

CImage::CImage(const void *data, zt_uint32 size)
    : m_surface(NULL)
{
    if (data == NULL || size == 0 || size > static_cast<zt_uint32>(INT_MAX))
        return;
    SDL_RWops *source = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (source == NULL)
        return;
    const char *kind = imageKind(source);
    if (kind != NULL && SDL_strcmp(kind, "BMP") == 0 && !bmpPixelsFit(static_cast<const std::uint8_t *>(data), size))
        kind = NULL;
    if (kind != NULL)
        m_surface = IMG_LoadTyped_RW(source, 0, kind);
    SDL_RWclose(source);
}

CImage::~CImage()
{
    SDL_FreeSurface(m_surface);
}

zt_int32 CImage::width() const
{
    return m_surface != NULL ? m_surface->w : 0;
}

zt_int32 CImage::height() const
{
    return m_surface != NULL ? m_surface->h : 0;
}

ZT_END_NAMESPACE
