#ifndef VITRINE_MAP_H
#define VITRINE_MAP_H

#include "platform/basalt/global.h"
#include "platform/basalt/object.h"
#include "platform/vitrine/vitrinedll.h"

#include <vector>

ZT_BEGIN_NAMESPACE

class CHMIImage;
class CPainter;

/// A map of square tiles, drawn by a CMapPanel. The tiles, given one by
/// one through the property "tile", fill a grid row by row, columns tiles
/// wide; tile k lies at column k % columns, row k / columns, and covers
/// tileSize x tileSize map units from (column * tileSize, row * tileSize).
/// The point (centerX, centerY) of the map is drawn at the middle of the
/// panel, every unit zoom pixels wide: each tile image is stretched to
/// tileSize * zoom pixels. zoom runs from 1 to maxZoom.
///
/// changed() is emitted by the channels only, never by a property, so a
/// panel redraws when the map is moved or zoomed at run time and not while
/// a description is applied.
///
/// No widget: a facade lookup that gives it as a CWidget pointer gives an
/// object of another class. It owns no tile: images stay their manager's.
class ZT_VITRINE_DLL CMap : public CObject
{
    ZT_OBJECT
    ZT_PROPERTY(CHMIImage* tile WRITE addTile)
    ZT_PROPERTY(int tileSize READ tileSize WRITE setTileSize)
    ZT_PROPERTY(int columns READ columns WRITE setColumns)
    ZT_PROPERTY(int centerX READ centerX WRITE setCenterX)
    ZT_PROPERTY(int centerY READ centerY WRITE setCenterY)
    ZT_PROPERTY(int zoom READ zoom WRITE setZoom)
    ZT_PROPERTY(int maxZoom READ maxZoom WRITE setMaxZoom)

public:
    /// An empty map (no tiles) under parent, which does not own it.
    explicit CMap(CObject *parent = NULL);
    virtual ~CMap();
    CMap(const CMap &) = delete;
    CMap &operator=(const CMap &) = delete;

    /// Appends a tile, not owned: images belong to their resource manager.
    /// A NULL tile keeps its place in the grid and draws nothing.
    void addTile(CHMIImage *tile);
    /// Forgets every tile.
    void clearTiles();
    /// How many tiles the grid holds.
    zt_int32 tileCount() const { return static_cast<zt_int32>(m_tiles.size()); }
    /// Tile index, NULL outside the grid or for a NULL tile.
    CHMIImage *tileAt(zt_int32 index) const;

    /// A tile's side in map units.
    zt_int32 tileSize() const { return m_tileSize; }
    /// Sets the side, kept within 1 to 4096.
    void setTileSize(zt_int32 size);
    /// Tiles per row.
    zt_int32 columns() const { return m_columns; }
    /// Sets the tiles per row, at least 1.
    void setColumns(zt_int32 columns);
    zt_int32 centerX() const { return m_centerX; } ///< The map point drawn at the panel's middle, x.
    zt_int32 centerY() const { return m_centerY; } ///< The map point drawn at the panel's middle, y.
    void setCenterX(zt_int32 x); ///< Moves the centre; emits nothing.
    void setCenterY(zt_int32 y); ///< Moves the centre; emits nothing.
    /// Pixels per map unit.
    zt_int32 zoom() const { return m_zoom; }
    /// Sets the zoom, kept within 1 and maxZoom; emits nothing.
    void setZoom(zt_int32 zoom);
    /// The highest zoom.
    zt_int32 maxZoom() const { return m_maxZoom; }
    /// 1 to 16; the zoom is kept within it.
    void setMaxZoom(zt_int32 zoom);

    /// Draws the tiles in view on a width x height panel; painter is the
    /// caller's.
    void draw(CPainter *painter, zt_int32 width, zt_int32 height);
    /// The tile drawn at (x, y) of a width x height panel, -1 for none.
    zt_int32 tileAtPoint(zt_int32 x, zt_int32 y, zt_int32 width, zt_int32 height) const;

signals:
    /// Moved or zoomed through a channel.
    void changed();

public channels:
    /// One zoom step in, up to maxZoom; changed() when it moved.
    void zoomIn();
    /// One zoom step out, down to 1; changed() when it moved.
    void zoomOut();
    /// Moves the centre by (dx, dy) map units; changed().
    void moveBy(int dx, int dy);
    /// Moves the centre to (x, y); changed().
    void moveTo(int x, int y);

private:
    std::vector<CHMIImage *> m_tiles;
    zt_int32 m_tileSize;
    zt_int32 m_columns;
    zt_int32 m_centerX;
    zt_int32 m_centerY;
    zt_int32 m_zoom;
    zt_int32 m_maxZoom;
};

ZT_END_NAMESPACE

#endif
