#ifndef VITRINE_TABCONTROL_H
#define VITRINE_TABCONTROL_H

#include "platform/vitrine/panel.h"
#include "platform/vitrine/widget.h"

#include <vector>

ZT_BEGIN_NAMESPACE

class CButton;
struct CTabControlPages;

/// Pages, each a button and a panel, of which one is active: its panel and
/// its decorations are visible, its button checked; the other pages'
/// panels and decorations are hidden and their buttons unchecked. The
/// first page added becomes active. Clicking a page's button, nextPage(),
/// previousPage() and showPage() switch pages and redraw the form;
/// setActivePage() and the currentPage property only switch.
///
/// Its own child widget (getChildWidgets): 0 the page bar, a panel across
/// the top, barHeight high, drawn beneath everything else of the control
/// (the page buttons usually sit on it). Buttons, panels and decorations
/// stay where their parents put them. A page whose panel is destroyed
/// goes; a destroyed button or decoration leaves its page. Switching pages
/// sets the state of the two pages concerned, adding a page or a
/// decoration that of the new one: filling a control with n pages and
/// releasing them is O(n) work.
///
/// The control owns its page bar only; buttons, panels and decorations
/// belong to whoever made them.
class ZT_VITRINE_DLL CTabControl : public CWidget
{
    ZT_OBJECT
    ZT_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage)
    ZT_PROPERTY(int barHeight READ barHeight WRITE setBarHeight)

public:
    /// A control without pages inside parent.
    explicit CTabControl(CWidget *parent = NULL);
    /// Lets go of the pages, which stay as they are.
    virtual ~CTabControl();
    CTabControl(const CTabControl &) = delete;
    CTabControl &operator=(const CTabControl &) = delete;

    /// The page bar, owned by the control.
    virtual std::vector<CWidget *> getChildWidgets();

    /// Adds a page: button a CButton (or derived), panel any widget, both
    /// not owned. False, with nothing changed, for NULL, the wrong kinds,
    /// or a button or panel that already belongs to a page.
    bool addPage(CObject *button, CObject *panel);
    /// Makes the page of panel active; false for NULL or a panel that is no
    /// page here. Draws nothing.
    bool setActivePage(CObject *panel);
    /// A widget (not owned) shown only while the page of panel is active.
    /// False for NULL, a panel that is no page here, a widget that is no
    /// widget, or one already decorating that page.
    bool addDecoration(CObject *panel, CObject *widget);

    /// How many pages there are.
    zt_int32 pageCount() const;
    /// The panel of page index, NULL outside the pages.
    CWidget *pagePanel(zt_int32 index) const;
    /// The button of page index; NULL outside the pages or when the page's
    /// button went away.
    CButton *pageButton(zt_int32 index) const;
    /// The decorations of page index, in the order added.
    std::vector<CWidget *> decorations(zt_int32 index) const;
    /// The active page's panel, NULL without pages.
    CWidget *activePage() const;
    /// The control's own page bar.
    CPanel *pageBar() { return &m_bar; }

    /// The active page's index, -1 without pages.
    zt_int32 currentPage() const { return m_current; }
    /// Makes page index active; a number outside the pages changes
    /// nothing. Draws nothing.
    void setCurrentPage(zt_int32 index);
    /// The page bar's height in pixels.
    zt_int32 barHeight() const { return m_barHeight; }
    /// Sets the page bar's height (negative: 0).
    void setBarHeight(zt_int32 height);

signals:
    /// The active page changed to index.
    void currentChanged(int index);

public channels:
    /// The next page, after the last the first; redraws the form.
    void nextPage();
    /// The page before, before the first the last; redraws the form.
    void previousPage();
    /// Page index (outside the pages: nothing); redraws the form.
    void showPage(int index);

protected:
    /// Stretches the page bar across the control when its geometry changes.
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
