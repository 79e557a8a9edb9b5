#ifndef VITRINE_LISTBOX_H
#define VITRINE_LISTBOX_H

#include "platform/vitrine/scrollable.h"
#include "platform/vitrine/widget.h"

#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

// A list of text rows, rowHeight pixels each, drawn from firstRow on; the
// content a CScrollBar scrolls. Odd rows use alternateBackground when it
// is set, the current row highlight. A click on a row makes it current
// and emits rowClicked(); Up and Down move the current row.
class ZT_VITRINE_DLL CListBox : public CWidget, public IScrollable
{
    ZT_OBJECT
    ZT_PROPERTY(string item WRITE addItem)
    ZT_PROPERTY(int rowHeight READ rowHeight WRITE setRowHeight)
    ZT_PROPERTY(int firstRow READ firstVisibleRow WRITE setFirstVisibleRow)
    ZT_PROPERTY(int currentRow READ currentRow WRITE setCurrentRow)
    ZT_PROPERTY(CColor* alternateBackground READ alternateBackgroundValue WRITE setAlternateBackground)
    ZT_PROPERTY(CColor* highlight READ highlightValue WRITE setHighlight)

public:
    explicit CListBox(CWidget *parent = NULL);
    virtual ~CListBox();
    CListBox(const CListBox &other);
    CListBox &operator=(const CListBox &other);

    // Appends a row (the property "item", once per row).
    void addItem(const std::string &text);
    void clearItems();
    std::string itemText(zt_int32 row) const;

    zt_int32 rowHeight() const { return m_rowHeight; }
    // At least 1 pixel.
    void setRowHeight(zt_int32 height);
    // -1 for none; any other number outside the rows counts as -1.
    zt_int32 currentRow() const { return m_currentRow; }
    void setCurrentRow(zt_int32 row);
    const CColor *alternateBackground() const;
    void setAlternateBackground(CColor *colour);
    const CColor *highlight() const;
    void setHighlight(CColor *colour);

    // The row at (x, y) of the list, -1 for none.
    zt_int32 rowAt(zt_int32 x, zt_int32 y) const;

    virtual zt_int32 rowCount() const;
    virtual zt_int32 visibleRowCount() const;
    virtual zt_int32 firstVisibleRow() const;
    virtual void setFirstVisibleRow(zt_int32 row);
    virtual CWidget *scrollWidget();

signals:
    void rowClicked(int row);
    void currentRowChanged(int row);

protected:
    virtual void mousePressEvent(CMouseEvent *e);
    virtual void keyPressEvent(CKeyEvent *e);
    virtual void drawWidget(CPainter *painter);

private:
    // The READ accessors of the two colours, as CWidget's of its own.
    CColor *alternateBackgroundValue() { return m_hasAlternate ? &m_alternate : NULL; }
    CColor *highlightValue() { return &m_highlight; }

    std::vector<std::string> m_items;
    zt_int32 m_rowHeight;
    zt_int32 m_firstRow;
    zt_int32 m_currentRow;
    bool m_hasAlternate;
    CColor m_alternate;
    CColor m_highlight;
};

ZT_END_NAMESPACE

#endif
