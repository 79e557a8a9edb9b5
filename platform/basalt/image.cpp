#include "basalt/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>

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
