#ifndef VITRINE_WIDGETEVENTS_H
#define VITRINE_WIDGETEVENTS_H

#include "platform/basalt/event.h"
#include "platform/basalt/global.h"
#include "platform/vitrine/vitrinedll.h"

ZT_BEGIN_NAMESPACE

class CPainter;

// The events CWidget::event hands to its virtual handlers. A handler that
// does not want an input event calls ignore(); the dispatcher then offers
// it to the parent widget.
class ZT_VITRINE_DLL CWidgetEvent : public CEvent
{
public:
    enum Type {
        MouseButtonPress = 2,
        MouseButtonRelease = 3,
        MouseButtonDblClick = 4,
        MouseMove = 5,
        KeyPress = 6,
        KeyRelease = 7,
        FocusIn = 8,
        FocusOut = 9,
        Enter = 10,
        Leave = 11,
        Paint = 12,
        Show = 17,
        Hide = 18,
        // changeEvent: geometry, visibility or look changed.
        GeometryChange = 200,
        VisibilityChange = 201,
        StyleChange = 202,
        // The pointer left the window (mouseLeaveWnd).
        WindowLeave = 203
    };

    explicit CWidgetEvent(zt_int32 type);
    ~CWidgetEvent() override;

    void accept() { m_accepted = true; }
    void ignore() { m_accepted = false; }
    bool isAccepted() const { return m_accepted; }

private:
    bool m_accepted;
};

class ZT_VITRINE_DLL CMouseEvent : public CWidgetEvent
{
public:
    enum Button { NoButton = 0, LeftButton = 1, MiddleButton = 2, RightButton = 3 };

    // (x, y) in the receiving widget, (screenX, screenY) on the screen.
    CMouseEvent(zt_int32 type, zt_int32 x, zt_int32 y, zt_int32 screenX, zt_int32 screenY, zt_int32 button);
    ~CMouseEvent() override;

    zt_int32 x() const { return m_x; }
    zt_int32 y() const { return m_y; }
    zt_int32 screenX() const { return m_screenX; }
    zt_int32 screenY() const { return m_screenY; }
    zt_int32 button() const { return m_button; }

private:
    zt_int32 m_x;
    zt_int32 m_y;
    zt_int32 m_screenX;
    zt_int32 m_screenY;
    zt_int32 m_button;
};

class ZT_VITRINE_DLL CKeyEvent : public CWidgetEvent
{
public:
    // SDL's key codes; the few the widgets react to by name.
    enum Key {
        Key_Return = 13,
        Key_Escape = 27,
        Key_Space = 32,
        Key_Right = 0x4000004F,
        Key_Left = 0x40000050,
        Key_Down = 0x40000051,
        Key_Up = 0x40000052
    };

    CKeyEvent(zt_int32 type, zt_int32 key);
    ~CKeyEvent() override;

    zt_int32 key() const { return m_key; }

private:
    zt_int32 m_key;
};

class ZT_VITRINE_DLL CPaintEvent : public CWidgetEvent
{
public:
    explicit CPaintEvent(CPainter *painter);
    ~CPaintEvent() override;

    CPainter *painter() const { return m_painter; }

private:
    CPainter *m_painter;
};

ZT_END_NAMESPACE

#endif
