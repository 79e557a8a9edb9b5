/*
 * Keeps a tree of rectangles positioned relative to their parents, passes events to handler
 * methods and paints the tree onto the SDL screen. Setters store a value and report it through
 * notifyChange() and event() to changeEvent(), but draw nothing themselves. Drawing starts in
 * update(), which works out the visible part of the widget and repaints that region of the visible
 * forms from bottom to top. show() and hide() maintain the shared list of forms that update() and
 * isOnScreen() rely on; a tree whose root is not in it is not drawn.
 */
#include "platform/vitrine/widget.h"

#include "platform/basalt/screen.h"
#include "platform/basalt/sdl.h"
#include "platform/vitrine/eventdispatcher.h"
#include "platform/vitrine/painter.h"
#include "platform/vitrine/widgetevents.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>

ZT_BEGIN_NAMESPACE

namespace {

// The forms on the screen, bottom first. Widgets are used from one thread,
// but a widget may be destroyed on another (a loader releasing its
// objects), so the list has a lock of its own.
struct ShownForms {
    // Not recursive: handlers and painting must run with it released, since they may come back to
    // show(), hide() or isOnScreen().
    std::mutex lock;
    std::vector<CWidget *> forms;
};

ShownForms &shown()
{
    static ShownForms instance;
    return instance;
}

// Does nothing for a widget that is not in the list, so hide() and the destructor can call it for
// child widgets too.
void removeForm(CWidget *form)
{
    ShownForms &s = shown();
    std::lock_guard<std::mutex> guard(s.lock);
    s.forms.erase(std::remove(s.forms.begin(), s.forms.end(), form), s.forms.end());
}

// Widgets nested deeper than this are neither drawn nor hit: a description
// may nest without end, the stack may not.
const int deepestNesting = 256;

bool fitsInt32(std::int64_t v)
{
    return v >= std::numeric_limits<zt_int32>::min() && v <= std::numeric_limits<zt_int32>::max();
}

// The part of (x, y, width, height) inside clip; false when empty.
bool cut(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, const CRect &clip, CRect *out)
{
    // Computed in 64 bits, as a position plus a width can exceed 32. For x -10, width 100 and a
    // clip from 0 to 50, left is 0 and right is min(90, 50) = 50. The clip is read completely
    // before out is written, so both may be the same rectangle, as in update().
    const std::int64_t left = std::max<std::int64_t>(x, clip.x);
    const std::int64_t top = std::max<std::int64_t>(y, clip.y);
    const std::int64_t right = std::min<std::int64_t>(x + width, static_cast<std::int64_t>(clip.x) + clip.width);
    const std::int64_t bottom = std::min<std::int64_t>(y + height, static_cast<std::int64_t>(clip.y) + clip.height);
    if (right <= left || bottom <= top)
        return false;
    out->x = static_cast<zt_int32>(left);
    out->y = static_cast<zt_int32>(top);
    out->width = static_cast<zt_int32>(right - left);
    out->height = static_cast<zt_int32>(bottom - top);
    return true;
}

// Draws widget and its visible descendants, cut to clip; (parentX,
// parentY) is the screen position of the widget's parent.
void paintTree(SDL_Surface *screen, CWidget *widget, std::int64_t parentX, std::int64_t parentY, const CRect &clip,
               int depth)
{
    // The form itself has depth 0, so a widget 256 levels below it is the last one drawn.
    if (depth > deepestNesting)
        return;
    // Positions add up in 64 bits and are narrowed for the painter after the range check. A widget
    // with nothing left inside the clip ends its branch here: its children are cut to the same box
    // and could not show either.
    const std::int64_t left = parentX + widget->x();
    const std::int64_t top = parentY + widget->y();
    CRect box;
    if (!fitsInt32(left) || !fitsInt32(top) || !cut(left, top, widget->width(), widget->height(), clip, &box))
        return;
    {
        // The painter's origin is the widget's uncut corner, so the widget draws in its own
        // coordinates while box limits the result. The inner scope ends the painter before the
        // children get theirs.
        CPainter painter(screen, static_cast<zt_int32>(left), static_cast<zt_int32>(top), box);
        CPaintEvent e(&painter);
        widget->event(&e);
    }
    // The children as Basalt lists them, without a second list of widgets
    // a frame.
    for (CObject *object : widget->children()) {
        CWidget *child = CWidget::fromObject(object);
        if (child != NULL && child->isVisible())
            paintTree(screen, child, left, top, box, depth + 1);
    }
}

} // namespace

// Visible from the start, yet not on the screen: a form enters the list of shown forms in show().
CWidget::CWidget(CWidget *parent, zt_uint32 flags)
    : CObject(parent), m_flags(flags), m_geometry(), m_visible(true), m_enabled(true),
      m_hasBackground(false), m_hasBorder(false), m_background(), m_borderColor(), m_borderWidth(1), m_textColor(),
      m_font(), m_textAlign(0), m_image(NULL), m_title()
{}

CWidget::~CWidget()
{
    // The list holds plain pointers, so the form has to leave it before its memory goes.
    removeForm(this);
    CEventDispatcher::forget(this);
}

// Copies the look without notifying, and does not enter the copy in the list of shown forms.
CWidget::CWidget(const CWidget &other) : CObject(other)
{
    copyLook(other);
}

CWidget &CWidget::operator=(const CWidget &other)
{
    if (this == &other)
        return *this;
    CObject::operator=(other);
    copyLook(other);
    // Sent once all fields are copied, so a handler sees the complete new state. Unlike
    // setRelativeGeometry() and setVisible(), this notifies even when the values were equal.
    notifyChange(CWidgetEvent::GeometryChange);
    notifyChange(CWidgetEvent::VisibilityChange);
    notifyChange(CWidgetEvent::StyleChange);
    return *this;
}

void CWidget::copyLook(const CWidget &other)
{
    m_flags = other.m_flags;
    m_geometry = other.m_geometry;
    m_visible = other.m_visible;
    m_enabled = other.m_enabled;
    m_hasBackground = other.m_hasBackground;
    m_hasBorder = other.m_hasBorder;
    m_background = other.m_background;
    m_borderColor = other.m_borderColor;
    m_borderWidth = other.m_borderWidth;
    m_textColor = other.m_textColor;
    m_font = other.m_font;
    m_textAlign = other.m_textAlign;
    // Copies the pointer alone: both widgets then draw the same image.
    m_image = other.m_image;
    m_title = other.m_title;
}

// Routes by type number first and then checks the class with dynamic_cast, since an event could
// carry a type that its class does not match; such a mouse, key or paint event is refused with
// false. True means that a handler ran, not that it accepted the event: the default mouse and key
// handlers call ignore() and event() still returns true.
bool CWidget::event(CEvent *e)
{
    if (e == NULL)
        return false;
    switch (e->type()) {
    case CWidgetEvent::MouseButtonPress:
    case CWidgetEvent::MouseButtonRelease:
    case CWidgetEvent::MouseButtonDblClick:
    case CWidgetEvent::MouseMove: {
        CMouseEvent *mouse = dynamic_cast<CMouseEvent *>(e);
        if (mouse == NULL)
            return false;
        if (e->type() == CWidgetEvent::MouseButtonPress)
            mousePressEvent(mouse);
        else if (e->type() == CWidgetEvent::MouseButtonRelease)
            mouseReleaseEvent(mouse);
        else if (e->type() == CWidgetEvent::MouseButtonDblClick)
            mouseDoubleClickEvent(mouse);
        else
            mouseMoveEvent(mouse);
        return true;
    }
    case CWidgetEvent::KeyPress:
    case CWidgetEvent::KeyRelease: {
        CKeyEvent *key = dynamic_cast<CKeyEvent *>(e);
        if (key == NULL)
            return false;
        if (e->type() == CWidgetEvent::KeyPress)
            keyPressEvent(key);
        else
            keyReleaseEvent(key);
        return true;
    }
    case CWidgetEvent::Paint: {
        CPaintEvent *paint = dynamic_cast<CPaintEvent *>(e);
        if (paint == NULL)
            return false;
        paintEvent(paint);
        return true;
    }
    case CWidgetEvent::WindowLeave:
        mouseLeaveWnd();
        return true;
    default:
        break;
    }
    // Types the first switch did not take get here. Anything that is no widget event belongs to
    // CObject.
    CWidgetEvent *widgetEvent = dynamic_cast<CWidgetEvent *>(e);
    if (widgetEvent == NULL)
        return CObject::event(e);
    switch (e->type()) {
    case CWidgetEvent::FocusIn:
        focusInEvent(widgetEvent);
        return true;
    case CWidgetEvent::FocusOut:
        focusOutEvent(widgetEvent);
        return true;
    case CWidgetEvent::Enter:
        enterEvent(widgetEvent);
        return true;
    case CWidgetEvent::Leave:
        leaveEvent(widgetEvent);
        return true;
    case CWidgetEvent::Show:
        showEvent(widgetEvent);
        return true;
    case CWidgetEvent::Hide:
        hideEvent(widgetEvent);
        return true;
    // Three kinds of change share one handler, which tells them apart by the event's type.
    case CWidgetEvent::GeometryChange:
    case CWidgetEvent::VisibilityChange:
    case CWidgetEvent::StyleChange:
        changeEvent(widgetEvent);
        return true;
    default:
        return CObject::event(e);
    }
}

std::vector<CWidget *> CWidget::getChildWidgets()
{
    return std::vector<CWidget *>();
}

void CWidget::setRelativeGeometry(zt_int32 x, zt_int32 y, zt_int32 width, zt_int32 height)
{
    // Clamped before the comparison, so a width of -5 on a widget already 0 wide counts as no
    // change and sends nothing. The other overloads and the single-value setters end here as well;
    // changing several values in one call gives one notification instead of one for each.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (x == m_geometry.x && y == m_geometry.y && width == m_geometry.width && height == m_geometry.height)
        return;
    m_geometry.x = x;
    m_geometry.y = y;
    m_geometry.width = width;
    m_geometry.height = height;
    notifyChange(CWidgetEvent::GeometryChange);
}

void CWidget::setRelativeGeometry(const CPoint &position, const CSize &size)
{
    setRelativeGeometry(position.x, position.y, size.width, size.height);
}

void CWidget::setRelativeGeometry(const CRect &rect)
{
    setRelativeGeometry(rect.x, rect.y, rect.width, rect.height);
}

void CWidget::mousePressEvent(CMouseEvent *e)
{
    e->ignore();
}

void CWidget::mouseReleaseEvent(CMouseEvent *e)
{
    e->ignore();
}

void CWidget::mouseDoubleClickEvent(CMouseEvent *e)
{
    // Falls back to the press handler, so with neither method overridden a double click is ignored
    // like a press.
    mousePressEvent(e);
}

void CWidget::mouseMoveEvent(CMouseEvent *e)
{
    e->ignore();
}

void CWidget::keyPressEvent(CKeyEvent *e)
{
    e->ignore();
}

void CWidget::keyReleaseEvent(CKeyEvent *e)
{
    e->ignore();
}

void CWidget::focusInEvent(CWidgetEvent *) {}
void CWidget::focusOutEvent(CWidgetEvent *) {}
void CWidget::enterEvent(CWidgetEvent *) {}
void CWidget::leaveEvent(CWidgetEvent *) {}

void CWidget::paintEvent(CPaintEvent *e)
{
    drawWidget(e->painter());
}

void CWidget::showEvent(CWidgetEvent *) {}
void CWidget::hideEvent(CWidgetEvent *) {}
void CWidget::changeEvent(CWidgetEvent *) {}

// Later steps cover earlier ones: the image lies over the background and the frame over both.
// Coordinates start at 0 because the painter already has the widget's origin.
void CWidget::drawWidget(CPainter *painter)
{
    if (m_hasBackground)
        painter->fillRect(0, 0, m_geometry.width, m_geometry.height, m_background);
    if (m_image != NULL)
        painter->drawImage(m_image, 0, 0, m_geometry.width, m_geometry.height);
    if (m_hasBorder)
        painter->drawFrame(0, 0, m_geometry.width, m_geometry.height, m_borderColor, m_borderWidth);
}

void CWidget::mouseLeaveWnd() {}

CWidget *CWidget::fromObject(CObject *object)
{
    // The lookup goes by class name, and an object that is no widget gives NULL, which callers
    // such as childWidgetList() use as a filter.
    return object != NULL ? static_cast<CWidget *>(object->getObjectbyName("CWidget")) : NULL;
}

void CWidget::setX(zt_int32 x)
{
    setRelativeGeometry(x, m_geometry.y, m_geometry.width, m_geometry.height);
}

void CWidget::setY(zt_int32 y)
{
    setRelativeGeometry(m_geometry.x, y, m_geometry.width, m_geometry.height);
}

void CWidget::setWidth(zt_int32 width)
{
    setRelativeGeometry(m_geometry.x, m_geometry.y, width, m_geometry.height);
}

void CWidget::setHeight(zt_int32 height)
{
    setRelativeGeometry(m_geometry.x, m_geometry.y, m_geometry.width, height);
}

const CRect *CWidget::rect() const
{
    // Points into the widget: it follows later geometry changes and must not be used after the
    // widget is gone.
    return &m_geometry;
}

void CWidget::setRect(CRect *rect)
{
    if (rect != NULL)
        setRelativeGeometry(*rect);
}

// Changes the flag alone. The list of shown forms stays as it is, no Show or Hide event is sent
// and nothing is redrawn; show() and hide() go further.
void CWidget::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    notifyChange(CWidgetEvent::VisibilityChange);
}

void CWidget::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    notifyChange(CWidgetEvent::StyleChange);
}

const CColor *CWidget::background() const
{
    return m_hasBackground ? &m_background : NULL;
}

void CWidget::setBackground(CColor *colour)
{
    // NULL means no background, which background() reports as NULL again. The stored colour is
    // reset too, so no old one lingers.
    m_hasBackground = colour != NULL;
    m_background = colour != NULL ? *colour : CColor();
    notifyChange(CWidgetEvent::StyleChange);
}

const CColor *CWidget::borderColor() const
{
    return m_hasBorder ? &m_borderColor : NULL;
}

void CWidget::setBorderColor(CColor *colour)
{
    m_hasBorder = colour != NULL;
    m_borderColor = colour != NULL ? *colour : CColor();
    notifyChange(CWidgetEvent::StyleChange);
}

void CWidget::setBorderWidth(zt_int32 width)
{
    m_borderWidth = std::max(width, 0);
    notifyChange(CWidgetEvent::StyleChange);
}

const CColor *CWidget::textColor() const
{
    return &m_textColor;
}

void CWidget::setTextColor(CColor *colour)
{
    // NULL restores the default colour; text has no "none" state as background and border do.
    m_textColor = colour != NULL ? *colour : CColor();
    notifyChange(CWidgetEvent::StyleChange);
}

const CFontSpec *CWidget::font() const
{
    return &m_font;
}

void CWidget::setFont(CFontSpec *font)
{
    m_font = font != NULL ? *font : CFontSpec();
    notifyChange(CWidgetEvent::StyleChange);
}

void CWidget::setTextAlign(zt_int32 alignment)
{
    // Limited to 0 to 2: -1 becomes 0 and 7 becomes 2.
    m_textAlign = std::min(std::max(alignment, 0), 2);
    notifyChange(CWidgetEvent::StyleChange);
}

void CWidget::setImage(CHMIImage *image)
{
    // Stores the pointer, which drawWidget() uses at each paint, so the image must stay alive as
    // long as it is set here.
    m_image = image;
    notifyChange(CWidgetEvent::StyleChange);
}

void CWidget::setTitle(const std::string &title)
{
    m_title = title;
    notifyChange(CWidgetEvent::StyleChange);
}

CWidget *CWidget::parentWidget() const
{
    return fromObject(parent());
}

CWidget *CWidget::topLevelWidget()
{
    CWidget *w = this;
    // Stops at the first parent that is no widget, so a widget below a plain CObject counts as top
    // level.
    while (CWidget *p = w->parentWidget())
        w = p;
    return w;
}

std::vector<CWidget *> CWidget::childWidgetList() const
{
    const std::vector<CObject *> objects = children();
    std::vector<CWidget *> widgets;
    widgets.reserve(objects.size());
    for (CObject *child : objects)
        if (CWidget *w = fromObject(child))
            widgets.push_back(w);
    return widgets;
}

CRect CWidget::screenRect() const
{
    std::int64_t left = 0;
    std::int64_t top = 0;
    // A widget at x 20 in a panel at 100 in a form at 50 gives 170. The sum is limited to the
    // 32-bit range at the end, and the result is not cut to the parents.
    for (const CWidget *w = this; w != NULL; w = w->parentWidget()) {
        left += w->m_geometry.x;
        top += w->m_geometry.y;
    }
    CRect r;
    r.x = static_cast<zt_int32>(std::min<std::int64_t>(std::max<std::int64_t>(left, INT32_MIN), INT32_MAX));
    r.y = static_cast<zt_int32>(std::min<std::int64_t>(std::max<std::int64_t>(top, INT32_MIN), INT32_MAX));
    r.width = m_geometry.width;
    r.height = m_geometry.height;
    return r;
}

bool CWidget::isOnScreen() const
{
    // One hidden ancestor is enough for false. The loop leaves w at the root, and only the root is
    // looked up in the list.
    const CWidget *w = this;
    for (;;) {
        if (!w->m_visible)
            return false;
        const CWidget *p = w->parentWidget();
        if (p == NULL)
            break;
        w = p;
    }
    ShownForms &s = shown();
    std::lock_guard<std::mutex> guard(s.lock);
    return std::find(s.forms.begin(), s.forms.end(), w) != s.forms.end();
}

bool CWidget::containsPoint(zt_int32 x, zt_int32 y) const
{
    // The point is in the parent's coordinates, like the geometry. The far edge is outside: x 10
    // with width 5 covers 10 to 14. The difference is taken in 64 bits because it can overflow 32.
    const std::int64_t dx = static_cast<std::int64_t>(x) - m_geometry.x;
    const std::int64_t dy = static_cast<std::int64_t>(y) - m_geometry.y;
    return dx >= 0 && dy >= 0 && dx < m_geometry.width && dy < m_geometry.height;
}

std::vector<CWidget *> CWidget::shownForms()
{
    std::vector<CWidget *> forms;
    {
        // Copied so that the caller can paint without holding the lock; the filter below needs no
        // lock either, as it works on the copy.
        ShownForms &s = shown();
        std::lock_guard<std::mutex> guard(s.lock);
        forms = s.forms;
    }
    // A form given a widget parent since it was shown lies in that parent.
    forms.erase(std::remove_if(forms.begin(), forms.end(), [](CWidget *w) { return w->parentWidget() != NULL; }),
                forms.end());
    return forms;
}

void CWidget::update()
{
    if (!isOnScreen())
        return;
    SDL_Surface *screen = zt_getScreen();
    if (screen == NULL)
        return;
    // The visible part of this widget: its box cut by every parent's and
    // by the screen.
    std::vector<const CWidget *> chain;
    for (const CWidget *w = this; w != NULL; w = w->parentWidget())
        chain.push_back(w);
    CRect region;
    region.width = screen->w;
    region.height = screen->h;
    std::int64_t left = 0;
    std::int64_t top = 0;
    // Goes from the root down to this widget. On an 800 by 600 screen, a form at (700, 0) sized
    // 200 by 100 leaves 700 to 800 across; a child at (-20, 10) sized 50 by 30 spans 680 to 730,
    // so the region becomes (700, 10) sized 30 by 30.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        left += (*it)->m_geometry.x;
        top += (*it)->m_geometry.y;
        if (!cut(left, top, (*it)->m_geometry.width, (*it)->m_geometry.height, region, &region))
            return;
    }
    // Every form on the screen is drawn into the region, bottom first, so
    // a form above this one stays on top.
    for (CWidget *form : shownForms())
        if (form->isVisible())
            paintTree(screen, form, 0, 0, region, 0);
    zt_updateScreen(region.x, region.y, static_cast<zt_uint32>(region.width), static_cast<zt_uint32>(region.height));
}

// Showing a form again raises it: it is taken out and appended, so it stays in the list once and
// is drawn last. The lock ends before event() and update(), because update() takes it again. The
// Show event goes first so that changes made by its handler are already in this drawing.
void CWidget::show()
{
    setVisible(true);
    if (parentWidget() == NULL) {
        ShownForms &s = shown();
        std::lock_guard<std::mutex> guard(s.lock);
        s.forms.erase(std::remove(s.forms.begin(), s.forms.end(), this), s.forms.end());
        s.forms.push_back(this);
    }
    CWidgetEvent e(CWidgetEvent::Show);
    event(&e);
    update();
}

// Draws nothing, so the old pixels remain until another widget's update() covers the area. The
// Hide event is sent even if the widget was hidden before.
void CWidget::hide()
{
    setVisible(false);
    removeForm(this);
    CWidgetEvent e(CWidgetEvent::Hide);
    event(&e);
}

// Runs the handler before the setter returns. Most style setters notify even for an unchanged
// value, so a changeEvent() that calls one of them on each StyleChange would recurse without end.
void CWidget::notifyChange(zt_int32 type)
{
    CWidgetEvent e(type);
    event(&e);
}

ZT_END_NAMESPACE
