/*
 * Turns mouse and key input into clicks, drags and an on/off state, and paints the result. A left
 * press sets m_down, which moves and the release depend on; a release inside the button, or
 * releasing Space or Return, goes through click(), which flips the checked state of a checkable
 * button before reporting the click. Painting reads the same flags to choose the face.
 */
#include "platform/vitrine/button.h"

#include "platform/vitrine/buttongroup.h"

#include "platform/vitrine/painter.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/widgetevents.h"

ZT_BEGIN_NAMESPACE

namespace {

CColor rgb(zt_uint8 r, zt_uint8 g, zt_uint8 b)
{
    CColor c;
    c.r = r;
    c.g = g;
    c.b = b;
    return c;
}

} // namespace

CButton::CButton(CWidget *parent)
    : CWidget(parent), m_checkable(false), m_checked(false), m_down(false), m_checkedBackground(rgb(0xA0, 0xC4, 0xF0)),
      m_pressX(0), m_pressY(0), m_group(NULL)
{
    CColor face = rgb(0xDC, 0xDC, 0xDC);
    CColor frame = rgb(0x50, 0x50, 0x50);
    setBackground(&face);
    setBorderColor(&frame);
    setTextAlign(1);
}

CButton::~CButton() {}

// The copy starts unpressed and outside any group, even when other belongs to one.
CButton::CButton(const CButton &other)
    : CWidget(other), m_checkable(other.m_checkable), m_checked(other.m_checked), m_down(false),
      m_checkedBackground(other.m_checkedBackground), m_pressX(0), m_pressY(0), m_group(NULL)
{}

// Group membership and press state stay this button's own; m_checked is written directly, so
// toggled() is not called.
CButton &CButton::operator=(const CButton &other)
{
    CWidget::operator=(other);
    m_checkable = other.m_checkable;
    m_checked = other.m_checked;
    m_checkedBackground = other.m_checkedBackground;
    return *this;
}

void CButton::setCheckable(bool checkable)
{
    m_checkable = checkable;
}

void CButton::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    // Refused here rather than checked again by the group from inside this
    // button's own toggled(), which would not be delivered.
    if (!checked && m_group != NULL && m_group->checkedButton() == this)
        return;
    // Stored before the notifications, so that code run from them already sees the new state.
    m_checked = checked;
    notifyChange(CWidgetEvent::StyleChange);
    toggled(checked);
}

const CColor *CButton::checkedBackground() const
{
    return &m_checkedBackground;
}

void CButton::setCheckedBackground(CColor *colour)
{
    // The colour is copied; NULL restores the constructor's default.
    m_checkedBackground = colour != NULL ? *colour : rgb(0xA0, 0xC4, 0xF0);
    notifyChange(CWidgetEvent::StyleChange);
}

void CButton::click()
{
    if (m_checkable)
        setChecked(!m_checked);
    update();
    // Last: a receiver may destroy this button.
    clicked();
}

void CButton::mousePressEvent(CMouseEvent *e)
{
    if (e->button() != CMouseEvent::LeftButton) {
        e->ignore();
        return;
    }
    m_down = true;
    m_pressX = e->screenX();
    m_pressY = e->screenY();
    update();
    pressed();
}

void CButton::mouseReleaseEvent(CMouseEvent *e)
{
    if (!m_down) {
        e->ignore();
        return;
    }
    // Cleared before released(), so faceColour() no longer counts the button as pressed there.
    m_down = false;
    released();
    // The far edges are outside: a width of 80 accepts x from 0 to 79.
    const bool inside = e->x() >= 0 && e->y() >= 0 && e->x() < width() && e->y() < height();
    if (inside)
        click();
    else
        update();
}

void CButton::mouseMoveEvent(CMouseEvent *e)
{
    if (!m_down) {
        e->ignore();
        return;
    }
    // The total offset since the press, not since the last move: pressed at 100, now at 130, gives
    // 30.
    dragged(e->screenX() - m_pressX, e->screenY() - m_pressY);
}

void CButton::keyPressEvent(CKeyEvent *e)
{
    if (e->key() != CKeyEvent::Key_Space && e->key() != CKeyEvent::Key_Return)
        e->ignore();
}

void CButton::keyReleaseEvent(CKeyEvent *e)
{
    if (e->key() != CKeyEvent::Key_Space && e->key() != CKeyEvent::Key_Return) {
        e->ignore();
        return;
    }
    click();
}

const CColor *CButton::faceColour() const
{
    if (m_down || m_checked)
        return &m_checkedBackground;
    return background();
}

void CButton::drawWidget(CPainter *painter)
{
    if (const CColor *face = faceColour())
        painter->fillRect(0, 0, width(), height(), *face);
    if (CHMIImage *picture = image()) {
        const zt_int32 w = picture->width();
        const zt_int32 h = picture->height();
        // Centred at its own size: width 100 and picture 40 give x 30; a larger picture gets a
        // negative offset.
        painter->drawImage(picture, (width() - w) / 2, (height() - h) / 2, w, h);
    }
    CRect box = geometry();
    // Painting starts at the button's own corner, so only the size of geometry() is kept.
    box.x = 0;
    box.y = 0;
    painter->drawText(title(), box, *textColor(), *font(), textAlign());
    if (const CColor *frame = borderColor())
        painter->drawFrame(0, 0, width(), height(), *frame, borderWidth());
}

ZT_END_NAMESPACE
