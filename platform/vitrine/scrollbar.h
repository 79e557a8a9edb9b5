#ifndef VITRINE_SCROLLBAR_H
#define VITRINE_SCROLLBAR_H

#include "platform/vitrine/button.h"
#include "platform/vitrine/widget.h"

#include <memory>
#include <vector>

ZT_BEGIN_NAMESPACE

class CMemberLink;
class IScrollable;

/// A vertical scroll bar over an IScrollable content (a CListBox). Its own
/// child widgets, in getChildWidgets order: 0 the up arrow, 1 the down
/// arrow, 2 the thumb (CButtons). An arrow moves the content by one row;
/// dragging the thumb moves it by as many rows as the thumb travels;
/// a click on the track beside the thumb moves it by a window of rows. The
/// bar lays its children out itself: arrows arrowSize high (the bar's
/// width when 0) at both ends, the thumb on the track between them, sized
/// to the share of rows in view.
///
/// The bar owns its three buttons, not its content.
class ZT_VITRINE_DLL CScrollBar : public CWidget
{
    ZT_OBJECT
    ZT_PROPERTY(int arrowSize READ arrowSize WRITE setArrowSize)

public:
    /// A bar without content inside parent.
    explicit CScrollBar(CWidget *parent = NULL);
    /// Lets go of the content, which stays as it is.
    virtual ~CScrollBar();
    CScrollBar(const CScrollBar &) = delete;
    CScrollBar &operator=(const CScrollBar &) = delete;

    /// The up arrow, the down arrow and the thumb, owned by the bar.
    virtual std::vector<CWidget *> getChildWidgets();

    /// The content to scroll (not owned), replacing any earlier one; false,
    /// with nothing changed, for NULL or a content without a widget.
    /// Destroying the content's widget takes it off the bar.
    bool setContent(IScrollable *content);
    /// The same for an object, whose kind is tested (a C++ cast, the
    /// interface having no meta-object): false for NULL or an object that
    /// is not scrollable.
    bool setContentObject(CObject *object);
    /// The content, NULL for none.
    IScrollable *content() const { return m_content; }

    /// The arrows' height in pixels; 0 for the bar's width.
    zt_int32 arrowSize() const { return m_arrowSize; }
    /// Sets the arrows' height (negative: 0) and lays the children out.
    void setArrowSize(zt_int32 size);

    CButton *upArrow() { return &m_up; }     ///< The bar's own up arrow.
    CButton *downArrow() { return &m_down; } ///< The bar's own down arrow.
    CButton *thumb() { return &m_thumb; }    ///< The bar's own thumb.

public channels:
    /// One row up; redraws the content and the bar. Nothing without content.
    void scrollUp();
    /// One row down, as scrollUp().
    void scrollDown();
    /// One window of rows up, as scrollUp().
    void pageUp();
    /// One window of rows down, as scrollUp().
    void pageDown();
    /// Row at the top (kept within the rows), as scrollUp().
    void scrollToRow(int row);

protected:
    /// Lays the children out again when the bar's geometry changes.
    virtual void changeEvent(CWidgetEvent *e);
    /// A press on the track beside the thumb moves by a window of rows.
    virtual void mousePressEvent(CMouseEvent *e);
    /// Lays the children out for the content's position, then draws as a
    /// widget does.
    virtual void drawWidget(CPainter *painter);

private:
    // Places the arrows and the thumb for the bar's size and the content's
    // position.
    void layoutChildren();
    void moveContent(zt_int64 row);
    void dragThumb(int dy);
    void contentGone();

    CButton m_up;
    CButton m_down;
    CButton m_thumb;
    zt_int32 m_arrowSize;
    IScrollable *m_content;
    zt_int32 m_dragStartRow;
    std::unique_ptr<CMemberLink> m_contentLink;
    std::vector<std::unique_ptr<CMemberLink>> m_thumbLinks;
};

ZT_END_NAMESPACE

#endif
