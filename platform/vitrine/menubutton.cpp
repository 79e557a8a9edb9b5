/*
 * Paints the button in layers: face, picture, title, frame. The measured title height reserves a
 * band along the bottom edge, and the picture is centred in the space above it.
 */
#include "platform/vitrine/menubutton.h"

#include "platform/vitrine/fontregistry.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/painter.h"

ZT_BEGIN_NAMESPACE

namespace {

// Space between the title and the bottom edge.
const zt_int32 titleMargin = 4;

} // namespace

CMenuButton::CMenuButton(CWidget *parent) : CButton(parent) {}

CMenuButton::~CMenuButton() {}

CMenuButton::CMenuButton(const CMenuButton &other) : CButton(other) {}

CMenuButton &CMenuButton::operator=(const CMenuButton &other)
{
    CButton::operator=(other);
    return *this;
}

void CMenuButton::drawWidget(CPainter *painter)
{
    if (const CColor *face = faceColour())
        painter->fillRect(0, 0, width(), height(), *face);
    zt_int32 textHeight = 0;
    if (!title().empty())
        CFontRegistry::textSize(title(), *font(), NULL, &textHeight);
    // A text 16 high gives a band of 24. Without a title, or with a measured height of 0, there is
    // no band and the picture is centred over the whole button.
    const zt_int32 titleBand = textHeight > 0 ? textHeight + 2 * titleMargin : 0;
    if (CHMIImage *picture = image()) {
        const zt_int32 w = picture->width();
        const zt_int32 h = picture->height();
        // With that band, a 40 by 40 picture in a 100 by 100 button lands at (30, 18).
        painter->drawImage(picture, (width() - w) / 2, (height() - titleBand - h) / 2, w, h);
    }
    if (titleBand > 0) {
        CRect band;
        band.y = height() - titleBand;
        band.width = width();
        band.height = titleBand;
        painter->drawText(title(), band, *textColor(), *font(), textAlign());
    }
    if (const CColor *frame = borderColor())
        painter->drawFrame(0, 0, width(), height(), *frame, borderWidth());
}

ZT_END_NAMESPACE
