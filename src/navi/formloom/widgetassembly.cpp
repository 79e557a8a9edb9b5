#include "src/navi/formloom/widgetassembly.h"

#include "platform/basalt/object.h"
#include "platform/vitrine/buttongroup.h"
#include "platform/vitrine/mappanel.h"
#include "platform/vitrine/scrollable.h"
#include "platform/vitrine/scrollbar.h"
#include "platform/vitrine/tabcontrol.h"
#include "platform/vitrine/widget.h"

#include <vector>

ZT_BEGIN_NAMESPACE

namespace {

// The container behind object when it is of that kind, else NULL: a name
// may have been taken by an object of another class before.
template <typename Container>
Container *containerOf(CObject *object, const zt_char *className)
{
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
    if (static_cast<std::size_t>(position) >= children.size())
        return NULL;
    return children[static_cast<std::size_t>(position)];
}

bool setScrollContent(CObject *scrollBar, CObject *content)
{
    CScrollBar *bar = containerOf<CScrollBar>(scrollBar, "CScrollBar");
    return bar != NULL && bar->setContent(dynamic_cast<IScrollable *>(content));
}

bool addGroupButton(CObject *group, CObject *button)
{
    CButtonGroup *buttons = containerOf<CButtonGroup>(group, "CButtonGroup");
    return buttons != NULL && buttons->addButton(button);
}

bool addTabPage(CObject *tabs, CObject *button, CObject *panel)
{
    CTabControl *control = containerOf<CTabControl>(tabs, "CTabControl");
    return control != NULL && control->addPage(button, panel);
}

bool setActiveTabPage(CObject *tabs, CObject *panel)
{
    CTabControl *control = containerOf<CTabControl>(tabs, "CTabControl");
    return control != NULL && control->setActivePage(panel);
}

bool addTabDecoration(CObject *tabs, CObject *panel, CObject *widget)
{
    CTabControl *control = containerOf<CTabControl>(tabs, "CTabControl");
    return control != NULL && control->addDecoration(panel, widget);
}

bool setPanelMap(CObject *mapPanel, CObject *map)
{
    CMapPanel *panel = containerOf<CMapPanel>(mapPanel, "CMapPanel");
    return panel != NULL && panel->setMap(map);
}

ZT_END_NAMESPACE
