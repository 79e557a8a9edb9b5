/*
 * Looks up a widget's child by position and hands the objects named by a container entry to the
 * container that should hold them. fillContainer() picks the expected class from the entry's kind,
 * checks the object against it through containerOf(), and reports what the container answered.
 */
#include "src/navi/formloom/widgetassembly.h"

#include "platform/basalt/object.h"
#include "platform/vitrine/buttongroup.h"
#include "platform/vitrine/mappanel.h"
#include "platform/vitrine/scrollable.h"
#include "platform/vitrine/scrollbar.h"
#include "platform/vitrine/tabcontrol.h"
#include "platform/vitrine/widget.h"

#include <cstring>
#include <vector>

ZT_BEGIN_NAMESPACE

namespace {

// The container behind object when it is of that kind, else NULL: a name
// may have been taken by an object of another class before.
template <typename Container>
Container *containerOf(CObject *object, const zt_char *className)
{
    // This check has to come before the static_cast, which does no checking of its own.
    if (object == NULL || !object->inherits(className))
        return NULL;
    return static_cast<Container *>(object);
}

} // namespace

CWidget *childWidgetAt(CObject *object, zt_int32 position)
{
    CWidget *widget = CWidget::fromObject(object);
    if (widget == NULL || position < 0)
        return NULL;
    const std::vector<CWidget *> children = widget->getChildWidgets();
    // With three children, positions 0 to 2 give a widget and 3 gives NULL.
    if (static_cast<std::size_t>(position) >= children.size())
        return NULL;
    return children[static_cast<std::size_t>(position)];
}

CContainerFill fillContainer(CContainerRecord::Kind kind, CObject *object, CObject *const named[2],
                             const zt_char *active)
{
    // Both answers start as false, so a failed class check needs no branch of its own.
    CContainerFill fill = {false, false};
    const zt_char *owner = containerEntryForm(kind).ownerClass;
    switch (kind) {
    case CContainerRecord::Content: {
        CScrollBar *bar = containerOf<CScrollBar>(object, owner);
        // An object that is not an IScrollable becomes NULL in the cast, and setContent() then
        // decides what to answer.
        fill.done = bar != NULL && bar->setContent(dynamic_cast<IScrollable *>(named[0]));
        break;
    }
    case CContainerRecord::Button: {
        CButtonGroup *group = containerOf<CButtonGroup>(object, owner);
        fill.done = group != NULL && group->addButton(named[0]);
        break;
    }
    case CContainerRecord::Page: {
        CTabControl *tabs = containerOf<CTabControl>(object, owner);
        fill.done = tabs != NULL && tabs->addPage(named[0], named[1]);
        // Only the exact text "1" asks for activation. It is tried whatever addPage() answered, so
        // done and madeActive are independent.
        if (std::strcmp(active, "1") == 0)
            fill.madeActive = tabs != NULL && tabs->setActivePage(named[1]);
        break;
    }
    case CContainerRecord::Deco: {
        CTabControl *tabs = containerOf<CTabControl>(object, owner);
        fill.done = tabs != NULL && tabs->addDecoration(named[0], named[1]);
        break;
    }
    case CContainerRecord::Map: {
        CMapPanel *panel = containerOf<CMapPanel>(object, owner);
        fill.done = panel != NULL && panel->setMap(named[0]);
        break;
    }
    }
    return fill;
}

ZT_END_NAMESPACE
