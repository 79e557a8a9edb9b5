#ifndef BASALT_IMAGE_H
#define BASALT_IMAGE_H

#include "platform/basalt/global.h"

struct SDL_Surface;

ZT_BEGIN_NAMESPACE

// An image decoded from PNG, JPEG or BMP bytes in memory. The bytes are not
// kept: they may be released as soon as the constructor returns. Bytes of
// any other kind, or a damaged image, leave the object null: isNull() is
// true, width() and height() are 0 and getSurface() is null.
class ZT_BASALT_DLL CImage
{
public:
    CImage(const void *data, zt_uint32 size);
    ~CImage();

    CImage(const CImage &) = delete;
    CImage &operator=(const CImage &) = delete;

    bool isNull() const { return m_surface == NULL; }
    zt_int32 width() const;
    zt_int32 height() const;

    // Owned by the image; valid until it is destroyed.
    SDL_Surface *getSurface() const { return m_surface; }

private:
    SDL_Surface *m_surface;
};

ZT_END_NAMESPACE

#endif
