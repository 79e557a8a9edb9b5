/*
 * Places a grid of square tiles around a centre point at a given zoom, and finds the tile under a
 * panel point. draw() and tileAtPoint() work out the same origin and pitch separately, so a change
 * to one must be made in the other, or hits no longer match the picture. The property setters stay
 * silent; the zoom and move channels at the end emit changed().
 */
#include "platform/vitrine/map.h"

#include "platform/vitrine/painter.h"

#include <algorithm>
#include <cstdint>

ZT_BEGIN_NAMESPACE

namespace {

// Together these two limits keep a drawn tile's side at 4096 * 16 = 65536 pixels at most, which
// fits the 32-bit casts in draw().
const zt_int32 largestTileSize = 4096;
const zt_int32 largestZoom = 16;

// Rounds down where plain division rounds towards zero. -1 / 64 would give 0 and put a point left
// of the map into column 0; this gives -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

zt_int32 clampToInt32(std::int64_t v)
{
    return static_cast<zt_int32>(std::min<std::int64_t>(std::max<std::int64_t>(v, INT32_MIN), INT32_MAX));
}

} // namespace

CMap::CMap(CObject *parent)
    : CObject(parent), m_tiles(), m_tileSize(64), m_columns(1), m_centerX(0), m_centerY(0), m_zoom(1), m_maxZoom(4)
{}

CMap::~CMap() {}

void CMap::addTile(CHMIImage *tile)
{
    m_tiles.push_back(tile);
}

void CMap::clearTiles()
{
    m_tiles.clear();
}

CHMIImage *CMap::tileAt(zt_int32 index) const
{
    return index >= 0 && index < tileCount() ? m_tiles[static_cast<std::size_t>(index)] : NULL;
}

void CMap::setTileSize(zt_int32 size)
{
    m_tileSize = std::min(std::max(size, 1), largestTileSize);
}

void CMap::setColumns(zt_int32 columns)
{
    m_columns = std::max(columns, 1);
}

void CMap::setCenterX(zt_int32 x)
{
    m_centerX = x;
}

void CMap::setCenterY(zt_int32 y)
{
    m_centerY = y;
}

void CMap::setZoom(zt_int32 zoom)
{
    // A zoom above the maximum is cut, not remembered, so raise maxZoom first: 8 under the initial
    // maximum of 4 becomes 4.
    m_zoom = std::min(std::max(zoom, 1), m_maxZoom);
}

void CMap::setMaxZoom(zt_int32 zoom)
{
    m_maxZoom = std::min(std::max(zoom, 1), largestZoom);
    // Pulls the zoom down when the new maximum lies below it.
    setZoom(m_zoom);
}

void CMap::draw(CPainter *painter, zt_int32 width, zt_int32 height)
{
    if (painter == NULL || width <= 0 || height <= 0 || m_tiles.empty())
        return;
    const std::int64_t pitch = static_cast<std::int64_t>(m_tileSize) * m_zoom;
    // The panel position of map point 0. Width 300, centre 100 and zoom 2 give 150 - 200 = -50;
    // with a pitch of 128, columns 0 to 2 are in view.
    const std::int64_t originX = width / 2 - static_cast<std::int64_t>(m_centerX) * m_zoom;
    const std::int64_t originY = height / 2 - static_cast<std::int64_t>(m_centerY) * m_zoom;
    // Rounded up to count a part-filled last row: 10 tiles in 4 columns make 3 rows.
    const std::int64_t rows = (static_cast<std::int64_t>(m_tiles.size()) + m_columns - 1) / m_columns;
    // Only the columns and rows that reach into the panel.
    const std::int64_t firstColumn = std::max<std::int64_t>(floorDiv(-originX, pitch), 0);
    const std::int64_t lastColumn = std::min<std::int64_t>(floorDiv(width - 1 - originX, pitch), m_columns - 1);
    const std::int64_t firstRow = std::max<std::int64_t>(floorDiv(-originY, pitch), 0);
    const std::int64_t lastRow = std::min<std::int64_t>(floorDiv(height - 1 - originY, pitch), rows - 1);
    for (std::int64_t row = firstRow; row <= lastRow; ++row)
        for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
            const std::int64_t index = row * m_columns + column;
            if (index >= static_cast<std::int64_t>(m_tiles.size()) || m_tiles[static_cast<std::size_t>(index)] == NULL)
                continue;
            painter->drawImageScaled(m_tiles[static_cast<std::size_t>(index)], clampToInt32(originX + column * pitch),
                                     clampToInt32(originY + row * pitch), static_cast<zt_int32>(pitch),
                                     static_cast<zt_int32>(pitch));
        }
}

zt_int32 CMap::tileAtPoint(zt_int32 x, zt_int32 y, zt_int32 width, zt_int32 height) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return -1;
    const std::int64_t pitch = static_cast<std::int64_t>(m_tileSize) * m_zoom;
    const std::int64_t column = floorDiv(x - (width / 2 - static_cast<std::int64_t>(m_centerX) * m_zoom), pitch);
    const std::int64_t row = floorDiv(y - (height / 2 - static_cast<std::int64_t>(m_centerY) * m_zoom), pitch);
    // Without the column check, a point right of the grid would hit the next row: column 4 of 4 in
    // row 0 gives index 4, the first tile of row 1.
    if (column < 0 || row < 0 || column >= m_columns)
        return -1;
    const std::int64_t index = row * m_columns + column;
    return index < tileCount() ? static_cast<zt_int32>(index) : -1;
}

void CMap::zoomIn()
{
    const zt_int32 was = m_zoom;
    setZoom(m_zoom + 1);
    // At the maximum the zoom stays put and nothing is emitted.
    if (m_zoom != was)
        changed();
}

void CMap::zoomOut()
{
    const zt_int32 was = m_zoom;
    setZoom(m_zoom - 1);
    if (m_zoom != was)
        changed();
}

void CMap::moveBy(int dx, int dy)
{
    // Summed in 64 bits, then held at the 32-bit limits instead of overflowing.
    m_centerX = clampToInt32(static_cast<std::int64_t>(m_centerX) + dx);
    m_centerY = clampToInt32(static_cast<std::int64_t>(m_centerY) + dy);
    changed();
}

void CMap::moveTo(int x, int y)
{
    m_centerX = x;
    m_centerY = y;
    changed();
}

ZT_END_NAMESPACE
