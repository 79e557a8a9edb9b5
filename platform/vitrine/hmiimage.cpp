#include "platform/vitrine/hmiimage.h"

#include "platform/basalt/image.h"
#include "platform/basalt/sdl.h"
#include "platform/vitrine/resmanage.h"

#include <cstdint>
#include <new>
#include <string>

ZT_BEGIN_NAMESPACE

namespace {

// True for a text of decimal digits only, an image number; number is then
// its value, or -1 beyond 32 bits, which no entry stands for.
bool isNumberText(const CMultiByteString &text, zt_int32 &number)
{
    const std::string &digits = text.toStdString();
    if (digits.empty())
        return false;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
        if (value <= INT32_MAX)
            value = value * 10 + (c - '0');
    }
    number = value <= INT32_MAX ? static_cast<zt_int32>(value) : -1;
    return true;
}

} // namespace

CHMIImage::CHMIImage(const zt_char *nameOrNumber, CResManage *resources)
    : m_key(nameOrNumber), m_resources(resources), m_image(NULL), m_tried(false), m_decodes(0)
{
}

CHMIImage::~CHMIImage()
{
    delete m_image;
}

const CMultiByteString &CHMIImage::key() const
{
    return m_key;
}

CResManage *CHMIImage::resources() const
{
    return m_resources;
}

CMultiByteString CHMIImage::entryName() const
{
    zt_int32 number = -1;
    if (!isNumberText(m_key, number))
        return m_key;
    if (number < 0 || m_resources == NULL)
        return CMultiByteString();
    return m_resources->entryForNumber(number);
}

bool CHMIImage::load()
{
    if (m_tried)
        return m_image != NULL;
    m_tried = true;
    if (m_resources == NULL || !m_resources->isOpen())
        return false;
    const CMultiByteString entry = entryName();
    if (entry.isEmpty())
        return false;

    char *data = NULL;
    std::uint32_t size = 0;
    if (!m_resources->readEntry(entry.toStdString(), &data, &size))
        return false;
    // The bytes are given back at once: the decoded surface does not need
    // them, and the reader counts what is still out.
    CImage *image = new (std::nothrow) CImage(data, size);
    m_resources->releaseEntry(data);
    ++m_decodes;
    if (image == NULL || image->isNull()) {
        delete image;
        return false;
    }
    m_image = image;
    return true;
}

bool CHMIImage::isNull()
{
    return !load();
}

zt_int32 CHMIImage::width()
{
    return load() ? m_image->width() : 0;
}

zt_int32 CHMIImage::height()
{
    return load() ? m_image->height() : 0;
}

SDL_Surface *CHMIImage::surface()
{
    return load() ? m_image->getSurface() : NULL;
}

bool CHMIImage::draw(SDL_Surface *destination, zt_int32 x, zt_int32 y, zt_int32 clipWidth, zt_int32 clipHeight)
{
    if (destination == NULL || !load())
        return false;
    const zt_int32 width = m_image->width() < clipWidth ? m_image->width() : clipWidth;
    const zt_int32 height = m_image->height() < clipHeight ? m_image->height() : clipHeight;
    if (width <= 0 || height <= 0)
        return false;
    // Boxes wholly outside the destination are settled here, which keeps
    // the sums SDL makes while clipping within range.
    if (x >= destination->w || y >= destination->h || x <= -width || y <= -height)
        return false;
    SDL_Rect source = {0, 0, width, height};
    SDL_Rect target = {x, y, width, height};
    if (SDL_BlitSurface(m_image->getSurface(), &source, destination, &target) != 0)
        return false;
    return target.w > 0 && target.h > 0;
}

zt_int32 CHMIImage::decodeCount() const
{
    return m_decodes;
}

ZT_END_NAMESPACE
