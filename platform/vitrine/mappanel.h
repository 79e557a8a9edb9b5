#ifndef VITRINE_MAPPANEL_H
#define VITRINE_MAPPANEL_H

#include "platform/vitrine/button.h"
#include "platform/vitrine/widget.h"

#include <memory>
#include <vector>

ZT_BEGIN_NAMESPACE

class CMap;
class CMemberLink;

/// Shows a CMap over its background. Its own child widgets
/// (getChildWidgets): 0 the zoom-in button ("+"), 1 the zoom-out button
/// ("-"), 32 pixels square, 8 from the right edge, one below the other from
/// the top. Dragging the map moves it. The panel redraws whenever its map
/// changes at run time (zoomed, moved); a map destroyed while shown here
/// leaves the panel empty.
///
/// The panel owns its two buttons, not its map.
class ZT_VITRINE_DLL CMapPanel : public CWidget
{
    ZT_OBJECT

public:
    /// A panel without a map, inside parent.
    explicit CMapPanel(CWidget *parent = NULL);
    /// Lets go of the map, which stays as it is.
    virtual ~CMapPanel();
    CMapPanel(const CMapPanel &) = delete;
    CMapPanel &operator=(const CMapPanel &) = delete;

    /// The zoom-in and the zoom-out button, owned by the panel.
    virtual std::vector<CWidget *> getChildWidgets();

    /// Shows map (a CMap or derived, not owned) instead of the one before;
    /// false, with nothing changed, for NULL or an object of another kind.
    /// Draws nothing.
    bool setMap(CObject *map);
    /// The map shown, NULL for none.
    CMap *map() const { return m_map; }

    /// The panel's own "+" button.
    CButton *zoomInButton() { return &m_zoomIn; }
    /// The panel's own "-" button.
    CButton *zoomOutButton() { return &m_zoomOut; }

public channels:
    /// Zooms the map in (CMap::zoomIn()); nothing without a map.
    void zoomIn();
    /// Zooms the map out (CMap::zoomOut()); nothing without a map.
    void zoomOut();

protected:
    /// Places the zoom buttons again when the panel's geometry changes.
    virtual void changeEvent(CWidgetEvent *e);
    /// A left press over a map starts dragging it.
    virtual void mousePressEvent(CMouseEvent *e);
    /// While dragging, moves the map with the pointer.
    virtual void mouseMoveEvent(CMouseEvent *e);
    /// Ends a drag.
    virtual void mouseReleaseEvent(CMouseEvent *e);
    /// Background, the map, frame.
    virtual void drawWidget(CPainter *painter);

private:
    void layoutChildren();
    void mapGone();

    CButton m_zoomIn;
    CButton m_zoomOut;
    CMap *m_map;
    bool m_dragging;
    zt_int32 m_dragX;
    zt_int32 m_dragY;
    zt_int32 m_dragCenterX;
    zt_int32 m_dragCenterY;
    std::unique_ptr<CMemberLink> m_mapLink;
};

ZT_END_NAMESPACE

#endif
