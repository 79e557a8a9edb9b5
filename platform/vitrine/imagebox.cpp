/*
 * Paints a background, then the picture, then the frame, so the frame covers any part of the
 * picture that reaches under it. Only the centring is kept here; the rest comes from CWidget.
 */
#include "platform/vitrine/imagebox.h"

#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/painter.h"
#include "platform/vitrine/widgetevents.h"

ZT_BEGIN_NAMESPACE

CImageBox::CImageBox(CWidget *parent) : CWidget(parent), m_centered(true) {}

CImageBox::~CImageBox() {}

CImageBox::CImageBox(const CImageBox &other) : CWidget(other), m_centered(other.m_centered) {}

CImageBox &CImageBox::operator=(const CImageBox &other)
{
    CWidget::operator=(other);
    m_centered = other.m_centered;
    return *this;
}

void CImageBox::setCentered(bool centered)
{
    m_centered = centered;
    notifyChange(CWidgetEvent::StyleChange);
}

void CImageBox::drawWidget(CPainter *painter)
{
    if (const CColor *fill = background())
        painter->fillRect(0, 0, width(), height(), *fill);
    if (CHMIImage *picture = image()) {
        // Asking for the size decodes the image on first use; an empty one gives 0 x 0.
        const zt_int32 w = picture->width();
        const zt_int32 h = picture->height();
        // Negative for a picture wider than the box, which cuts both sides equally: 100 and 140
        // give -20.
        const zt_int32 left = m_centered ? (width() - w) / 2 : 0;
        const zt_int32 top = m_centered ? (height() - h) / 2 : 0;
        painter->drawImage(picture, left, top, w, h);
    }
    if (const CColor *frame = borderColor())
        painter->drawFrame(0, 0, width(), height(), *frame, borderWidth());
}

ZT_END_NAMESPACE
