/*
 * Turns arrow clicks, thumb drags and presses on the track into row moves of an IScrollable, and
 * shows the content's position as the thumb's place and size. Row moves end in moveContent, which
 * hands the row to the content, then lays out the bar and redraws both. layoutChildren reads the
 * content afresh, so the only row the bar stores is the one noted when a drag starts. A member
 * link clears the content pointer when the content's widget goes.
 */
#include "platform/vitrine/scrollbar.h"

#include "platform/vitrine/memberlink.h"
#include "platform/vitrine/scrollable.h"
#include "platform/vitrine/widgetevents.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

ZT_BEGIN_NAMESPACE

namespace {

// A thumb never gets shorter than this, so it can still be caught.
const zt_int32 shortestThumb = 8;

CColor grey(zt_uint8 level)
{
    CColor c;
    c.r = c.g = c.b = level;
    return c;
}

zt_int32 clampToInt32(std::int64_t v)
{
    return static_cast<zt_int32>(std::min<std::int64_t>(std::max<std::int64_t>(v, INT32_MIN), INT32_MAX));
}

} // namespace

CScrollBar::CScrollBar(CWidget *parent)
    : CWidget(parent), m_up(this), m_down(this), m_thumb(this), m_arrowSize(0), m_content(NULL), m_dragStartRow(0)
{
    CColor track = grey(0xE8);
    CColor thumbFace = grey(0x90);
    setBackground(&track);
    m_up.setTitle("\xE2\x96\xB2");
    m_down.setTitle("\xE2\x96\xBC");
    m_thumb.setBackground(&thumbFace);
    CObject::connect(&m_up, "0clicked()", this, "1scrollUp()");
    CObject::connect(&m_down, "0clicked()", this, "1scrollDown()");

    // A press notes the first row in view and every drag counts from that row, so rounding does
    // not add up from one move to the next.
    std::unique_ptr<CMemberLink> link(new CMemberLink(&m_thumb, CMemberLink::Callback()));
    link->onSignal("0pressed()", [this](CObject *) { m_dragStartRow = m_content ? m_content->firstVisibleRow() : 0; });
    link->onMoveSignal("0dragged(int,int)", [this](CObject *, int, int dy) { dragThumb(dy); });
    m_thumbLinks.push_back(std::move(link));
    layoutChildren();
}

CScrollBar::~CScrollBar()
{
    // The link callbacks capture this bar, so they are detached before its members go.
    if (m_contentLink)
        m_contentLink->detach();
    for (auto &link : m_thumbLinks)
        link->detach();
}

std::vector<CWidget *> CScrollBar::getChildWidgets()
{
    return std::vector<CWidget *>{&m_up, &m_down, &m_thumb};
}

bool CScrollBar::setContent(IScrollable *content)
{
    if (content == NULL)
        return false;
    // Both refusals come before the old link is touched, so a failed call leaves the current
    // content in place.
    CWidget *shown = content->scrollWidget();
    if (shown == NULL)
        return false;
    if (m_contentLink)
        m_contentLink->detach();
    m_content = content;
    m_contentLink.reset(new CMemberLink(shown, [this](CObject *) { contentGone(); }));
    layoutChildren();
    return true;
}

bool CScrollBar::setContentObject(CObject *object)
{
    IScrollable *content = dynamic_cast<IScrollable *>(object);
    return content != NULL && setContent(content);
}

void CScrollBar::setArrowSize(zt_int32 size)
{
    m_arrowSize = std::max(size, 0);
    layoutChildren();
}

void CScrollBar::scrollUp()
{
    if (m_content != NULL)
        moveContent(static_cast<std::int64_t>(m_content->firstVisibleRow()) - 1);
}

void CScrollBar::scrollDown()
{
    if (m_content != NULL)
        moveContent(static_cast<std::int64_t>(m_content->firstVisibleRow()) + 1);
}

void CScrollBar::pageUp()
{
    if (m_content != NULL)
        moveContent(static_cast<std::int64_t>(m_content->firstVisibleRow()) -
                    std::max(m_content->visibleRowCount(), 1));
}

void CScrollBar::pageDown()
{
    if (m_content != NULL)
        moveContent(static_cast<std::int64_t>(m_content->firstVisibleRow()) +
                    std::max(m_content->visibleRowCount(), 1));
}

void CScrollBar::scrollToRow(int row)
{
    if (m_content != NULL)
        moveContent(row);
}

void CScrollBar::changeEvent(CWidgetEvent *e)
{
    if (e->type() == CWidgetEvent::GeometryChange)
        layoutChildren();
}

void CScrollBar::mousePressEvent(CMouseEvent *e)
{
    if (e->button() != CMouseEvent::LeftButton || m_content == NULL) {
        e->ignore();
        return;
    }
    // A press level with the thumb moves nothing. The lower edge is summed in 64 bits so that it
    // cannot overflow.
    if (e->y() < m_thumb.y())
        pageUp();
    else if (e->y() >= static_cast<std::int64_t>(m_thumb.y()) + m_thumb.height())
        pageDown();
}

void CScrollBar::drawWidget(CPainter *painter)
{
    // The content may have moved or changed since the last layout.
    layoutChildren();
    CWidget::drawWidget(painter);
}

void CScrollBar::layoutChildren()
{
    const zt_int32 w = width();
    const zt_int32 h = height();
    // Half the height caps an arrow, so the two never overlap: a bar 20 wide and 15 high gets
    // arrows of 7 and a track of 1.
    const zt_int32 arrow = std::min(m_arrowSize > 0 ? m_arrowSize : w, h / 2);
    m_up.setRelativeGeometry(0, 0, w, arrow);
    m_down.setRelativeGeometry(0, h - arrow, w, arrow);
    const zt_int32 track = h - 2 * arrow;

    std::int64_t thumbTop = arrow;
    std::int64_t thumbHeight = track;
    if (m_content != NULL) {
        const std::int64_t rows = m_content->rowCount();
        const std::int64_t inView = m_content->visibleRowCount();
        if (inView > 0 && rows > inView) {
            // In a bar 20 wide and 200 high with arrow size 0, the track is 160, and 10 of 100
            // rows in view give a thumb of 16. The shortest length yields to a smaller track.
            thumbHeight = std::max<std::int64_t>(track * inView / rows, std::min(track, shortestThumb));
            const std::int64_t lastFirst = rows - inView;
            const std::int64_t first = std::min<std::int64_t>(std::max(m_content->firstVisibleRow(), 0), lastFirst);
            // Row 0 puts the thumb at the track's top and lastFirst at its bottom. In the same
            // bar, row 45 of 90 gives 20 + 144 * 45 / 90 = 92.
            thumbTop = arrow + (track - thumbHeight) * first / lastFirst;
        }
    }
    m_thumb.setRelativeGeometry(0, clampToInt32(thumbTop), w, clampToInt32(thumbHeight));
}

void CScrollBar::moveContent(std::int64_t row)
{
    if (m_content == NULL)
        return;
    // The content limits the row itself, so the layout must follow and read back the row it
    // settled on.
    m_content->setFirstVisibleRow(clampToInt32(row));
    layoutChildren();
    if (CWidget *shown = m_content->scrollWidget())
        shown->update();
    update();
}

void CScrollBar::dragThumb(int dy)
{
    if (m_content == NULL)
        return;
    const std::int64_t rows = m_content->rowCount();
    const std::int64_t inView = m_content->visibleRowCount();
    const std::int64_t travel = std::max(height() - 2 * m_up.height(), 0) - m_thumb.height();
    if (inView <= 0 || rows <= inView || travel <= 0)
        return;
    // With rows - inView at 90 and a travel of 144, a dy of 72 means 45 rows from where the drag
    // began.
    const double moved = static_cast<double>(dy) * static_cast<double>(rows - inView) / static_cast<double>(travel);
    moveContent(m_dragStartRow + static_cast<std::int64_t>(std::llround(moved)));
}

void CScrollBar::contentGone()
{
    // Cleared first, since layoutChildren would otherwise call into content that is going away.
    // Without content the thumb fills the track.
    m_content = NULL;
    layoutChildren();
}

ZT_END_NAMESPACE
