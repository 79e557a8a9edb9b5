#ifndef VITRINE_SCROLLABLE_H
#define VITRINE_SCROLLABLE_H

#include "platform/basalt/global.h"
#include "platform/vitrine/vitrinedll.h"

ZT_BEGIN_NAMESPACE

class CWidget;

/// Content a CScrollBar moves: rows of equal height, of which a window of
/// visibleRowCount() is shown from firstVisibleRow() on. A scroll bar only
/// points at its content, which belongs to whoever made it.
class ZT_VITRINE_DLL IScrollable
{
public:
    virtual ~IScrollable();

    /// How many rows there are.
    virtual zt_int32 rowCount() const = 0;
    /// How many rows the window shows.
    virtual zt_int32 visibleRowCount() const = 0;
    /// The row at the top of the window.
    virtual zt_int32 firstVisibleRow() const = 0;
    /// Kept within 0 and the last row that still fills the window; draws
    /// nothing.
    virtual void setFirstVisibleRow(zt_int32 row) = 0;
    /// The widget showing the rows, redrawn when they move; not owned by
    /// the caller.
    virtual CWidget *scrollWidget() = 0;
};

ZT_END_NAMESPACE

#endif
