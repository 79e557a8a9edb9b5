#ifndef VITRINE_HMIIMAGE_H
#define VITRINE_HMIIMAGE_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"
#include "platform/vitrine/vitrinedll.h"

struct SDL_Surface;

ZT_BEGIN_NAMESPACE

class CImage;
class CResManage;

/// The image an image property carries: an entry of a resource manager's
/// packet, named by its entry name ("icons\\home.png") or by a number text
/// ("7", see CResManage::entryForNumber). Decoded on first use, at most
/// once; an entry the packet lacks, or one that does not decode, gives an
/// empty image that draws nothing. Owned by the manager's registry or slot
/// table once stored there; until then its maker's, to destroy before the
/// manager goes. Not locked: decoding reads the packet, which one thread
/// at a time does (see CResManage).
class ZT_VITRINE_DLL CHMIImage
{
public:
    /// An image not decoded yet, reading from resources (not owned; NULL
    /// gives an empty image).
    CHMIImage(const zt_char *nameOrNumber, CResManage *resources);
    /// Frees the decoded picture.
    ~CHMIImage();
    CHMIImage(const CHMIImage &) = delete;
    CHMIImage &operator=(const CHMIImage &) = delete;

    /// The text it was made from.
    const CMultiByteString &key() const;
    /// The manager it reads from.
    CResManage *resources() const;
    /// The pack entry it stands for: the text itself, or for a text of
    /// decimal digits only the entry of that number (empty when the packet
    /// has none).
    CMultiByteString entryName() const;

    /// Decodes the entry when that has not been tried yet; true when there
    /// is a picture.
    bool load();
    /// True for an empty image (decodes first, as load() does).
    bool isNull();
    /// The picture's width, 0 when empty (decodes first).
    zt_int32 width();
    /// The picture's height, 0 when empty (decodes first).
    zt_int32 height();
    /// The decoded surface, the image's own (never free it); NULL for an
    /// empty image.
    SDL_Surface *surface();

    /// Draws the picture with its top left corner at (x, y) of destination,
    /// clipped to clipWidth x clipHeight from there (the widget's box); false
    /// when there is nothing to draw.
    bool draw(SDL_Surface *destination, zt_int32 x, zt_int32 y, zt_int32 clipWidth, zt_int32 clipHeight);

    /// How often the entry was decoded (0 or 1), for tests and tools.
    zt_int32 decodeCount() const;

private:
    CMultiByteString m_key;
    CResManage *m_resources;
    CImage *m_image;
    bool m_tried;
    zt_int32 m_decodes;
};

ZT_END_NAMESPACE

#endif
