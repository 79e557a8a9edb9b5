#ifndef HMIVIEW_INSPECTOR_H
#define HMIVIEW_INSPECTOR_H

#include "platform/basalt/global.h"

#include <string>

ZT_BEGIN_NAMESPACE

class CEntryPlaces;
class CWidget;

// hmiview's inspector: names the widget under the pointer and the
// description entry that made it, as one line,
//   name class x,y,w,h file:line:column
// (the rectangle on the screen), outlines it and shows the line in a bar.
class CInspector
{
public:
    explicit CInspector(const CEntryPlaces &places);

    // The topmost visible widget of form at the screen point, or the nearest
    // of its parents that an entry made (a widget's own parts, such as a
    // scroll bar's arrows, have none); NULL when there is none.
    CWidget *widgetAt(CWidget *form, zt_int32 x, zt_int32 y) const;
    // The line of a widget widgetAt gave; "" for NULL.
    std::string lineFor(CWidget *widget) const;

    // Draws the shown forms again, then the outline of widget and the bar
    // with its line (a hint when widget is NULL), away from the pointer's
    // height, and updates the screen.
    void drawOver(CWidget *widget, zt_int32 pointerY) const;
    // Draws the shown forms again, without outline and bar.
    static void clear();

private:
    const CEntryPlaces &m_places;
};

// "X,Y" as two decimal numbers, each may be negative; false for anything else.
bool parsePoint(const std::string &text, zt_int32 *x, zt_int32 *y);

ZT_END_NAMESPACE

#endif
