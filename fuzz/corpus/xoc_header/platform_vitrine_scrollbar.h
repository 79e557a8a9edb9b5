#ifndef VITRINE_SCROLLBAR_H
#define VITRINE_SCROLLBAR_H

#include "platform/vitrine/button.h"
#include "platform/vitrine/widget.h"

#include <memory>
#include <vector>

ZT_BEGIN_NAMESPACE

class CMemberLink;
class IScrollable;

// A vertical scroll bar over an IScrollable content (a CListBox). Its own
// child widgets, in getChildWidgets order: 0 the up arrow, 1 the down
// arrow, 2 the thumb (CButtons). An arrow moves the content by one row;
// dragging the thumb moves it by as many rows as the thumb travels;
// a click on the track beside the thumb moves it by a window of rows. The
// bar lays its children out itself: arrows arrowSize high (the bar's
// width when 0) at both ends, the thumb on the track between them, sized
// to the share of rows in view.
class ZT_VITRINE_DLL CScrollBar : public CWidget
{
    ZT_OBJECT
    ZT_PROPERTY(int arrowSize READ arrowSize WRITE setArrowSize)

public:
    explicit CScrollBar(CWidget *parent = NULL);
    virtual ~CScrollBar();
    CScrollBar(const CScrollBar &) = delete;
    CScrollBar &operator=(const CScrollBar &) = delete;

    virtual std::vector<CWidget *> getChildWidgets();

    // The content to scroll, replacing any earlier one; false, with
    // nothing changed, for NULL or a content without a widget. Destroying
    // the content's widget takes it off the bar.
    bool setContent(IScrollable *content);
    // The same for an object, whose kind is tested: false for NULL or an
    // object that is not scrollable.
    bool setContentObject(CObject *object);
    IScrollable *content() const { return m_content; }

    zt_int32 arrowSize() const { return m_arrowSize; }
    void setArrowSize(zt_int32 size);

    CButton *upArrow() { return &m_up; }
    CButton *downArrow() { return &m_down; }
    CButton *thumb() { return &m_thumb; }

public channels:
    // Move the content and redraw it and the bar.
    void scrollUp();
    void scrollDown();
    void pageUp();
    void pageDown();
    void scrollToRow(int row);

protected:
    virtual void changeEvent(CWidgetEvent *e);
    virtual void mousePressEvent(CMouseEvent *e);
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
