#ifndef VITRINE_PAINTER_H
#define VITRINE_PAINTER_H

#include "platform/basalt/global.h"
#include "platform/vitrine/specialvalues.h"
#include "platform/vitrine/vitrinedll.h"

#include <string>

struct SDL_Surface;

ZT_BEGIN_NAMESPACE

class CHMIImage;

/// Draws one widget onto a surface (the screen): coordinates are the
/// widget's own, (0, 0) its top left corner, and nothing lands outside the
/// clip rectangle, which is the widget's box cut by its parents'. The
/// surface's own clip rectangle is set for each call and put back to the
/// whole surface when the painter goes.
///
/// Lives for one draw, on the drawing thread; the surface stays the
/// caller's and must outlive the painter.
class ZT_VITRINE_DLL CPainter
{
public:
    /// Where drawText() places a line across its box.
    enum Alignment {
        AlignLeft = 0,   ///< at the left edge
        AlignCenter = 1, ///< centred
        AlignRight = 2   ///< at the right edge
    };

    /// clip is in target coordinates (cut to the surface); (originX,
    /// originY) of target is the widget's (0, 0). A NULL target draws
    /// nothing.
    CPainter(SDL_Surface *target, zt_int32 originX, zt_int32 originY, const CRect &clip);
    /// Puts the surface's clip rectangle back to the whole surface.
    ~CPainter();
    CPainter(const CPainter &) = delete;
    CPainter &operator=(const CPainter &) = delete;

    SDL_Surface *target() const { return m_target; } ///< The surface drawn on, not owned.
    zt_int32 originX() const { return m_originX; }    ///< The widget's left edge on the surface.
    zt_int32 originY() const { return m_originY; }    ///< The widget's top edge on the surface.
    const CRect &clip() const { return m_clip; }      ///< The clip rectangle, in surface coordinates.

    /// Fills the rectangle. A fully transparent colour draws nothing; a
    /// partly transparent one is blended over what is there.
    void fillRect(zt_int32 x, zt_int32 y, zt_int32 width, zt_int32 height, const CColor &colour);
    /// A frame lineWidth pixels wide inside the rectangle.
    void drawFrame(zt_int32 x, zt_int32 y, zt_int32 width, zt_int32 height, const CColor &colour, zt_int32 lineWidth);
    /// The image at its own size with its top left corner at (x, y), cut to
    /// width x height from there; false when nothing was drawn. The image
    /// is decoded if need be and stays its manager's.
    bool drawImage(CHMIImage *image, zt_int32 x, zt_int32 y, zt_int32 width, zt_int32 height);
    /// The whole image stretched over the rectangle; false when nothing
    /// was drawn.
    bool drawImageScaled(CHMIImage *image, zt_int32 x, zt_int32 y, zt_int32 width, zt_int32 height);
    /// One line of UTF-8 text in the box: horizontally by alignment,
    /// vertically centred, cut to the box; false when nothing was drawn.
    bool drawText(const std::string &text, const CRect &box, const CColor &colour, const CFontSpec &font,
                  zt_int32 alignment);

private:
    // The visible part of a local rectangle, in target coordinates; false
    // when nothing of it is visible.
    bool visiblePart(zt_int32 x, zt_int32 y, zt_int32 width, zt_int32 height, CRect *out) const;
    void useClip() const;

    SDL_Surface *m_target;
    zt_int32 m_originX;
    zt_int32 m_originY;
    CRect m_clip;
};

ZT_END_NAMESPACE

#endif
