#ifndef VITRINE_MAPPANEL_H
#define VITRINE_MAPPANEL_H

#include "platform/vitrine/button.h"
#include "platform/vitrine/widget.h"

#include <memory>
#include <vector>

ZT_BEGIN_NAMESPACE

class CMap;
class CMemberLink;

// Shows a CMap over its background. Its own child widgets
// (getChildWidgets): 0 the zoom-in button ("+"), 1 the zoom-out button
// ("-"), 32 pixels square, 8 from the right edge, one below the other from
// the top. Dragging the map moves it. The panel redraws whenever its map
// changes at run time (zoomed, moved); a map destroyed while shown here
// leaves the panel empty.
class ZT_VITRINE_DLL CMapPanel : public CWidget
{
    ZT_OBJECT

public:
    explicit CMapPanel(CWidget *parent = NULL);
    virtual ~CMapPanel();
    CMapPanel(const CMapPanel &) = delete;
    CMapPanel &operator=(const CMapPanel &) = delete;

    virtual std::vector<CWidget *> getChildWidgets();

    // Shows map (a CMap or derived) instead of the one before; false, with
    // nothing changed, for NULL or an object of another kind.
    bool setMap(CObject *map);
    CMap *map() const { return m_map; }

    CButton *zoomInButton() { return &m_zoomIn; }
    CButton *zoomOutButton() { return &m_zoomOut; }

public channels:
    void zoomIn();
    void zoomOut();

protected:
    virtual void changeEvent(CWidgetEvent *e);
    virtual void mousePressEvent(CMouseEvent *e);
    virtual void mouseMoveEvent(CMouseEvent *e);
    virtual void mouseReleaseEvent(CMouseEvent *e);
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
