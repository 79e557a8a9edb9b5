#ifndef VITRINE_WIDGET_H
#define VITRINE_WIDGET_H

#include "platform/basalt/global.h"
#include "platform/basalt/object.h"
#include "platform/vitrine/geometry.h"
#include "platform/vitrine/specialvalues.h"
#include "platform/vitrine/vitrinedll.h"

#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

class CHMIImage;
class CMouseEvent;
class CKeyEvent;
class CPaintEvent;
class CPainter;
class CWidgetEvent;

// The root of every widget. A widget whose parent is a widget lies inside
// it: its x and y count from the parent's top left corner and it is cut
// to the parent's box. A widget without a widget parent is a form; its x
// and y are screen positions.
//
// Widgets draw only in show() and update(), never when they are made or a
// property changes (the startup flash may be drawing on another thread
// while a description is applied). A form is on the screen from show()
// until hide(); a widget is on the screen when its form is and it and
// every widget between are visible. update() on a widget that is not on
// the screen draws nothing.
class ZT_VITRINE_DLL CWidget : public CObject
{
    ZT_OBJECT
    ZT_PROPERTY(int x READ x WRITE setX)
    ZT_PROPERTY(int y READ y WRITE setY)
    ZT_PROPERTY(int width READ width WRITE setWidth)
    ZT_PROPERTY(int height READ height WRITE setHeight)
    ZT_PROPERTY(CRect* rect READ rectValue WRITE setRect)
    ZT_PROPERTY(bool visible READ isVisible WRITE setVisible)
    ZT_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    ZT_PROPERTY(CColor* background READ backgroundValue WRITE setBackground)
    ZT_PROPERTY(CColor* borderColor READ borderColorValue WRITE setBorderColor)
    ZT_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)
    ZT_PROPERTY(CColor* textColor READ textColorValue WRITE setTextColor)
    ZT_PROPERTY(CFontSpec* font READ fontValue WRITE setFont)
    ZT_PROPERTY(int textAlign READ textAlign WRITE setTextAlign)
    ZT_PROPERTY(CHMIImage* image READ image WRITE setImage)
    ZT_PROPERTY(string title READ title WRITE setTitle)

public:
    // flags are kept for the framework's window flags; none is read.
    explicit CWidget(CWidget *parent = NULL, zt_uint32 flags = 0);
    virtual ~CWidget();
    // A copy has the original's properties and parent, not its children,
    // connections or place on the screen; assignment copies properties.
    CWidget(const CWidget &other);
    CWidget &operator=(const CWidget &other);

    virtual bool event(CEvent *e);

    // The widget's own child widgets, which it made and owns, in a fixed
    // order (a description's child-widget blocks address them by
    // position). Empty for a plain widget.
    virtual std::vector<CWidget *> getChildWidgets();

    // Geometry relative to the parent widget (the screen for a form).
    // Negative sizes count as 0.
    virtual void setRelativeGeometry(zt_int32 x, zt_int32 y, zt_int32 width, zt_int32 height);
    virtual void setRelativeGeometry(const CPoint &position, const CSize &size);
    virtual void setRelativeGeometry(const CRect &rect);

protected:
    // Input. The plain widget ignores mouse and key events, so they go on
    // to its parent; a double click counts as a press.
    virtual void mousePressEvent(CMouseEvent *e);
    virtual void mouseReleaseEvent(CMouseEvent *e);
    virtual void mouseDoubleClickEvent(CMouseEvent *e);
    virtual void mouseMoveEvent(CMouseEvent *e);
    virtual void keyPressEvent(CKeyEvent *e);
    virtual void keyReleaseEvent(CKeyEvent *e);
    virtual void focusInEvent(CWidgetEvent *e);
    virtual void focusOutEvent(CWidgetEvent *e);
    virtual void enterEvent(CWidgetEvent *e);
    virtual void leaveEvent(CWidgetEvent *e);
    // Drawing: paintEvent hands its painter to drawWidget.
    virtual void paintEvent(CPaintEvent *e);
    virtual void showEvent(CWidgetEvent *e);
    virtual void hideEvent(CWidgetEvent *e);
    // Geometry, visibility or look changed (CWidgetEvent's change types).
    virtual void changeEvent(CWidgetEvent *e);
    // Background, image at the top left, frame.
    virtual void drawWidget(CPainter *painter);
    // The pointer left the window while over this widget.
    virtual void mouseLeaveWnd();

public:
    // The widget behind object, through its meta-object; NULL for NULL or
    // an object that is no widget.
    static CWidget *fromObject(CObject *object);

    zt_uint32 windowFlags() const { return m_flags; }

    zt_int32 x() const { return m_geometry.x; }
    zt_int32 y() const { return m_geometry.y; }
    zt_int32 width() const { return m_geometry.width; }
    zt_int32 height() const { return m_geometry.height; }
    void setX(zt_int32 x);
    void setY(zt_int32 y);
    void setWidth(zt_int32 width);
    void setHeight(zt_int32 height);
    CRect geometry() const { return m_geometry; }
    // The geometry as one value (the special type "rect"); NULL is
    // ignored. Reading gives the widget's own rectangle, which only
    // setRect and the other setters change.
    const CRect *rect() const;
    void setRect(CRect *rect);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Colour properties keep a copy of the value; NULL clears a background
    // or frame colour (nothing drawn) and gives black text. Reading gives
    // the widget's own copy, or NULL when there is none.
    const CColor *background() const;
    void setBackground(CColor *colour);
    const CColor *borderColor() const;
    void setBorderColor(CColor *colour);
    zt_int32 borderWidth() const { return m_borderWidth; }
    void setBorderWidth(zt_int32 width);
    const CColor *textColor() const;
    void setTextColor(CColor *colour);
    const CFontSpec *font() const;
    void setFont(CFontSpec *font);
    // CPainter::Alignment: 0 left, 1 centre, 2 right.
    zt_int32 textAlign() const { return m_textAlign; }
    void setTextAlign(zt_int32 alignment);
    // Not owned: images belong to their resource manager.
    CHMIImage *image() const { return m_image; }
    void setImage(CHMIImage *image);
    std::string title() const { return m_title; }
    void setTitle(const std::string &title);

    // The widget parent, NULL for a form; the form this widget lies in.
    CWidget *parentWidget() const;
    CWidget *topLevelWidget();
    // Child widgets in drawing order (the order they were given this
    // parent), the widget's own child widgets among them.
    std::vector<CWidget *> childWidgetList() const;
    // The box on the screen, uncut; and whether the widget is on the
    // screen (see above).
    CRect screenRect() const;
    bool isOnScreen() const;
    // True when (x, y) of the parent's coordinates lies in the box.
    bool containsPoint(zt_int32 x, zt_int32 y) const;

    // Forms on the screen, bottom first: the last shown is on top.
    static std::vector<CWidget *> shownForms();

public channels:
    // Draws the widget and what lies inside it, as the screen shows it
    // (forms above it included), and updates that part of the screen.
    void update();
    // Makes the widget visible, a form also on the screen and on top; then
    // draws as update() does.
    void show();
    // Not visible any more; a form leaves the screen. Draws nothing: the
    // caller updates what should show through.
    void hide();

protected:
    // Sends a change event of type to this widget.
    void notifyChange(zt_int32 type);

private:
    void copyLook(const CWidget &other);

    // The pointer properties' READ accessors: a property read hands the
    // meta-object a pointer, which the variant carries without const, to
    // the widget's own value. Callers read the const getters above and
    // change a value through its setter, which tells the widget.
    CRect *rectValue() { return &m_geometry; }
    CColor *backgroundValue() { return m_hasBackground ? &m_background : NULL; }
    CColor *borderColorValue() { return m_hasBorder ? &m_borderColor : NULL; }
    CColor *textColorValue() { return &m_textColor; }
    CFontSpec *fontValue() { return &m_font; }

    zt_uint32 m_flags;
    CRect m_geometry;
    bool m_visible;
    bool m_enabled;
    bool m_hasBackground;
    bool m_hasBorder;
    CColor m_background;
    CColor m_borderColor;
    zt_int32 m_borderWidth;
    CColor m_textColor;
    CFontSpec m_font;
    zt_int32 m_textAlign;
    CHMIImage *m_image;
    std::string m_title;
};

ZT_END_NAMESPACE

#endif
