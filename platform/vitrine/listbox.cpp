/*
 * Keeps rows of text, a current row and a first visible row, and converts between pixels and rows
 * by the row height. Mouse and keys both go through setCurrentRow(), which emits only when the row
 * really changes, and then call update() themselves. Scrolling by key or from outside goes through
 * setFirstVisibleRow(), which holds the list within its rows.
 */
#include "platform/vitrine/listbox.h"

#include "platform/vitrine/painter.h"
#include "platform/vitrine/widgetevents.h"

#include <algorithm>

ZT_BEGIN_NAMESPACE

namespace {

// Text keeps this far from a row's left edge.
const zt_int32 textIndent = 4;

CColor defaultHighlight()
{
    CColor c;
    c.r = 0x30;
    c.g = 0x70;
    c.b = 0xC0;
    return c;
}

} // namespace

CListBox::CListBox(CWidget *parent)
    : CWidget(parent), m_items(), m_rowHeight(24), m_firstRow(0), m_currentRow(-1), m_hasAlternate(false),
      m_alternate(), m_highlight(defaultHighlight())
{
    CColor white;
    white.r = white.g = white.b = 0xFF;
    setBackground(&white);
}

CListBox::~CListBox() {}

CListBox::CListBox(const CListBox &other)
    : CWidget(other), IScrollable(), m_items(other.m_items), m_rowHeight(other.m_rowHeight),
      m_firstRow(other.m_firstRow), m_currentRow(other.m_currentRow), m_hasAlternate(other.m_hasAlternate),
      m_alternate(other.m_alternate), m_highlight(other.m_highlight)
{}

CListBox &CListBox::operator=(const CListBox &other)
{
    CWidget::operator=(other);
    m_items = other.m_items;
    m_rowHeight = other.m_rowHeight;
    m_firstRow = other.m_firstRow;
    m_currentRow = other.m_currentRow;
    m_hasAlternate = other.m_hasAlternate;
    m_alternate = other.m_alternate;
    m_highlight = other.m_highlight;
    return *this;
}

void CListBox::addItem(const std::string &text)
{
    m_items.push_back(text);
    notifyChange(CWidgetEvent::StyleChange);
}

void CListBox::clearItems()
{
    m_items.clear();
    m_firstRow = 0;
    m_currentRow = -1;
    notifyChange(CWidgetEvent::StyleChange);
}

std::string CListBox::itemText(zt_int32 row) const
{
    return row >= 0 && row < rowCount() ? m_items[static_cast<std::size_t>(row)] : std::string();
}

void CListBox::setRowHeight(zt_int32 height)
{
    // At least 1, because rowAt() and visibleRowCount() divide by it.
    m_rowHeight = std::max(height, 1);
    // Lower rows let more of them fit, which can make the old first row too large. With 20 rows in
    // 240 pixels, height 24 allows a first row up to 10, height 12 only 0.
    setFirstVisibleRow(m_firstRow);
    notifyChange(CWidgetEvent::StyleChange);
}

void CListBox::setCurrentRow(zt_int32 row)
{
    if (row < 0 || row >= rowCount())
        row = -1;
    if (row == m_currentRow)
        return;
    // Stored before the signal goes out, so a receiver that asks for currentRow() gets the new
    // row.
    m_currentRow = row;
    notifyChange(CWidgetEvent::StyleChange);
    currentRowChanged(row);
}

const CColor *CListBox::alternateBackground() const
{
    return m_hasAlternate ? &m_alternate : NULL;
}

void CListBox::setAlternateBackground(CColor *colour)
{
    m_hasAlternate = colour != NULL;
    m_alternate = colour != NULL ? *colour : CColor();
    notifyChange(CWidgetEvent::StyleChange);
}

const CColor *CListBox::highlight() const
{
    return &m_highlight;
}

void CListBox::setHighlight(CColor *colour)
{
    m_highlight = colour != NULL ? *colour : defaultHighlight();
    notifyChange(CWidgetEvent::StyleChange);
}

zt_int32 CListBox::rowAt(zt_int32 x, zt_int32 y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return -1;
    // Added in 64 bits so a large first row cannot overflow. With first row 5 and height 24, y =
    // 50 gives 5 + 2 = 7.
    const zt_int64 row = static_cast<zt_int64>(m_firstRow) + y / m_rowHeight;
    return row < rowCount() ? static_cast<zt_int32>(row) : -1;
}

zt_int32 CListBox::rowCount() const
{
    return static_cast<zt_int32>(std::min<std::size_t>(m_items.size(), 0x7fffffff));
}

zt_int32 CListBox::visibleRowCount() const
{
    // Rounds down, so a row cut by the lower edge is not counted: 250 / 24 gives 10.
    return height() / m_rowHeight;
}

zt_int32 CListBox::firstVisibleRow() const
{
    return m_firstRow;
}

void CListBox::setFirstVisibleRow(zt_int32 row)
{
    // 30 rows with 10 visible give 20; a list that fits whole gives 0 and cannot scroll.
    const zt_int32 last = std::max(rowCount() - visibleRowCount(), 0);
    m_firstRow = std::min(std::max(row, 0), last);
}

CWidget *CListBox::scrollWidget()
{
    return this;
}

void CListBox::mousePressEvent(CMouseEvent *e)
{
    const zt_int32 row = rowAt(e->x(), e->y());
    if (row < 0 || e->button() != CMouseEvent::LeftButton) {
        e->ignore();
        return;
    }
    // A press on the row that is already current changes nothing here, yet rowClicked() below is
    // still emitted.
    setCurrentRow(row);
    update();
    rowClicked(row);
}

// Moves the current row by one and scrolls just far enough to show it: going down to row 12 with
// 10 rows visible makes row 3 the first.
void CListBox::keyPressEvent(CKeyEvent *e)
{
    zt_int32 step = 0;
    if (e->key() == CKeyEvent::Key_Up)
        step = -1;
    else if (e->key() == CKeyEvent::Key_Down)
        step = 1;
    if (step == 0 || rowCount() == 0) {
        e->ignore();
        return;
    }
    // With no current row, either key picks row 0. Otherwise the step stops at the first and last
    // row.
    const zt_int32 row = std::min(std::max(m_currentRow < 0 ? 0 : m_currentRow + step, 0), rowCount() - 1);
    setCurrentRow(row);
    // Keep the current row in the window.
    if (row < m_firstRow)
        setFirstVisibleRow(row);
    else if (visibleRowCount() > 0 && row >= m_firstRow + visibleRowCount())
        setFirstVisibleRow(row - visibleRowCount() + 1);
    update();
}

void CListBox::drawWidget(CPainter *painter)
{
    if (const CColor *fill = background())
        painter->fillRect(0, 0, width(), height(), *fill);
    // 64 bits, since adding a very large row height to a top still inside the list could pass the
    // 32-bit range.
    zt_int64 top = 0;
    for (zt_int32 row = m_firstRow; row < rowCount() && top < height(); ++row, top += m_rowHeight) {
        const zt_int32 rowTop = static_cast<zt_int32>(top);
        // The highlight wins over the alternate colour. Odd and even follow the row number, not
        // the place on screen, so a row keeps its colour while scrolling.
        if (row == m_currentRow)
            painter->fillRect(0, rowTop, width(), m_rowHeight, m_highlight);
        else if (m_hasAlternate && row % 2 == 1)
            painter->fillRect(0, rowTop, width(), m_rowHeight, m_alternate);
        CRect box;
        box.x = textIndent;
        box.y = rowTop;
        box.width = width() - 2 * textIndent;
        box.height = m_rowHeight;
        painter->drawText(m_items[static_cast<std::size_t>(row)], box, *textColor(), *font(), textAlign());
    }
    if (const CColor *frame = borderColor())
        painter->drawFrame(0, 0, width(), height(), *frame, borderWidth());
}

ZT_END_NAMESPACE
