/*
 * Shows one map owned elsewhere and turns button clicks and left drags into calls on it. setMap()
 * stores the map beside a CMemberLink, whose changed signal asks for a redraw and whose
 * destruction callback clears m_map, so the handlers test that pointer before using it. A drag
 * lasts from press to release and works out each position from the values saved at the press.
 */
#include "platform/vitrine/mappanel.h"

#include "platform/vitrine/map.h"
#include "platform/vitrine/memberlink.h"
#include "platform/vitrine/painter.h"
#include "platform/vitrine/widgetevents.h"

#include <cstdint>

ZT_BEGIN_NAMESPACE

namespace {

const zt_int32 zoomButtonSize = 32;
const zt_int32 zoomButtonMargin = 8;

} // namespace

CMapPanel::CMapPanel(CWidget *parent)
    : CWidget(parent), m_zoomIn(this), m_zoomOut(this), m_map(NULL), m_dragging(false), m_dragX(0), m_dragY(0),
      m_dragCenterX(0), m_dragCenterY(0)
{
    m_zoomIn.setTitle("+");
    m_zoomOut.setTitle("-");
    CObject::connect(&m_zoomIn, "0clicked()", this, "1zoomIn()");
    CObject::connect(&m_zoomOut, "0clicked()", this, "1zoomOut()");
    layoutChildren();
}

CMapPanel::~CMapPanel()
{
    // Cuts the callbacks that capture this before any member of the panel is torn down.
    if (m_mapLink)
        m_mapLink->detach();
}

std::vector<CWidget *> CMapPanel::getChildWidgets()
{
    return std::vector<CWidget *>{&m_zoomIn, &m_zoomOut};
}

bool CMapPanel::setMap(CObject *object)
{
    CMap *map = object != NULL ? static_cast<CMap *>(object->getObjectbyName("CMap")) : NULL;
    if (map == NULL)
        return false;
    // Setting the same map again keeps the existing link, so its signals are not connected twice.
    if (map == m_map)
        return true;
    // The old link is cut first, so the former map can no longer trigger a redraw or clear the new
    // m_map through mapGone().
    if (m_mapLink)
        m_mapLink->detach();
    m_map = map;
    m_mapLink.reset(new CMemberLink(object, [this](CObject *) { mapGone(); }));
    m_mapLink->onSignal("0changed()", [this](CObject *) { update(); });
    return true;
}

void CMapPanel::zoomIn()
{
    if (m_map != NULL)
        m_map->zoomIn();
}

void CMapPanel::zoomOut()
{
    if (m_map != NULL)
        m_map->zoomOut();
}

void CMapPanel::changeEvent(CWidgetEvent *e)
{
    if (e->type() == CWidgetEvent::GeometryChange)
        layoutChildren();
}

void CMapPanel::mousePressEvent(CMouseEvent *e)
{
    if (m_map == NULL || e->button() != CMouseEvent::LeftButton) {
        e->ignore();
        return;
    }
    m_dragging = true;
    m_dragX = e->screenX();
    m_dragY = e->screenY();
    m_dragCenterX = m_map->centerX();
    m_dragCenterY = m_map->centerY();
}

void CMapPanel::mouseMoveEvent(CMouseEvent *e)
{
    if (!m_dragging || m_map == NULL) {
        e->ignore();
        return;
    }
    // The map follows the pointer: a pixel is 1/zoom map units.
    const std::int64_t dx = (static_cast<std::int64_t>(e->screenX()) - m_dragX) / m_map->zoom();
    const std::int64_t dy = (static_cast<std::int64_t>(e->screenY()) - m_dragY) / m_map->zoom();
    // The centre moves against the pointer: at zoom 4, 40 pixels to the right give dx 10, and a
    // centre pressed at 100 goes to 90. Starting from the press values keeps division remainders
    // from adding up over many moves.
    m_map->moveTo(static_cast<int>(m_dragCenterX - dx), static_cast<int>(m_dragCenterY - dy));
}

void CMapPanel::mouseReleaseEvent(CMouseEvent *e)
{
    if (!m_dragging) {
        e->ignore();
        return;
    }
    m_dragging = false;
}

void CMapPanel::drawWidget(CPainter *painter)
{
    if (const CColor *fill = background())
        painter->fillRect(0, 0, width(), height(), *fill);
    if (m_map != NULL)
        m_map->draw(painter, width(), height());
    if (const CColor *frame = borderColor())
        painter->drawFrame(0, 0, width(), height(), *frame, borderWidth());
}

void CMapPanel::layoutChildren()
{
    // In a panel 200 wide, left is 160, and the buttons start at y 8 and y 48.
    const zt_int32 left = width() - zoomButtonMargin - zoomButtonSize;
    m_zoomIn.setRelativeGeometry(left, zoomButtonMargin, zoomButtonSize, zoomButtonSize);
    m_zoomOut.setRelativeGeometry(left, 2 * zoomButtonMargin + zoomButtonSize, zoomButtonSize, zoomButtonSize);
}

void CMapPanel::mapGone()
{
    m_map = NULL;
    // Ends the drag as well, so its saved centre is not applied to a map set later.
    m_dragging = false;
}

ZT_END_NAMESPACE
