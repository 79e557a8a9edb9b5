#ifndef VITRINE_LISTBOX_H
#define VITRINE_LISTBOX_H

#include "platform/vitrine/scrollable.h"
#include "platform/vitrine/widget.h"

#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

/// A list of text rows, rowHeight pixels each, drawn from firstRow on; the
/// content a CScrollBar scrolls. Odd rows use alternateBackground when it
/// is set, the current row highlight. A click on a row makes it current
/// and emits rowClicked(); Up and Down move the current row. It keeps its
/// own copy of every row's text.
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
    /// An empty list inside parent, rows 24 pixels high, none current.
    explicit CListBox(CWidget *parent = NULL);
    virtual ~CListBox();
    /// Copies the widget part, the rows and the list's settings.
    CListBox(const CListBox &other);
    /// Copies the properties, the rows and the list's settings.
    CListBox &operator=(const CListBox &other);

    /// Appends a row (the property "item", once per row); draws nothing.
    void addItem(const std::string &text);
    /// Removes every row; none is current, the first visible is 0.
    void clearItems();
    /// The text of row, empty outside the rows.
    std::string itemText(zt_int32 row) const;

    /// A row's height in pixels.
    zt_int32 rowHeight() const { return m_rowHeight; }
    /// Sets the row height, at least 1 pixel.
    void setRowHeight(zt_int32 height);
    /// The current row, -1 for none.
    zt_int32 currentRow() const { return m_currentRow; }
    /// Makes row current (any number outside the rows counts as -1) and
    /// emits currentRowChanged() when it changed; draws nothing.
    void setCurrentRow(zt_int32 row);
    /// The odd rows' background: the list's own copy, NULL for none.
    const CColor *alternateBackground() const;
    /// Keeps a copy of *colour; NULL for none.
    void setAlternateBackground(CColor *colour);
    /// The current row's background: the list's own copy.
    const CColor *highlight() const;
    /// Keeps a copy of *colour; NULL gives the default.
    void setHighlight(CColor *colour);

    /// The row at (x, y) of the list, -1 for none.
    zt_int32 rowAt(zt_int32 x, zt_int32 y) const;

    /// How many rows the list holds.
    virtual zt_int32 rowCount() const;
    /// How many whole rows fit the list's height.
    virtual zt_int32 visibleRowCount() const;
    /// The row drawn at the top.
    virtual zt_int32 firstVisibleRow() const;
    /// Scrolls so that row is at the top, kept within 0 and the last row
    /// that still fills the list; draws nothing.
    virtual void setFirstVisibleRow(zt_int32 row);
    /// The list itself.
    virtual CWidget *scrollWidget();

signals:
    /// A click on row, after it became current.
    void rowClicked(int row);
    /// The current row changed to row (-1: none).
    void currentRowChanged(int row);

protected:
    /// A press on a row makes it current and emits rowClicked().
    virtual void mousePressEvent(CMouseEvent *e);
    /// Up and Down move the current row; other keys go to the parent.
    virtual void keyPressEvent(CKeyEvent *e);
    /// Background, the visible rows, frame.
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
