#ifndef BASALT_IMAGE_H
#define BASALT_IMAGE_H

#include "platform/basalt/global.h"

struct SDL_Surface;

/// \file
/// Images decoded from memory.

ZT_BEGIN_NAMESPACE

/// An image decoded from PNG, JPEG or BMP bytes in memory; owns its
/// surface. Not copyable. One thread at a time.
///
/// Bytes of any other kind, or a damaged image, leave the object null:
/// isNull() is true, width() and height() are 0 and getSurface() is null.
class ZT_BASALT_DLL CImage
{
public:
    /// Decodes size bytes at data. The bytes are not kept: they may be
    /// released as soon as the constructor returns.
    CImage(const void *data, zt_uint32 size);
    /// Frees the surface.
    ~CImage();

    CImage(const CImage &) = delete;
    CImage &operator=(const CImage &) = delete;

    bool isNull() const { return m_surface == NULL; } ///< True when nothing was decoded.
    zt_int32 width() const;                           ///< Width in pixels; 0 when null.
    zt_int32 height() const;                          ///< Height in pixels; 0 when null.

    /// The decoded pixels. Owned by the image; valid until it is destroyed.
    SDL_Surface *getSurface() const { return m_surface; }

private:
    SDL_Surface *m_surface;
};

ZT_END_NAMESPACE

#endif
