/*
 * Draws fills, frames, images and text onto an SDL surface in widget coordinates. A drawing call
 * shifts its rectangle by the origin, cuts it against m_clip in visiblePart() and gives up when
 * nothing is left; otherwise it sets the surface's clip through useClip() and draws. m_clip is
 * fixed in the constructor, and the destructor lifts the clip from the surface. Sums of origin and
 * offset are formed in 64 bits, since they can exceed an int.
 */
#include "platform/vitrine/painter.h"

#include "platform/basalt/screen.h"
#include "platform/basalt/sdl.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/textcache.h"

#include <algorithm>
#include <cstdint>
#include <limits>

ZT_BEGIN_NAMESPACE

namespace {

// Rectangles are cut in 64 bits: a description may place a widget
// anywhere an int reaches.
bool intersect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, const CRect &with, CRect *out)
{
    const std::int64_t left = std::max<std::int64_t>(x, with.x);
    const std::int64_t top = std::max<std::int64_t>(y, with.y);
    const std::int64_t right = std::min<std::int64_t>(x + width, static_cast<std::int64_t>(with.x) + with.width);
    const std::int64_t bottom = std::min<std::int64_t>(y + height, static_cast<std::int64_t>(with.y) + with.height);
    // Empty rectangles and ones that merely touch count as no overlap, and out is left as it was:
    // 0 to 10 against a clip starting at 10 gives left 10 and right 10.
    if (width <= 0 || height <= 0 || right <= left || bottom <= top)
        return false;
    out->x = static_cast<zt_int32>(left);
    out->y = static_cast<zt_int32>(top);
    out->width = static_cast<zt_int32>(right - left);
    out->height = static_cast<zt_int32>(bottom - top);
    return true;
}

// Whether a rectangle survives the narrowing to zt_blitSurface()'s arguments, signed 16 bits for
// positions and unsigned 16 bits for sizes: an x of 40000 fails, a width of 40000 passes. Sizes
// have no lower test here; those from intersect() are at least 1.
bool fitsBlit(const CRect &r)
{
    return r.x >= std::numeric_limits<zt_int16>::min() && r.x <= std::numeric_limits<zt_int16>::max() &&
           r.y >= std::numeric_limits<zt_int16>::min() && r.y <= std::numeric_limits<zt_int16>::max() &&
           r.width <= std::numeric_limits<zt_uint16>::max() && r.height <= std::numeric_limits<zt_uint16>::max();
}

bool fitsInt32(std::int64_t v)
{
    return v >= std::numeric_limits<zt_int32>::min() && v <= std::numeric_limits<zt_int32>::max();
}

} // namespace

CPainter::CPainter(SDL_Surface *target, zt_int32 originX, zt_int32 originY, const CRect &clip)
    : m_target(target), m_originX(originX), m_originY(originY), m_clip()
{
    // The clip never reaches beyond the surface.
    if (target != NULL) {
        CRect whole;
        whole.width = target->w;
        whole.height = target->h;
        if (!intersect(clip.x, clip.y, clip.width, clip.height, whole, &m_clip))
            m_clip = CRect();
    }
}

CPainter::~CPainter()
{
    if (m_target != NULL)
        SDL_SetClipRect(m_target, NULL);
}

bool CPainter::visiblePart(zt_int32 x, zt_int32 y, zt_int32 width, zt_int32 height, CRect *out) const
{
    if (m_target == NULL)
        return false;
    return intersect(static_cast<std::int64_t>(m_originX) + x, static_cast<std::int64_t>(m_originY) + y, width, height,
                     m_clip, out);
}

void CPainter::useClip() const
{
    // Callers come here only after visiblePart() succeeded, so m_target is not NULL. As each
    // drawing call sets the clip anew, a painter still works after another one on the same surface
    // has gone and reset it.
    const SDL_Rect r = {m_clip.x, m_clip.y, m_clip.width, m_clip.height};
    SDL_SetClipRect(m_target, &r);
}

void CPainter::fillRect(zt_int32 x, zt_int32 y, zt_int32 width, zt_int32 height, const CColor &colour)
{
    CRect part;
    if (colour.a == 0 || !visiblePart(x, y, width, height, &part))
        return;
    useClip();
    if (colour.a == 255) {
        SDL_Rect r = {part.x, part.y, part.width, part.height};
        SDL_FillRect(m_target, &r, SDL_MapRGB(m_target->format, colour.r, colour.g, colour.b));
        return;
    }
    // SDL_FillRect() writes pixels without blending, so a partly transparent colour is first put
    // on a layer the size of the visible part, and blitting that layer does the mixing. If the
    // layer cannot be made, nothing is drawn.
    SDL_Surface *layer = SDL_CreateRGBSurfaceWithFormat(0, part.width, part.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (layer == NULL)
        return;
    SDL_FillRect(layer, NULL, SDL_MapRGBA(layer->format, colour.r, colour.g, colour.b, colour.a));
    SDL_SetSurfaceBlendMode(layer, SDL_BLENDMODE_BLEND);
    if (fitsBlit(part))
        zt_blitSurface(m_target, layer, static_cast<zt_int16>(part.x), static_cast<zt_int16>(part.y), 0, 0,
                       static_cast<zt_uint16>(part.width), static_cast<zt_uint16>(part.height));
    SDL_FreeSurface(layer);
}

void CPainter::drawFrame(zt_int32 x, zt_int32 y, zt_int32 width, zt_int32 height, const CColor &colour,
                         zt_int32 lineWidth)
{
    if (lineWidth <= 0 || width <= 0 || height <= 0)
        return;
    // Each side is held to half the rectangle, rounded up, so a thick line fills it without
    // reaching outside: width 5 with lineWidth 10 gives 3.
    const zt_int32 across = std::min(lineWidth, (width + 1) / 2);
    const zt_int32 down = std::min(lineWidth, (height + 1) / 2);
    fillRect(x, y, width, down, colour);
    fillRect(x, static_cast<zt_int32>(static_cast<std::int64_t>(y) + height - down), width, down, colour);
    // The sides run only between the top and bottom bars, so a partly transparent colour is not
    // blended twice in the corners. For a height of 50 and a line of 2 they are 46 high; when the
    // bars meet, the height is 0 or less and fillRect() draws nothing.
    fillRect(x, y + down, across, height - 2 * down, colour);
    fillRect(static_cast<zt_int32>(static_cast<std::int64_t>(x) + width - across), y + down, across, height - 2 * down,
             colour);
}

bool CPainter::drawImage(CHMIImage *image, zt_int32 x, zt_int32 y, zt_int32 width, zt_int32 height)
{
    CRect part;
    if (image == NULL || !visiblePart(x, y, width, height, &part))
        return false;
    const std::int64_t left = static_cast<std::int64_t>(m_originX) + x;
    const std::int64_t top = static_cast<std::int64_t>(m_originY) + y;
    if (!fitsInt32(left) || !fitsInt32(top))
        return false;
    useClip();
    // part only served as the visibility test. The image gets its full rectangle, and the
    // surface's clip cuts off the rest.
    return image->draw(m_target, static_cast<zt_int32>(left), static_cast<zt_int32>(top), width, height);
}

bool CPainter::drawImageScaled(CHMIImage *image, zt_int32 x, zt_int32 y, zt_int32 width, zt_int32 height)
{
    CRect part;
    if (image == NULL || !visiblePart(x, y, width, height, &part))
        return false;
    SDL_Surface *picture = image->surface();
    if (picture == NULL)
        return false;
    const std::int64_t left = static_cast<std::int64_t>(m_originX) + x;
    const std::int64_t top = static_cast<std::int64_t>(m_originY) + y;
    if (!fitsInt32(left) || !fitsInt32(top))
        return false;
    useClip();
    // The target is the full rectangle, not part: scaling to part would squeeze the whole picture
    // into the visible piece.
    SDL_Rect to = {static_cast<int>(left), static_cast<int>(top), width, height};
    return SDL_BlitScaled(picture, NULL, m_target, &to) == 0;
}

bool CPainter::drawText(const std::string &text, const CRect &box, const CColor &colour, const CFontSpec &font,
                        zt_int32 alignment)
{
    CRect boxPart;
    if (text.empty() || colour.a == 0 || !visiblePart(box.x, box.y, box.width, box.height, &boxPart))
        return false;
    CTextCache &texts = CTextCache::instance();
    // Paired with the release() at the end, so a return added in between would have to release the
    // surface too.
    SDL_Surface *rendered = texts.acquire(text, font, colour);
    if (rendered == NULL)
        return false;
    // In a box 100 wide, a text of 60 moves by 20 when centred and by 40 when right-aligned. A
    // text of 140 moves by -20 or -40, so its start falls outside the box. Any other alignment
    // value draws at the left edge.
    std::int64_t left = static_cast<std::int64_t>(m_originX) + box.x;
    if (alignment == AlignCenter)
        left += (static_cast<std::int64_t>(box.width) - rendered->w) / 2;
    else if (alignment == AlignRight)
        left += static_cast<std::int64_t>(box.width) - rendered->w;
    const std::int64_t top =
        static_cast<std::int64_t>(m_originY) + box.y + (static_cast<std::int64_t>(box.height) - rendered->h) / 2;
    // Only the part inside both the box and the clip is copied, so the
    // positions handed on stay small.
    CRect part;
    bool drawn = false;
    if (intersect(left, top, rendered->w, rendered->h, boxPart, &part)) {
        useClip();
        // How far into the rendered text the visible part begins, never negative: the centred text
        // of 140 in a fully visible box of 100 is copied from 20 on.
        const std::int64_t fromX = part.x - left;
        const std::int64_t fromY = part.y - top;
        if (fitsBlit(part) && fromX <= std::numeric_limits<zt_int16>::max() &&
            fromY <= std::numeric_limits<zt_int16>::max()) {
            drawn = zt_blitSurface(m_target, rendered, static_cast<zt_int16>(part.x), static_cast<zt_int16>(part.y),
                                   static_cast<zt_int16>(fromX), static_cast<zt_int16>(fromY),
                                   static_cast<zt_uint16>(part.width), static_cast<zt_uint16>(part.height));
        } else {
            // Beyond the 16-bit positions of the screen's blit: the far end
            // of a long line.
            SDL_Rect from = {static_cast<int>(fromX), static_cast<int>(fromY), part.width, part.height};
            SDL_Rect to = {part.x, part.y, part.width, part.height};
            drawn = SDL_BlitSurface(rendered, &from, m_target, &to) == 0;
        }
    }
    texts.release(rendered);
    return drawn;
}

ZT_END_NAMESPACE
