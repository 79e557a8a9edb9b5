#ifndef VITRINE_WIDGETEVENTS_H
#define VITRINE_WIDGETEVENTS_H

#include "platform/basalt/event.h"
#include "platform/basalt/global.h"
#include "platform/vitrine/vitrinedll.h"

ZT_BEGIN_NAMESPACE

class CPainter;

/// The events CWidget::event hands to its virtual handlers. A handler that
/// does not want an input event calls ignore(); the dispatcher then offers
/// it to the parent widget. Events are made by their sender, usually on the
/// stack, and live for one delivery: handlers never keep them.
class ZT_VITRINE_DLL CWidgetEvent : public CEvent
{
public:
    /// The event types, CEvent::type()'s values for widget events.
    enum Type {
        MouseButtonPress = 2,    ///< mousePressEvent
        MouseButtonRelease = 3,  ///< mouseReleaseEvent
        MouseButtonDblClick = 4, ///< mouseDoubleClickEvent
        MouseMove = 5,           ///< mouseMoveEvent
        KeyPress = 6,            ///< keyPressEvent
        KeyRelease = 7,          ///< keyReleaseEvent
        FocusIn = 8,             ///< focusInEvent
        FocusOut = 9,            ///< focusOutEvent
        Enter = 10,              ///< enterEvent
        Leave = 11,              ///< leaveEvent
        Paint = 12,              ///< paintEvent (a CPaintEvent)
        Show = 17,               ///< showEvent
        Hide = 18,               ///< hideEvent
        // changeEvent: geometry, visibility or look changed.
        GeometryChange = 200,   ///< changeEvent: geometry changed
        VisibilityChange = 201, ///< changeEvent: visibility changed
        StyleChange = 202,      ///< changeEvent: a look property changed
        // The pointer left the window (mouseLeaveWnd).
        WindowLeave = 203 ///< the pointer left the window (mouseLeaveWnd)
    };

    /// An event of type, accepted until a handler calls ignore().
    explicit CWidgetEvent(zt_int32 type);
    ~CWidgetEvent() override;

    void accept() { m_accepted = true; }          ///< Takes the event.
    void ignore() { m_accepted = false; }         ///< Leaves it to the parent.
    bool isAccepted() const { return m_accepted; } ///< Whether a handler took it.

private:
    bool m_accepted;
};

/// A press, release, double click or move of the mouse.
class ZT_VITRINE_DLL CMouseEvent : public CWidgetEvent
{
public:
    /// The buttons, as SDL numbers them; NoButton for a move.
    enum Button { NoButton = 0, LeftButton = 1, MiddleButton = 2, RightButton = 3 };

    /// (x, y) in the receiving widget, (screenX, screenY) on the screen.
    CMouseEvent(zt_int32 type, zt_int32 x, zt_int32 y, zt_int32 screenX, zt_int32 screenY, zt_int32 button);
    ~CMouseEvent() override;

    zt_int32 x() const { return m_x; }             ///< In the receiving widget.
    zt_int32 y() const { return m_y; }             ///< In the receiving widget.
    zt_int32 screenX() const { return m_screenX; } ///< On the screen.
    zt_int32 screenY() const { return m_screenY; } ///< On the screen.
    zt_int32 button() const { return m_button; }   ///< A Button value.

private:
    zt_int32 m_x;
    zt_int32 m_y;
    zt_int32 m_screenX;
    zt_int32 m_screenY;
    zt_int32 m_button;
};

/// A key pressed or released.
class ZT_VITRINE_DLL CKeyEvent : public CWidgetEvent
{
public:
    /// SDL's key codes; the few the widgets react to by name.
    enum Key {
        Key_Return = 13,
        Key_Escape = 27,
        Key_Space = 32,
        Key_Right = 0x4000004F,
        Key_Left = 0x40000050,
        Key_Down = 0x40000051,
        Key_Up = 0x40000052
    };

    /// A KeyPress or KeyRelease of key (an SDL key code).
    CKeyEvent(zt_int32 type, zt_int32 key);
    ~CKeyEvent() override;

    /// The SDL key code.
    zt_int32 key() const { return m_key; }

private:
    zt_int32 m_key;
};

/// Asks a widget to draw itself with a painter.
class ZT_VITRINE_DLL CPaintEvent : public CWidgetEvent
{
public:
    /// A Paint event carrying painter, which stays the sender's.
    explicit CPaintEvent(CPainter *painter);
    ~CPaintEvent() override;

    /// The painter to draw with, for this delivery only.
    CPainter *painter() const { return m_painter; }

private:
    CPainter *m_painter;
};

ZT_END_NAMESPACE

#endif
