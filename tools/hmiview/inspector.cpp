/*
 * Finds the described widget at a screen point, words its entry as a line, and paints outline and
 * bar straight onto the screen surface. No overlay state is kept: drawing and clearing both begin
 * by repainting the shown forms, which wipes whatever was painted over them before. The places are
 * held by reference and must outlive the inspector.
 */
#include "tools/hmiview/inspector.h"

#include "platform/basalt/screen.h"
#include "platform/basalt/sdl.h"
#include "platform/vitrine/eventdispatcher.h"
#include "platform/vitrine/painter.h"
#include "platform/vitrine/widget.h"
#include "tools/hmiview/entryplaces.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

ZT_BEGIN_NAMESPACE

namespace {

const zt_int32 kBarHeight = 22;
const zt_int32 kOutlineWidth = 2;

CColor colour(zt_uint8 r, zt_uint8 g, zt_uint8 b, zt_uint8 a = 255)
{
    CColor c;
    c.r = r;
    c.g = g;
    c.b = b;
    c.a = a;
    return c;
}

void redrawForms()
{
    // The surface is emptied first, so that an old outline or bar also goes where no form covers
    // it.
    if (SDL_Surface *screen = zt_getScreen())
        SDL_FillRect(screen, NULL, 0);
    for (CWidget *form : CWidget::shownForms())
        form->update();
}

bool parseNumber(const std::string &text, zt_int32 *value)
{
    // strtol would accept leading blanks and a plus sign; this test turns them away. A lone "-"
    // passes here but fails below, where no digit was converted.
    if (text.empty() || (text[0] != '-' && (text[0] < '0' || text[0] > '9')))
        return false;
    errno = 0;
    char *end = NULL;
    const long number = std::strtol(text.c_str(), &end, 10);
    // Half the int range is the limit, so the sum of two accepted numbers cannot overflow an int.
    // "12x" fails because end stops at the x.
    if (errno != 0 || end == text.c_str() || *end != '\0' || number < INT_MIN / 2 || number > INT_MAX / 2)
        return false;
    *value = static_cast<zt_int32>(number);
    return true;
}

} // namespace

CInspector::CInspector(const CEntryPlaces &places) : m_places(places) {}

CWidget *CInspector::widgetAt(CWidget *form, zt_int32 x, zt_int32 y) const
{
    // The widget hit may be an undescribed part of another, so the search climbs through the
    // parents until one has a place.
    for (CWidget *widget = CEventDispatcher::widgetAt(form, x, y); widget != NULL; widget = widget->parentWidget()) {
        if (m_places.placeOf(widget) != NULL)
            return widget;
    }
    return NULL;
}

std::string CInspector::lineFor(CWidget *widget) const
{
    const CEntryPlaces::Place *place = widget != NULL ? m_places.placeOf(widget) : NULL;
    // A widget without a recorded place gives an empty line too, just as NULL does.
    if (place == NULL)
        return std::string();
    const CRect box = widget->screenRect();
    return place->name + " " + place->className + " " + std::to_string(box.x) + "," + std::to_string(box.y) + "," +
           std::to_string(box.width) + "," + std::to_string(box.height) + " " + CEntryPlaces::where(*place);
}

void CInspector::drawOver(CWidget *widget, zt_int32 pointerY) const
{
    redrawForms();
    SDL_Surface *screen = zt_getScreen();
    if (screen == NULL)
        return;
    CRect whole;
    whole.width = screen->w;
    whole.height = screen->h;
    {
        CPainter painter(screen, 0, 0, whole);
        if (widget != NULL) {
            const CRect box = widget->screenRect();
            // The low alpha of 40 lets the widget show through the tint; the frame is opaque.
            painter.fillRect(box.x, box.y, box.width, box.height, colour(255, 0, 255, 40));
            painter.drawFrame(box.x, box.y, box.width, box.height, colour(255, 0, 255), kOutlineWidth);
        }
        CRect bar;
        bar.width = screen->w;
        // On a screen 480 high, pointerY 239 puts the bar at 458 and pointerY 240 puts it at 0.
        bar.height = kBarHeight;
        // Away from the pointer: at the top while it is in the lower half.
        bar.y = pointerY >= screen->h / 2 ? 0 : screen->h - kBarHeight;
        painter.fillRect(bar.x, bar.y, bar.width, bar.height, colour(0, 0, 0, 220));
        const std::string line = widget != NULL ? lineFor(widget) : "no described widget here (i: inspector off)";
        CRect text = bar;
        text.x += 6;
        // Twice the left inset of 6, which leaves the same margin on the right; change both
        // together.
        text.width -= 12;
        CFontSpec font;
        font.pixelSize = 14;
        painter.drawText(line, text, colour(255, 255, 255), font, CPainter::AlignLeft);
    }
    // The whole screen is updated, not just outline and bar, because redrawForms repainted all of
    // it.
    zt_updateScreen(0, 0, static_cast<zt_uint32>(screen->w), static_cast<zt_uint32>(screen->h));
}

void CInspector::clear()
{
    redrawForms();
    if (SDL_Surface *screen = zt_getScreen())
        zt_updateScreen(0, 0, static_cast<zt_uint32>(screen->w), static_cast<zt_uint32>(screen->h));
}

bool parsePoint(const std::string &text, zt_int32 *x, zt_int32 *y)
{
    // Splits at the first comma, so "3,4,5" fails on "4,5". With "3,a" x is already written when
    // the result is false: use the values only on true.
    const std::string::size_type comma = text.find(',');
    return comma != std::string::npos && parseNumber(text.substr(0, comma), x) &&
           parseNumber(text.substr(comma + 1), y);
}

ZT_END_NAMESPACE
