#ifndef VITRINE_EVENTDISPATCHER_H
#define VITRINE_EVENTDISPATCHER_H

#include "platform/basalt/global.h"
#include "platform/vitrine/vitrinedll.h"
#include "platform/vitrine/widgetevents.h"

union SDL_Event;

ZT_BEGIN_NAMESPACE

class CWidget;

/// Delivers input to the widgets of a form. Positions are screen positions.
/// A form argument of NULL means the form on top of the screen
/// (CWidget::shownForms); a form need not be on the screen to take input,
/// only visible, so tests can click without drawing.
///
/// A press goes to the topmost visible widget at the point; a widget that
/// ignores it (or is disabled) passes it to its parent. The widget that
/// takes a press gets the mouse until the release, receives the moves in
/// between and becomes the focus widget, which key events go to.
///
/// All static: the grabber, focus and hovered widget are process-wide and
/// locked, and forgotten when a widget is destroyed, so no call hands out
/// a destroyed widget. Handlers run on the calling thread, the one that
/// uses the form. Widgets handed out are not the caller's to delete.
class ZT_VITRINE_DLL CEventDispatcher
{
public:
    /// The topmost visible widget of form at (x, y), NULL when the point is
    /// outside the form or the form is hidden.
    static CWidget *widgetAt(CWidget *form, zt_int32 x, zt_int32 y);

    /// A press of button at (x, y); the widget that took it, NULL when none
    /// did.
    static CWidget *mousePress(CWidget *form, zt_int32 x, zt_int32 y, zt_int32 button = CMouseEvent::LeftButton);
    /// A release, to the widget that has the mouse (else the one at the
    /// point); the widget that took it, NULL when none did.
    static CWidget *mouseRelease(CWidget *form, zt_int32 x, zt_int32 y, zt_int32 button = CMouseEvent::LeftButton);
    /// A double click; the widget that took it, NULL when none did.
    static CWidget *mouseDoubleClick(CWidget *form, zt_int32 x, zt_int32 y, zt_int32 button = CMouseEvent::LeftButton);
    /// A move, to the widget that has the mouse, if any; the widget at the
    /// point becomes the hovered one (Leave and Enter). The widget that took
    /// the move, NULL when none did.
    static CWidget *mouseMove(CWidget *form, zt_int32 x, zt_int32 y);
    /// A press and a release at the same point: the widget that took the
    /// press, NULL when none did.
    static CWidget *click(CWidget *form, zt_int32 x, zt_int32 y, zt_int32 button = CMouseEvent::LeftButton);
    /// A key pressed, to the focus widget (the form when the focus lies
    /// outside it) and on to its parents while they ignore it. Key codes are
    /// SDL's (CKeyEvent::Key names a few). The widget that took it, or NULL.
    static CWidget *keyPress(CWidget *form, zt_int32 key);
    /// A key released, as keyPress().
    static CWidget *keyRelease(CWidget *form, zt_int32 key);
    /// The pointer left the window: the hovered widget hears it.
    static void windowLeave();

    static CWidget *mouseGrabber(); ///< The widget that has the mouse, NULL for none.
    static CWidget *focusWidget();  ///< The widget key events go to, NULL for none.
    static CWidget *hoveredWidget(); ///< The widget under the pointer, NULL for none.

    /// One SDL event for form (event is the caller's); false for a request
    /// to quit.
    static bool handleSdlEvent(CWidget *form, const SDL_Event *event);
    /// Handles the SDL events waiting, after waiting up to waitMilliseconds
    /// for the first; false once a request to quit came. Call it on the
    /// thread that made the screen.
    static bool processEvents(CWidget *form, zt_uint32 waitMilliseconds);
    /// processEvents until a request to quit (the window closed), on the
    /// thread that made the screen.
    static void exec(CWidget *form);

private:
    friend class CWidget;
    // A widget going away is no longer grabber, focus or hovered.
    static void forget(CWidget *widget);
};

ZT_END_NAMESPACE

#endif
