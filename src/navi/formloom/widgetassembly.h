#ifndef FORMLOOM_WIDGETASSEMBLY_H
#define FORMLOOM_WIDGETASSEMBLY_H

#include "platform/basalt/global.h"

ZT_BEGIN_NAMESPACE

class CObject;
class CWidget;

// What the readers do with a widget entry's child-widget blocks and
// container entries, in the widget library's terms. Each call is a no-op
// for a container object of another kind (a name reused by an object of a
// different class); the objects put in are handed over as they were found,
// NULL included, and the container itself refuses what is of the wrong kind.
// Each gives the container's answer: false when it took nothing.

// The widget at position of object's own child widget list; NULL when
// object is no widget or the list is shorter.
CWidget *childWidgetAt(CObject *object, zt_int32 position);

bool setScrollContent(CObject *scrollBar, CObject *content);
bool addGroupButton(CObject *group, CObject *button);
bool addTabPage(CObject *tabs, CObject *button, CObject *panel);
bool setActiveTabPage(CObject *tabs, CObject *panel);
bool addTabDecoration(CObject *tabs, CObject *panel, CObject *widget);
bool setPanelMap(CObject *mapPanel, CObject *map);

ZT_END_NAMESPACE

#endif
