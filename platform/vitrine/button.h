#ifndef VITRINE_BUTTON_H
#define VITRINE_BUTTON_H

#include "platform/vitrine/widget.h"

ZT_BEGIN_NAMESPACE

class CButtonGroup;

/// A push button: pressed with the mouse (or Space or Return while it has
/// the focus), it emits clicked() when released inside. A checkable button
/// toggles its checked state on each click; a checked or pressed button is
/// drawn with checkedBackground. Draws its background, its image centred,
/// its title (centred unless textAlign says otherwise) and a frame.
///
/// Receivers of clicked() may destroy the button; receivers of pressed(),
/// released(), toggled() and dragged() may not.
class ZT_VITRINE_DLL CButton : public CWidget
{
    ZT_OBJECT
    ZT_PROPERTY(bool checkable READ isCheckable WRITE setCheckable)
    ZT_PROPERTY(bool checked READ isChecked WRITE setChecked)
    ZT_PROPERTY(CColor* checkedBackground READ checkedBackgroundValue WRITE setCheckedBackground)

public:
    /// A button inside parent (NULL: none yet), not checkable.
    explicit CButton(CWidget *parent = NULL);
    /// Leaves its group, if any.
    virtual ~CButton();
    /// Copies the widget part and the button's settings, not its group.
    CButton(const CButton &other);
    /// Copies the properties and the button's settings.
    CButton &operator=(const CButton &other);

    /// Whether a click toggles the checked state.
    bool isCheckable() const { return m_checkable; }
    /// Makes clicks toggle the checked state, or not.
    void setCheckable(bool checkable);
    /// The checked state.
    bool isChecked() const { return m_checked; }
    /// Emits toggled() when the state changes; draws nothing. The checked
    /// button of a CButtonGroup stays checked (see there).
    void setChecked(bool checked);
    /// The background while checked or pressed: the button's own copy.
    const CColor *checkedBackground() const;
    /// Keeps a copy of *colour; NULL gives the default.
    void setCheckedBackground(CColor *colour);
    /// Held down by the mouse right now.
    bool isDown() const { return m_down; }

signals:
    /// Released inside after a press, or click(); receivers may destroy the
    /// button.
    void clicked();
    /// Pressed by the left mouse button.
    void pressed();
    /// The mouse let go of it, inside or not.
    void released();
    /// The checked state changed; checked is the new one.
    void toggled(bool checked);
    /// While held: how far the pointer is from where it pressed.
    void dragged(int dx, int dy);

public channels:
    /// A click without the mouse: toggles a checkable button, redraws it,
    /// emits clicked().
    void click();

protected:
    /// A left press holds the button down and emits pressed().
    virtual void mousePressEvent(CMouseEvent *e);
    /// Emits released(), then clicks when the pointer is inside.
    virtual void mouseReleaseEvent(CMouseEvent *e);
    /// While held, emits dragged().
    virtual void mouseMoveEvent(CMouseEvent *e);
    /// Takes Space and Return; other keys go to the parent.
    virtual void keyPressEvent(CKeyEvent *e);
    /// Space or Return released: click().
    virtual void keyReleaseEvent(CKeyEvent *e);
    /// Face, the image centred, the title, frame.
    virtual void drawWidget(CPainter *painter);

    /// The background of the current state, NULL for none; the button's own.
    const CColor *faceColour() const;

private:
    friend class CButtonGroup;

    // The READ accessor of checkedBackground, as CWidget's of its colours.
    CColor *checkedBackgroundValue() { return &m_checkedBackground; }

    bool m_checkable;
    bool m_checked;
    bool m_down;
    CColor m_checkedBackground;
    zt_int32 m_pressX;
    zt_int32 m_pressY;
    // The group that keeps this button checked while it is the group's
    // checked button; set by the group.
    const CButtonGroup *m_group;
};

ZT_END_NAMESPACE

#endif
