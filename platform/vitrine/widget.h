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

/// The root of every widget. A widget whose parent is a widget lies inside
/// it: its x and y count from the parent's top left corner and it is cut
/// to the parent's box. A widget without a widget parent is a form; its x
/// and y are screen positions.
///
/// Widgets draw only in show() and update(), never when they are made or a
/// property changes (the startup flash may be drawing on another thread
/// while a description is applied). A form is on the screen from show()
/// until hide(); a widget is on the screen when its form is and it and
/// every widget between are visible. update() on a widget that is not on
/// the screen draws nothing.
///
/// Ownership: a widget owns its own child widgets (getChildWidgets()), not
/// the widgets given it as parent, nor its image. Threads: a widget and its
/// form are used from one thread at a time (the one that draws the screen);
/// it may be destroyed on another, which takes it off the screen.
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
    /// A widget inside parent, or a form for NULL; flags are kept for the
    /// framework's window flags, none is read.
    explicit CWidget(CWidget *parent = NULL, zt_uint32 flags = 0);
    /// Leaves the screen and the dispatcher; children given it as parent
    /// are detached, not destroyed.
    virtual ~CWidget();
    /// A copy has the original's properties and parent, not its children,
    /// connections or place on the screen.
    CWidget(const CWidget &other);
    /// Copies the properties only.
    CWidget &operator=(const CWidget &other);

    /// Hands widget events to the handlers below; others to CObject.
    virtual bool event(CEvent *e);

    /// The widget's own child widgets, which it made and owns, in a fixed
    /// order (a description's child-widget blocks address them by
    /// position). Empty for a plain widget.
    virtual std::vector<CWidget *> getChildWidgets();

    /// Geometry relative to the parent widget (the screen for a form).
    /// Negative sizes count as 0.
    virtual void setRelativeGeometry(zt_int32 x, zt_int32 y, zt_int32 width, zt_int32 height);
    /// The same from a position and a size.
    virtual void setRelativeGeometry(const CPoint &position, const CSize &size);
    /// The same from a rectangle.
    virtual void setRelativeGeometry(const CRect &rect);

protected:
    /// A mouse press at e's position. CWidget's ignores mouse and key
    /// events, so they go on to the parent.
    virtual void mousePressEvent(CMouseEvent *e);
    /// A mouse release, to the widget that took the press.
    virtual void mouseReleaseEvent(CMouseEvent *e);
    /// A double click; CWidget's hands it to mousePressEvent().
    virtual void mouseDoubleClickEvent(CMouseEvent *e);
    /// A move while this widget has the mouse.
    virtual void mouseMoveEvent(CMouseEvent *e);
    /// A key pressed while this widget has the focus.
    virtual void keyPressEvent(CKeyEvent *e);
    /// A key released while this widget has the focus.
    virtual void keyReleaseEvent(CKeyEvent *e);
    /// This widget became the focus widget.
    virtual void focusInEvent(CWidgetEvent *e);
    /// This widget stopped being the focus widget.
    virtual void focusOutEvent(CWidgetEvent *e);
    /// The pointer came over this widget.
    virtual void enterEvent(CWidgetEvent *e);
    /// The pointer left this widget.
    virtual void leaveEvent(CWidgetEvent *e);
    /// Draws: hands e's painter to drawWidget().
    virtual void paintEvent(CPaintEvent *e);
    /// The widget was shown.
    virtual void showEvent(CWidgetEvent *e);
    /// The widget was hidden.
    virtual void hideEvent(CWidgetEvent *e);
    /// Geometry, visibility or look changed (CWidgetEvent's change types).
    virtual void changeEvent(CWidgetEvent *e);
    /// Draws the widget's own face with painter (the caller's); CWidget's
    /// draws the background, the image at the top left and the frame.
    virtual void drawWidget(CPainter *painter);
    /// The pointer left the window while over this widget.
    virtual void mouseLeaveWnd();

public:
    /// The widget behind object, through its meta-object; NULL for NULL or
    /// an object that is no widget.
    static CWidget *fromObject(CObject *object);

    /// The flags given to the constructor.
    zt_uint32 windowFlags() const { return m_flags; }

    zt_int32 x() const { return m_geometry.x; }           ///< Left edge, in the parent's coordinates.
    zt_int32 y() const { return m_geometry.y; }           ///< Top edge, in the parent's coordinates.
    zt_int32 width() const { return m_geometry.width; }   ///< Width in pixels.
    zt_int32 height() const { return m_geometry.height; } ///< Height in pixels.
    void setX(zt_int32 x);           ///< Moves the left edge; draws nothing.
    void setY(zt_int32 y);           ///< Moves the top edge; draws nothing.
    void setWidth(zt_int32 width);   ///< Sets the width (negative: 0); draws nothing.
    void setHeight(zt_int32 height); ///< Sets the height (negative: 0); draws nothing.
    /// The box in the parent's coordinates.
    CRect geometry() const { return m_geometry; }
    /// The geometry as one value (the special type "rect"): the widget's
    /// own rectangle, which only setRect and the other setters change.
    const CRect *rect() const;
    /// Sets the geometry from a copy of *rect; NULL is ignored.
    void setRect(CRect *rect);

    bool isVisible() const { return m_visible; } ///< Whether the widget itself is visible.
    /// Shows or hides it as a flag; draws nothing.
    void setVisible(bool visible);
    bool isEnabled() const { return m_enabled; } ///< Whether it takes input.
    /// A disabled widget passes its input to its parent.
    void setEnabled(bool enabled);

    /// The background colour: the widget's own copy, NULL for none.
    const CColor *background() const;
    /// Keeps a copy of *colour; NULL clears it (nothing drawn).
    void setBackground(CColor *colour);
    /// The frame colour: the widget's own copy, NULL for none.
    const CColor *borderColor() const;
    /// Keeps a copy of *colour; NULL clears it (no frame).
    void setBorderColor(CColor *colour);
    /// The frame's width in pixels.
    zt_int32 borderWidth() const { return m_borderWidth; }
    /// Sets the frame's width (negative: 0).
    void setBorderWidth(zt_int32 width);
    /// The text colour: the widget's own copy, never NULL.
    const CColor *textColor() const;
    /// Keeps a copy of *colour; NULL gives black.
    void setTextColor(CColor *colour);
    /// The font of the title: the widget's own copy.
    const CFontSpec *font() const;
    /// Keeps a copy of *font; NULL gives the default (16 pixels, plain).
    void setFont(CFontSpec *font);
    /// CPainter::Alignment: 0 left, 1 centre, 2 right.
    zt_int32 textAlign() const { return m_textAlign; }
    /// Sets the title's alignment, kept within 0 to 2.
    void setTextAlign(zt_int32 alignment);
    /// The image, not owned: images belong to their resource manager.
    CHMIImage *image() const { return m_image; }
    /// Shows image (NULL for none); the image stays its manager's and must
    /// outlive its use here.
    void setImage(CHMIImage *image);
    /// The title, UTF-8.
    std::string title() const { return m_title; }
    /// Sets the title; draws nothing.
    void setTitle(const std::string &title);

    /// The widget parent, NULL for a form.
    CWidget *parentWidget() const;
    /// The form this widget lies in (itself for a form).
    CWidget *topLevelWidget();
    /// Child widgets in drawing order (the order they were given this
    /// parent), the widget's own child widgets among them.
    std::vector<CWidget *> childWidgetList() const;
    /// The box on the screen, uncut.
    CRect screenRect() const;
    /// Whether the widget is on the screen (see above).
    bool isOnScreen() const;
    /// True when (x, y) of the parent's coordinates lies in the box.
    bool containsPoint(zt_int32 x, zt_int32 y) const;

    /// Forms on the screen, bottom first: the last shown is on top. Locked:
    /// callable from any thread.
    static std::vector<CWidget *> shownForms();

public channels:
    /// Draws the widget and what lies inside it, as the screen shows it
    /// (forms above it included), and updates that part of the screen.
    void update();
    /// Makes the widget visible, a form also on the screen and on top; then
    /// draws as update() does.
    void show();
    /// Not visible any more; a form leaves the screen. Draws nothing: the
    /// caller updates what should show through.
    void hide();

protected:
    /// Sends a change event of type (CWidgetEvent's change types) to this
    /// widget.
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
