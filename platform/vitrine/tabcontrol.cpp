/*
 * Keeps a list of pages, each a button, a panel and optional decorations, and shows one at a time
 * by setting visibility and checked states. Pages are keyed by the panel object as handed over;
 * m_current and m_currentPanel name the active page by number and by key. Clicks, page steps and
 * the page setters go through activate, which updates both before it touches a widget. Member
 * links report a button, panel or decoration that goes away, and the handlers then mend the list,
 * the lookup maps and the current number.
 */
#include "platform/vitrine/tabcontrol.h"

#include "platform/vitrine/button.h"
#include "platform/vitrine/memberlink.h"
#include "platform/vitrine/memberlist.h"
#include "platform/vitrine/widgetevents.h"

#include <algorithm>
#include <unordered_map>

ZT_BEGIN_NAMESPACE

namespace {

const zt_int32 defaultBarHeight = 40;

} // namespace

struct CTabControlPage {
    CButton *button;         // NULL once the button went
    CObject *buttonIdentity; // as handed over; NULL once the button went
    CWidget *panel;
    CMemberList<CWidget *> decorations; // by each widget as handed over
};

struct CTabControlPages {
    CMemberList<CTabControlPage> pages; // by each panel as handed over
    // Leads from a clicked button to its page by panel key, since page numbers shift when a page
    // is removed.
    std::unordered_map<const CObject *, const CObject *> panelOfButton;
    // How many pages each decoration is on.
    std::unordered_map<const CObject *, zt_int32> decorationUses;
    CMemberLinks links;
};

CTabControl::CTabControl(CWidget *parent)
    : CWidget(parent), m_bar(this), m_barHeight(defaultBarHeight), m_current(-1), m_currentPanel(NULL),
      m_pages(new CTabControlPages)
{
    m_bar.setRelativeGeometry(0, 0, width(), m_barHeight);
}

CTabControl::~CTabControl()
{
    // The link callbacks reach into m_pages, so they are detached before it is deleted.
    m_pages->links.detachAll();
    delete m_pages;
}

zt_int32 CTabControl::pageCount() const
{
    return static_cast<zt_int32>(m_pages->pages.size());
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
    // An object belongs to one page, in one role.
    if (m_pages->pages.contains(panel) || m_pages->pages.contains(button) || m_pages->panelOfButton.count(panel) != 0 ||
        m_pages->panelOfButton.count(button) != 0)
        return false;

    m_pages->pages.append(panel, CTabControlPage{pageButtonWidget, button, panelWidget, CMemberList<CWidget *>()});
    m_pages->panelOfButton[button] = panel;
    CMemberLink *buttonLink = m_pages->links.add(button, [this](CObject *m) { buttonGone(m); });
    buttonLink->onSignal("0clicked()", [this](CObject *m) { buttonClicked(m); });
    m_pages->links.add(panel, [this](CObject *m) { panelGone(m); });

    if (m_current < 0) {
        // The first page added becomes active without going through activate, so its state, its
        // decorations and the currentChanged call are handled here, in the same order.
        m_current = 0;
        m_currentPanel = panel;
        setPageState(panel);
        showActiveDecorations();
        currentChanged(0);
    } else {
        setPageState(panel);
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
    CTabControlPage *page = panel != NULL ? m_pages->pages.find(panel) : NULL;
    CWidget *decoration = CWidget::fromObject(widget);
    if (page == NULL || decoration == NULL || !page->decorations.append(widget, decoration))
        return false;
    // Counted only after the append succeeded, so the count matches the number of pages listing
    // the widget.
    ++m_pages->decorationUses[widget];
    const CObject *decorated = panel;
    // One link is added per page the widget decorates, remembering that page's panel, so each
    // decorationGone call drops one use.
    m_pages->links.add(widget, [this, decorated](CObject *m) { decorationGone(decorated, m); });
    // Hidden with an inactive page, unless it decorates the active one too.
    if (panel != m_currentPanel)
        decoration->setVisible(false);
    const CTabControlPage *active = m_currentPanel != NULL ? m_pages->pages.find(m_currentPanel) : NULL;
    if (active != NULL && active->decorations.contains(widget))
        decoration->setVisible(true);
    return true;
}

CWidget *CTabControl::pagePanel(zt_int32 index) const
{
    return index >= 0 && index < pageCount() ? m_pages->pages.at(static_cast<std::size_t>(index)).panel : NULL;
}

CButton *CTabControl::pageButton(zt_int32 index) const
{
    return index >= 0 && index < pageCount() ? m_pages->pages.at(static_cast<std::size_t>(index)).button : NULL;
}

std::vector<CWidget *> CTabControl::decorations(zt_int32 index) const
{
    std::vector<CWidget *> list;
    if (index >= 0 && index < pageCount())
        m_pages->pages.at(static_cast<std::size_t>(index))
            .decorations.forEach([&list](const CObject *, CWidget *widget) { list.push_back(widget); });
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
    if (!m_pages->pages.empty())
        activate((m_current + 1) % pageCount(), true);
}

void CTabControl::previousPage()
{
    // Adding pageCount() keeps the sum from going negative: with three pages, 0 becomes (0 + 3 -
    // 1) % 3 = 2. The empty check also prevents a division by zero.
    if (!m_pages->pages.empty())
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
    return panel != NULL ? m_pages->pages.indexOf(panel) : -1;
}

void CTabControl::activate(zt_int32 index, bool redraw)
{
    if (index < 0 || index >= pageCount())
        return;
    const bool changed = index != m_current;
    const CObject *was = m_currentPanel;
    const CObject *panel = m_pages->pages.keyAt(static_cast<std::size_t>(index));
    m_current = index;
    m_currentPanel = panel;
    // The two pages in page order, as if every page's state were set.
    // The new one also when nothing changed: a click may have unchecked
    // its button.
    const bool wasFirst = changed && was != NULL && m_pages->pages.contains(was) && m_pages->pages.before(was, panel);
    // From page 0 to 2, page 0 is hidden first; from 2 to 0, page 0 is shown first and page 2
    // hidden after it.
    if (wasFirst)
        setPageState(was);
    setPageState(panel);
    if (changed && was != NULL && !wasFirst)
        setPageState(was);
    // Must follow both states, because hiding the old page also hides decorations it shares with
    // the new one.
    showActiveDecorations();
    if (redraw)
        topLevelWidget()->update();
    // Last: a receiver may destroy the control.
    if (changed)
        currentChanged(index);
}

// Derives the panel's visibility and the button's checked state from whether panel is the current
// one, so m_currentPanel must be set first. Decorations are only hidden here; showing the active
// page's is left to showActiveDecorations.
void CTabControl::setPageState(const CObject *panel)
{
    CTabControlPage *page = m_pages->pages.find(panel);
    if (page == NULL)
        return;
    const bool active = panel == m_currentPanel;
    page->panel->setVisible(active);
    if (page->button != NULL) {
        page->button->setChecked(active);
        // A receiver of toggled() may have changed the pages.
        page = m_pages->pages.find(panel);
        if (page == NULL)
            return;
    }
    if (!active)
        page->decorations.forEach([](const CObject *, CWidget *widget) { widget->setVisible(false); });
}

void CTabControl::showActiveDecorations()
{
    CTabControlPage *page = m_currentPanel != NULL ? m_pages->pages.find(m_currentPanel) : NULL;
    if (page != NULL)
        page->decorations.forEach([](const CObject *, CWidget *widget) { widget->setVisible(true); });
}

void CTabControl::buttonClicked(CObject *button)
{
    const auto at = m_pages->panelOfButton.find(button);
    if (at != m_pages->panelOfButton.end())
        activate(m_pages->pages.indexOf(at->second), true);
}

void CTabControl::buttonGone(CObject *button)
{
    const auto at = m_pages->panelOfButton.find(button);
    if (at == m_pages->panelOfButton.end())
        return;
    // The page stays without a button and can still be shown by number or by panel. The map entry
    // is erased last because at->second is read here.
    if (CTabControlPage *page = m_pages->pages.find(at->second)) {
        page->button = NULL;
        page->buttonIdentity = NULL;
    }
    m_pages->panelOfButton.erase(at);
}

void CTabControl::panelGone(CObject *panel)
{
    CTabControlPage *page = m_pages->pages.find(panel);
    if (page == NULL)
        return;
    const bool wasActive = panel == m_currentPanel;
    // Frees the button for another page; addPage would otherwise still find it taken.
    if (page->buttonIdentity != NULL)
        m_pages->panelOfButton.erase(page->buttonIdentity);
    // Decorations that stay on other pages are hidden as those pages'
    // (the active page's own are shown again below).
    page->decorations.forEach([this, wasActive](const CObject *key, CWidget *widget) {
        // A widget on no other page leaves the table and keeps its visibility. One with two uses
        // drops to one and, if the lost page was active, is hidden until a page that has it is
        // shown.
        const auto uses = m_pages->decorationUses.find(key);
        if (uses != m_pages->decorationUses.end() && --uses->second == 0)
            m_pages->decorationUses.erase(uses);
        else if (wasActive)
            widget->setVisible(false);
    });

    // The next page becomes active, or the one before when it was the last.
    const CObject *successor = NULL;
    bool successorBefore = false;
    if (wasActive) {
        // The neighbours are looked up while the panel is still in the list, as its position is
        // lost with remove.
        successor = m_pages->pages.next(panel);
        if (successor == NULL) {
            successor = m_pages->pages.previous(panel);
            successorBefore = true;
        }
    } else if (m_currentPanel != NULL && m_pages->pages.before(panel, m_currentPanel)) {
        // Losing an inactive page ahead of the active one shifts the number only: removing page 0
        // while 2 is active leaves m_current at 1, with no currentChanged call.
        --m_current;
    }
    m_pages->pages.remove(panel);
    if (!wasActive)
        return;
    if (successor == NULL) {
        m_current = -1;
        m_currentPanel = NULL;
        return;
    }
    // With pages 0, 1 and 2, losing active page 1 keeps number 1 for the former page 2, while
    // losing active page 2 steps back to 1. currentChanged is called either way, even when the
    // number is the same.
    if (successorBefore)
        --m_current;
    m_currentPanel = successor;
    setPageState(successor);
    showActiveDecorations();
    currentChanged(m_current);
}

void CTabControl::decorationGone(const CObject *panel, CObject *widget)
{
    CTabControlPage *page = m_pages->pages.find(panel);
    // panelGone may already have removed the page and taken off its uses, so the count must not be
    // lowered again when the page is not found.
    if (page == NULL || !page->decorations.remove(widget))
        return;
    const auto uses = m_pages->decorationUses.find(widget);
    if (uses != m_pages->decorationUses.end() && --uses->second == 0)
        m_pages->decorationUses.erase(uses);
}

ZT_END_NAMESPACE
