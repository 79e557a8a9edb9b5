#ifndef VITRINE_TABCONTROL_H
#define VITRINE_TABCONTROL_H

#include "platform/vitrine/panel.h"
#include "platform/vitrine/widget.h"

#include <vector>

ZT_BEGIN_NAMESPACE

class CButton;
struct CTabControlPages;

// Pages, each a button and a panel, of which one is active: its panel and
// its decorations are visible, its button checked; the other pages'
// panels and decorations are hidden and their buttons unchecked. The
// first page added becomes active. Clicking a page's button, nextPage(),
// previousPage() and showPage() switch pages and redraw the form;
// setActivePage() and the currentPage property only switch.
//
// Its own child widget (getChildWidgets): 0 the page bar, a panel across
// the top, barHeight high, drawn beneath everything else of the control
// (the page buttons usually sit on it). Buttons, panels and decorations
// stay where their parents put them. A page whose panel is destroyed
// goes; a destroyed button or decoration leaves its page. Switching pages
// sets the state of the two pages concerned, adding a page or a
// decoration that of the new one: filling a control with n pages and
// releasing them is O(n) work.
class ZT_VITRINE_DLL CTabControl : public CWidget
{
    ZT_OBJECT
    ZT_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage)
    ZT_PROPERTY(int barHeight READ barHeight WRITE setBarHeight)

public:
    explicit CTabControl(CWidget *parent = NULL);
    virtual ~CTabControl();
    CTabControl(const CTabControl &) = delete;
    CTabControl &operator=(const CTabControl &) = delete;

    virtual std::vector<CWidget *> getChildWidgets();

    // Adds a page: button a CButton (or derived), panel any widget. False,
    // with nothing changed, for NULL, the wrong kinds, or a button or panel
    // that already belongs to a page.
    bool addPage(CObject *button, CObject *panel);
    // Makes the page of panel active; false for NULL or a panel that is no
    // page here. Draws nothing.
    bool setActivePage(CObject *panel);
    // A widget shown only while the page of panel is active. False for
    // NULL, a panel that is no page here, a widget that is no widget, or
    // one already decorating that page.
    bool addDecoration(CObject *panel, CObject *widget);

    zt_int32 pageCount() const;
    CWidget *pagePanel(zt_int32 index) const;
    // NULL when the page's button went away.
    CButton *pageButton(zt_int32 index) const;
    std::vector<CWidget *> decorations(zt_int32 index) const;
    // NULL without pages.
    CWidget *activePage() const;
    CPanel *pageBar() { return &m_bar; }

    // -1 without pages; setting a number outside the pages changes nothing.
    zt_int32 currentPage() const { return m_current; }
    void setCurrentPage(zt_int32 index);
    zt_int32 barHeight() const { return m_barHeight; }
    void setBarHeight(zt_int32 height);

signals:
    void currentChanged(int index);

public channels:
    void nextPage();
    void previousPage();
    void showPage(int index);

protected:
    virtual void changeEvent(CWidgetEvent *e);

private:
    zt_int32 pageOfPanel(const CObject *panel) const;
    // Makes index active and sets the state of the page that was active
    // and of the new one; redraw draws the form afterwards.
    void activate(zt_int32 index, bool redraw);
    // The state of the page of panel: its panel shown and its button
    // checked when it is the active page; else the panel and its
    // decorations hidden and the button unchecked.
    void setPageState(const CObject *panel);
    // Last after setting page states: a widget decorating several pages
    // shows with any of them.
    void showActiveDecorations();
    void buttonClicked(CObject *button);
    void buttonGone(CObject *button);
    void panelGone(CObject *panel);
    void decorationGone(const CObject *panel, CObject *widget);

    CPanel m_bar;
    zt_int32 m_barHeight;
    zt_int32 m_current;
    const CObject *m_currentPanel; // of the active page; NULL without pages
    // The pages, each page's button and decorations, and the links that
    // tell the control of them.
    CTabControlPages *m_pages;
};

ZT_END_NAMESPACE

#endif
