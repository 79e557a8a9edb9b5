#ifndef FORMLOOM_WIDGETASSEMBLY_H
#define FORMLOOM_WIDGETASSEMBLY_H

#include "platform/basalt/global.h"
#include "src/navi/formloom/descriptionrecords.h"

ZT_BEGIN_NAMESPACE

class CObject;
class CWidget;

// What the readers do with a widget entry's child-widget blocks and
// container entries, in the widget library's terms.

// The widget at position of object's own child widget list; NULL when
// object is no widget or the list is shorter.
CWidget *childWidgetAt(CObject *object, zt_int32 position);

// What a container entry did: whether the container took what the entry
// named, and for a page whose active value is "1", whether the page then
// became the active one.
struct CContainerFill {
    bool done;
    bool madeActive;
};

// Puts what a container entry of kind named (named[0], and named[1] for
// an entry of two references) into object: a no-op for a container object
// of another kind (a name reused by an object of a different class). The
// objects are handed over as they were found, NULL included, and the
// container itself refuses what is of the wrong kind. active: a page's
// active value ("" for other kinds).
CContainerFill fillContainer(CContainerRecord::Kind kind, CObject *object, CObject *const named[2],
                             const zt_char *active);

ZT_END_NAMESPACE

#endif
