/*
 * Draws the title over what CWidget::drawWidget() paints, in a box moved in by the border width
 * when a border colour is set.
 */
#include "platform/vitrine/label.h"

#include "platform/vitrine/painter.h"

ZT_BEGIN_NAMESPACE

CLabel::CLabel(CWidget *parent) : CWidget(parent) {}

CLabel::~CLabel() {}

CLabel::CLabel(const CLabel &other) : CWidget(other) {}

CLabel &CLabel::operator=(const CLabel &other)
{
    CWidget::operator=(other);
    return *this;
}

void CLabel::drawWidget(CPainter *painter)
{
    CWidget::drawWidget(painter);
    // Text keeps clear of the frame.
    const zt_int32 inset = borderColor() != NULL ? borderWidth() : 0;
    CRect box;
    box.x = inset;
    box.y = inset;
    // The inset counts on both sides: 100 wide with a border of 2 leaves 96.
    box.width = width() - 2 * inset;
    box.height = height() - 2 * inset;
    painter->drawText(title(), box, *textColor(), *font(), textAlign());
}

ZT_END_NAMESPACE
