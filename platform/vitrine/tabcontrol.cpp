#include "platform/vitrine/tabcontrol.h"

#include "platform/vitrine/button.h"
#include "platform/vitrine/memberlink.h"
#include "platform/vitrine/widgetevents.h"

#include "platform/basalt/workcount.h"

#include <algorithm>

ZT_BEGIN_NAMESPACE

namespace {

const zt_int32 defaultBarHeight = 40;

void countSteps(std::size_t steps)
{
    zt_countWork(ZT_WORK_CONTAINER_STEPS, steps);
}

void dropDeadLinks(std::vector<std::unique_ptr<CMemberLink>> &links)
{
    countSteps(links.size());
    links.erase(std::remove_if(links.begin(), links.end(),
                               [](const std::unique_ptr<CMemberLink> &l) { return l->member() == NULL; }),
                links.end());
}

} // namespace

CTabControl::CTabControl(CWidget *parent)
    : CWidget(parent), m_bar(this), m_barHeight(defaultBarHeight), m_current(-1), m_pages(), m_links()
{
    m_bar.setRelativeGeometry(0, 0, width(), m_barHeight);
}

CTabControl::~CTabControl()
{
    for (auto &link : m_links)
        link->detach();
}

std::vector<CWidget *> CTabControl::getChildWidgets()
{
    return std::vector<CWidget *>{&m_bar};
}

bool CTabControl::addPage(CObject *button, CObject *panel)
{
    CButton *pageButtonWidget = button != NULL ? static_cast<CButton *>(button->getObjectbyName("CButton")) : NULL;
    CWidget *panelWidget = CWidget::fromObject(panel);
    if (pageButtonWidget == NULL || panelWidget == NULL || button == panel)
        return false;
    countSteps(m_pages.size());
    for (const Page &page : m_pages)
        if (page.panelIdentity == panel || page.buttonIdentity == button || page.panelIdentity == button ||
            page.buttonIdentity == panel)
            return false;
    dropDeadLinks(m_links);

    m_pages.push_back(Page{pageButtonWidget, button, panelWidget, panel, std::vector<Decoration>()});
    std::unique_ptr<CMemberLink> buttonLink(new CMemberLink(button, [this](CObject *m) { buttonGone(m); }));
    buttonLink->onSignal("0clicked()", [this](CObject *m) { buttonClicked(m); });
    m_links.push_back(std::move(buttonLink));
    m_links.push_back(std::unique_ptr<CMemberLink>(new CMemberLink(panel, [this](CObject *m) { panelGone(m); })));

    if (m_current < 0) {
        m_current = 0;
        applyVisibility();
        currentChanged(0);
    } else {
        applyVisibility();
    }
    return true;
}

bool CTabControl::setActivePage(CObject *panel)
{
    const zt_int32 index = pageOfPanel(panel);
    if (index < 0)
        return false;
    activate(index, false);
    return true;
}

bool CTabControl::addDecoration(CObject *panel, CObject *widget)
{
    const zt_int32 index = pageOfPanel(panel);
    CWidget *decoration = CWidget::fromObject(widget);
    if (index < 0 || decoration == NULL)
        return false;
    Page &page = m_pages[static_cast<std::size_t>(index)];
    countSteps(page.decorations.size());
    for (const Decoration &deco : page.decorations)
        if (deco.identity == widget)
            return false;
    dropDeadLinks(m_links);
    page.decorations.push_back(Decoration{decoration, widget});
    m_links.push_back(std::unique_ptr<CMemberLink>(new CMemberLink(widget, [this](CObject *m) { decorationGone(m); })));
    applyVisibility();
    return true;
}

CWidget *CTabControl::pagePanel(zt_int32 index) const
{
    return index >= 0 && index < pageCount() ? m_pages[static_cast<std::size_t>(index)].panel : NULL;
}

CButton *CTabControl::pageButton(zt_int32 index) const
{
    return index >= 0 && index < pageCount() ? m_pages[static_cast<std::size_t>(index)].button : NULL;
}

std::vector<CWidget *> CTabControl::decorations(zt_int32 index) const
{
    std::vector<CWidget *> list;
    if (index >= 0 && index < pageCount())
        for (const Decoration &deco : m_pages[static_cast<std::size_t>(index)].decorations)
            list.push_back(deco.widget);
    return list;
}

CWidget *CTabControl::activePage() const
{
    return pagePanel(m_current);
}

void CTabControl::setCurrentPage(zt_int32 index)
{
    activate(index, false);
}

void CTabControl::setBarHeight(zt_int32 height)
{
    m_barHeight = std::max(height, 0);
    m_bar.setRelativeGeometry(0, 0, width(), m_barHeight);
}

void CTabControl::nextPage()
{
    if (!m_pages.empty())
        activate((m_current + 1) % pageCount(), true);
}

void CTabControl::previousPage()
{
    if (!m_pages.empty())
        activate((m_current + pageCount() - 1) % pageCount(), true);
}

void CTabControl::showPage(int index)
{
    activate(index, true);
}

void CTabControl::changeEvent(CWidgetEvent *e)
{
    if (e->type() == CWidgetEvent::GeometryChange)
        m_bar.setRelativeGeometry(0, 0, width(), m_barHeight);
}

zt_int32 CTabControl::pageOfPanel(const CObject *panel) const
{
    if (panel == NULL)
        return -1;
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].panelIdentity == panel) {
            countSteps(i + 1);
            return static_cast<zt_int32>(i);
        }
    countSteps(m_pages.size());
    return -1;
}

void CTabControl::activate(zt_int32 index, bool redraw)
{
    if (index < 0 || index >= pageCount())
        return;
    const bool changed = index != m_current;
    m_current = index;
    // Also when nothing changed: a click may have unchecked the button.
    applyVisibility();
    if (redraw)
        topLevelWidget()->update();
    // Last: a receiver may destroy the control.
    if (changed)
        currentChanged(index);
}

void CTabControl::applyVisibility()
{
    countSteps(m_pages.size());
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const bool active = static_cast<zt_int32>(i) == m_current;
        m_pages[i].panel->setVisible(active);
        if (m_pages[i].button != NULL)
            m_pages[i].button->setChecked(active);
        if (!active)
            for (const Decoration &deco : m_pages[i].decorations)
                deco.widget->setVisible(false);
    }
    // After the others: a widget decorating several pages shows with any.
    if (m_current >= 0 && m_current < pageCount())
        for (const Decoration &deco : m_pages[static_cast<std::size_t>(m_current)].decorations)
            deco.widget->setVisible(true);
}

void CTabControl::buttonClicked(CObject *button)
{
    countSteps(m_pages.size());
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].buttonIdentity == button) {
            activate(static_cast<zt_int32>(i), true);
            return;
        }
}

void CTabControl::buttonGone(CObject *button)
{
    countSteps(m_pages.size());
    for (Page &page : m_pages)
        if (page.buttonIdentity == button) {
            page.button = NULL;
            page.buttonIdentity = NULL;
        }
}

void CTabControl::panelGone(CObject *panel)
{
    const zt_int32 index = pageOfPanel(panel);
    if (index < 0)
        return;
    countSteps(m_pages.size() - static_cast<std::size_t>(index));
    m_pages.erase(m_pages.begin() + index);
    const zt_int32 was = m_current;
    if (index < m_current)
        --m_current;
    else if (index == m_current)
        m_current = std::min(m_current, pageCount() - 1);
    applyVisibility();
    if (index == was && m_current >= 0)
        currentChanged(m_current);
}

void CTabControl::decorationGone(CObject *widget)
{
    for (Page &page : m_pages) {
        countSteps(1 + page.decorations.size());
        page.decorations.erase(std::remove_if(page.decorations.begin(), page.decorations.end(),
                                              [widget](const Decoration &deco) { return deco.identity == widget; }),
                               page.decorations.end());
    }
}

ZT_END_NAMESPACE
