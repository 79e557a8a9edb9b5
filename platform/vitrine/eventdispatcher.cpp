/*
 * Turns input into widget events and decides which widget gets them. A press is hit-tested,
 * offered from the deepest widget upwards, and its taker becomes grabber and focus widget; moves
 * and the release then go to the grabber, keys to the focus widget. Handlers run in the middle of
 * this and may destroy widgets, so pointers needed after a handler are kept in a CDeliveryChain,
 * whose entries forget() sets to NULL. The shared state sits behind one mutex.
 */
#include "platform/vitrine/eventdispatcher.h"

#include "platform/basalt/screen.h"
#include "platform/basalt/sdl.h"
#include "platform/vitrine/widget.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

ZT_BEGIN_NAMESPACE

static_assert(int(CKeyEvent::Key_Return) == int(SDLK_RETURN) && int(CKeyEvent::Key_Escape) == int(SDLK_ESCAPE) &&
                  int(CKeyEvent::Key_Space) == int(SDLK_SPACE) && int(CKeyEvent::Key_Right) == int(SDLK_RIGHT) &&
                  int(CKeyEvent::Key_Left) == int(SDLK_LEFT) && int(CKeyEvent::Key_Down) == int(SDLK_DOWN) &&
                  int(CKeyEvent::Key_Up) == int(SDLK_UP),
              "CKeyEvent's key names are SDL's key codes");
// handleSdlEvent() passes SDL's button and key numbers on unconverted, so a mismatch has to stop
// the build.
static_assert(int(CMouseEvent::LeftButton) == SDL_BUTTON_LEFT && int(CMouseEvent::MiddleButton) == SDL_BUTTON_MIDDLE &&
                  int(CMouseEvent::RightButton) == SDL_BUTTON_RIGHT,
              "CMouseEvent's buttons are SDL's");

namespace {

// Who has the mouse, the focus and the pointer, and the widgets an event
// is being offered to right now: a handler may destroy any of them, and
// forget() then clears its entries so nothing touches it again.
struct DispatchState {
    // Guards the pointers below and the contents of each registered chain. It is not recursive and
    // must not be held while a handler runs: a handler may destroy a widget or dispatch another
    // event, and both take it again.
    std::mutex lock;
    CWidget *grabber = NULL;
    CWidget *focus = NULL;
    CWidget *hover = NULL;
    // The vectors belong to CDeliveryChain objects. Several can be registered at once, as when a
    // handler sends an event of its own.
    std::vector<std::vector<CWidget *> *> chains;
};

DispatchState &state()
{
    static DispatchState instance;
    return instance;
}

// Widgets that an event goes to in turn, guarded against their destruction
// while it travels.
class CDeliveryChain
{
public:
    CDeliveryChain()
    {
        DispatchState &s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        s.chains.push_back(&m_widgets);
    }
    ~CDeliveryChain()
    {
        DispatchState &s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        s.chains.erase(std::remove(s.chains.begin(), s.chains.end(), &m_widgets), s.chains.end());
    }
    // The address of m_widgets is what is registered; a copy would hold a vector that forget()
    // does not know.
    CDeliveryChain(const CDeliveryChain &) = delete;
    CDeliveryChain &operator=(const CDeliveryChain &) = delete;

    // NULL may be added too: callers use it to keep the positions of later entries fixed.
    void add(CWidget *w)
    {
        DispatchState &s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        m_widgets.push_back(w);
    }
    // From target up to form (or the top when form is not above it).
    void addAncestry(CWidget *target, CWidget *form)
    {
        for (CWidget *w = target; w != NULL; w = w->parentWidget()) {
            add(w);
            if (w == form)
                break;
        }
    }
    // Needs no lock: only add() changes the size, and forget() overwrites entries instead of
    // erasing them, so indexes stay valid during a delivery.
    std::size_t size() const { return m_widgets.size(); }
    // NULL once the widget was destroyed.
    CWidget *at(std::size_t i) const
    {
        DispatchState &s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        return m_widgets[i];
    }

private:
    std::vector<CWidget *> m_widgets;
};

CWidget *resolveForm(CWidget *form)
{
    if (form != NULL)
        return form;
    const std::vector<CWidget *> forms = CWidget::shownForms();
    return forms.empty() ? NULL : forms.back();
}

// A widget lies in itself; NULL lies in nothing.
bool liesIn(CWidget *widget, CWidget *form)
{
    for (CWidget *w = widget; w != NULL; w = w->parentWidget())
        if (w == form)
            return true;
    return false;
}

// As deep as widgets are drawn.
const int deepestNesting = 256;

// Finds the deepest visible widget at the point. Each level adds its own position to its parent's
// origin, so a child at x 10 in a form at x 5 starts at 15. A point outside a widget ends the
// search there, so parts of a child that stick out of its parent are not hit.
CWidget *hit(CWidget *widget, std::int64_t parentX, std::int64_t parentY, std::int64_t x, std::int64_t y, int depth)
{
    if (depth > deepestNesting || !widget->isVisible())
        return NULL;
    // 64 bits keep the sums from overflowing with extreme positions or sizes.
    const std::int64_t left = parentX + widget->x();
    const std::int64_t top = parentY + widget->y();
    // The right and bottom edges are exclusive: left 15 and width 20 cover 15 to 34.
    if (x < left || y < top || x >= left + widget->width() || y >= top + widget->height())
        return NULL;
    const std::vector<CWidget *> children = widget->childWidgetList();
    // Backwards, so that where siblings overlap the later child wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (CWidget *found = hit(*it, left, top, x, y, depth + 1))
            return found;
    return widget;
}

// Reads and clears in one locked step, so a grab made by the release handler is not wiped out
// afterwards.
CWidget *takeGrabber()
{
    DispatchState &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    CWidget *w = s.grabber;
    s.grabber = NULL;
    return w;
}

void setGrabber(CWidget *w)
{
    DispatchState &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    s.grabber = w;
}

// Sends a plain widget event; false when w went away while handling it.
bool sendPlain(CDeliveryChain &chain, std::size_t index, zt_int32 type)
{
    CWidget *w = chain.at(index);
    if (w == NULL)
        return false;
    CWidgetEvent e(type);
    w->event(&e);
    return chain.at(index) != NULL;
}

void setFocus(CWidget *w)
{
    // The focus is swapped before anyone is told, so focusWidget() already names w during
    // FocusOut. Both widgets take a slot even when NULL, which keeps w at index 1; if the FocusOut
    // handler destroys w, that slot is NULL and FocusIn is skipped.
    CWidget *old = NULL;
    {
        DispatchState &s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.focus == w)
            return;
        old = s.focus;
        s.focus = w;
    }
    CDeliveryChain chain;
    chain.add(old);
    chain.add(w);
    if (old != NULL)
        sendPlain(chain, 0, CWidgetEvent::FocusOut);
    if (chain.at(1) != NULL)
        sendPlain(chain, 1, CWidgetEvent::FocusIn);
}

// Gives the position relative to w along with the screen position: for a widget at (40, 30), the
// point (55, 42) becomes (15, 12). The subtraction is done in 64 bits so it cannot overflow.
CMouseEvent mouseEventFor(CWidget *w, zt_int32 type, zt_int32 x, zt_int32 y, zt_int32 button)
{
    const CRect r = w->screenRect();
    return CMouseEvent(type, static_cast<zt_int32>(static_cast<std::int64_t>(x) - r.x),
                       static_cast<zt_int32>(static_cast<std::int64_t>(y) - r.y), x, y, button);
}

// Offers a mouse event to target, then to each parent up to form, until
// one takes it; disabled widgets are passed over.
CWidget *offerMouse(CWidget *target, CWidget *form, zt_int32 type, zt_int32 x, zt_int32 y, zt_int32 button)
{
    CDeliveryChain chain;
    // The whole path is collected before the first handler runs, so the event still reaches the
    // parents if the target is destroyed on the way.
    chain.addAncestry(target, form);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        CWidget *w = chain.at(i);
        if (w == NULL || !w->isEnabled())
            continue;
        CMouseEvent e = mouseEventFor(w, type, x, y, button);
        w->event(&e);
        // The event is a local object and can be read even if the handler destroyed w. In that
        // case the event counts as taken and goes no further, but the result is NULL.
        if (e.isAccepted())
            return chain.at(i);
    }
    return NULL;
}

CWidget *offerKey(CWidget *target, CWidget *form, zt_int32 type, zt_int32 key)
{
    CDeliveryChain chain;
    chain.addAncestry(target, form);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        CWidget *w = chain.at(i);
        if (w == NULL || !w->isEnabled())
            continue;
        CKeyEvent e(type, key);
        w->event(&e);
        if (e.isAccepted())
            return chain.at(i);
    }
    return NULL;
}

CWidget *press(CWidget *form, zt_int32 type, zt_int32 x, zt_int32 y, zt_int32 button)
{
    form = resolveForm(form);
    if (form == NULL)
        return NULL;
    CWidget *target = CEventDispatcher::widgetAt(form, x, y);
    if (target == NULL)
        return NULL;
    CWidget *taker = offerMouse(target, form, type, x, y, button);
    if (taker != NULL) {
        // Only a widget that accepted the press gets the mouse and the focus; a refused press
        // changes neither. The focus handlers may destroy the taker, hence the guard around
        // setFocus().
        setGrabber(taker);
        CDeliveryChain guard;
        guard.add(taker);
        setFocus(taker);
        return guard.at(0);
    }
    return NULL;
}

CWidget *keyEvent(CWidget *form, zt_int32 type, zt_int32 key)
{
    form = resolveForm(form);
    if (form == NULL)
        return NULL;
    CWidget *target = CEventDispatcher::focusWidget();
    // A focus widget in another form must not receive this form's keys, so the form itself stands
    // in.
    if (target == NULL || !liesIn(target, form))
        target = form;
    return offerKey(target, form, type, key);
}

} // namespace

CWidget *CEventDispatcher::widgetAt(CWidget *form, zt_int32 x, zt_int32 y)
{
    form = resolveForm(form);
    if (form == NULL)
        return NULL;
    // A form's parent, if it has one that is no widget, adds nothing.
    return hit(form, 0, 0, x, y, 0);
}

CWidget *CEventDispatcher::mousePress(CWidget *form, zt_int32 x, zt_int32 y, zt_int32 button)
{
    return press(form, CWidgetEvent::MouseButtonPress, x, y, button);
}

CWidget *CEventDispatcher::mouseDoubleClick(CWidget *form, zt_int32 x, zt_int32 y, zt_int32 button)
{
    return press(form, CWidgetEvent::MouseButtonDblClick, x, y, button);
}

CWidget *CEventDispatcher::mouseRelease(CWidget *form, zt_int32 x, zt_int32 y, zt_int32 button)
{
    CWidget *grabber = takeGrabber();
    // The grabber gets the release wherever the pointer is, and its parents are not offered it.
    // That is how a button learns of a release outside its area.
    if (grabber != NULL) {
        CDeliveryChain chain;
        chain.add(grabber);
        CMouseEvent e = mouseEventFor(grabber, CWidgetEvent::MouseButtonRelease, x, y, button);
        grabber->event(&e);
        return chain.at(0);
    }
    form = resolveForm(form);
    if (form == NULL)
        return NULL;
    CWidget *target = widgetAt(form, x, y);
    return target != NULL ? offerMouse(target, form, CWidgetEvent::MouseButtonRelease, x, y, button) : NULL;
}

CWidget *CEventDispatcher::mouseMove(CWidget *form, zt_int32 x, zt_int32 y)
{
    CWidget *taker = NULL;
    // Without a grabber no MouseMove is sent; the call then only updates the hovered widget.
    if (CWidget *grabber = mouseGrabber()) {
        CDeliveryChain chain;
        chain.add(grabber);
        CMouseEvent e = mouseEventFor(grabber, CWidgetEvent::MouseMove, x, y, CMouseEvent::NoButton);
        grabber->event(&e);
        taker = chain.at(0);
    }
    form = resolveForm(form);
    if (form == NULL)
        return taker;
    // Looked up after the grabber's handler, which may have moved or destroyed widgets.
    CWidget *under = widgetAt(form, x, y);
    CWidget *old = NULL;
    {
        DispatchState &s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        // Moving within the same widget sends neither Leave nor Enter.
        if (s.hover == under)
            return taker;
        old = s.hover;
        s.hover = under;
    }
    // Slot 0 holds the return value, since the Leave and Enter handlers may destroy the taker as
    // well.
    CDeliveryChain chain;
    chain.add(taker);
    chain.add(old);
    chain.add(under);
    if (old != NULL)
        sendPlain(chain, 1, CWidgetEvent::Leave);
    if (chain.at(2) != NULL)
        sendPlain(chain, 2, CWidgetEvent::Enter);
    return chain.at(0);
}

CWidget *CEventDispatcher::click(CWidget *form, zt_int32 x, zt_int32 y, zt_int32 button)
{
    // Holds the press's taker during the release: a receiver of clicked() may destroy the button,
    // and the result is then NULL.
    CDeliveryChain chain;
    chain.add(mousePress(form, x, y, button));
    mouseRelease(form, x, y, button);
    return chain.at(0);
}

CWidget *CEventDispatcher::keyPress(CWidget *form, zt_int32 key)
{
    return keyEvent(form, CWidgetEvent::KeyPress, key);
}

CWidget *CEventDispatcher::keyRelease(CWidget *form, zt_int32 key)
{
    return keyEvent(form, CWidgetEvent::KeyRelease, key);
}

void CEventDispatcher::windowLeave()
{
    CWidget *old = NULL;
    {
        DispatchState &s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        // Hover is cleared before the handlers run. Leave follows WindowLeave only if the widget
        // survived the first; grabber and focus are untouched.
        old = s.hover;
        s.hover = NULL;
    }
    if (old == NULL)
        return;
    CDeliveryChain chain;
    chain.add(old);
    if (sendPlain(chain, 0, CWidgetEvent::WindowLeave))
        sendPlain(chain, 0, CWidgetEvent::Leave);
}

CWidget *CEventDispatcher::mouseGrabber()
{
    DispatchState &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.grabber;
}

CWidget *CEventDispatcher::focusWidget()
{
    DispatchState &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.focus;
}

CWidget *CEventDispatcher::hoveredWidget()
{
    DispatchState &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.hover;
}

bool CEventDispatcher::handleSdlEvent(CWidget *form, const SDL_Event *event)
{
    if (event == NULL)
        return true;
    switch (event->type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
        // SDL counts successive clicks, so a double click arrives as press, release, double click,
        // release. A third quick click is also delivered as a double click.
        if (event->button.clicks >= 2)
            mouseDoubleClick(form, event->button.x, event->button.y, event->button.button);
        else
            mousePress(form, event->button.x, event->button.y, event->button.button);
        break;
    case SDL_MOUSEBUTTONUP:
        mouseRelease(form, event->button.x, event->button.y, event->button.button);
        break;
    case SDL_MOUSEMOTION:
        mouseMove(form, event->motion.x, event->motion.y);
        break;
    case SDL_KEYDOWN:
        keyPress(form, event->key.keysym.sym);
        break;
    case SDL_KEYUP:
        keyRelease(form, event->key.keysym.sym);
        break;
    case SDL_WINDOWEVENT:
        if (event->window.event == SDL_WINDOWEVENT_LEAVE) {
            windowLeave();
        } else if (event->window.event == SDL_WINDOWEVENT_EXPOSED) {
            // The window's surface still holds the picture; it only needs
            // showing again.
            if (SDL_Surface *screen = zt_getScreen())
                zt_updateScreen(0, 0, static_cast<zt_uint32>(screen->w), static_cast<zt_uint32>(screen->h));
        }
        break;
    default:
        break;
    }
    return true;
}

bool CEventDispatcher::processEvents(CWidget *form, zt_uint32 waitMilliseconds)
{
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0 && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        return true;
    SDL_Event event;
    // SDL takes the timeout as an int; without the limit 0xffffffff would turn negative.
    const int wait = waitMilliseconds > 0x7fffffffu ? 0x7fffffff : static_cast<int>(waitMilliseconds);
    // With a wait of 0 it only polls and returns at once when the queue is empty.
    int pending = wait > 0 ? SDL_WaitEventTimeout(&event, wait) : SDL_PollEvent(&event);
    bool running = true;
    // A quit request does not stop the loop: the events queued behind it are still handled, and
    // running stays false.
    while (pending) {
        if (!handleSdlEvent(form, &event))
            running = false;
        pending = SDL_PollEvent(&event);
    }
    return running;
}

void CEventDispatcher::exec(CWidget *form)
{
    // Sleeps in SDL for up to 50 ms per round while idle. A NULL form is resolved anew for each
    // event, so input follows whichever form is on top.
    while (processEvents(form, 50)) {
    }
}

void CEventDispatcher::forget(CWidget *widget)
{
    DispatchState &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.grabber == widget)
        s.grabber = NULL;
    if (s.focus == widget)
        s.focus = NULL;
    if (s.hover == widget)
        s.hover = NULL;
    // Clears the widget in every chain, since nested deliveries may each hold it. No FocusOut or
    // Leave is sent to it.
    for (std::vector<CWidget *> *chain : s.chains)
        std::replace(chain->begin(), chain->end(), widget, static_cast<CWidget *>(NULL));
}

ZT_END_NAMESPACE
