#ifndef VITRINE_IMAGEBOX_H
#define VITRINE_IMAGEBOX_H

#include "platform/vitrine/widget.h"

ZT_BEGIN_NAMESPACE

/// Shows its image at its own size, centred in the box (or at the top left
/// corner when centered is false) and cut to the box, over its background
/// and inside its frame. The image stays its resource manager's.
class ZT_VITRINE_DLL CImageBox : public CWidget
{
    ZT_OBJECT
    ZT_PROPERTY(bool centered READ isCentered WRITE setCentered)

public:
    /// An image box inside parent, centred.
    explicit CImageBox(CWidget *parent = NULL);
    virtual ~CImageBox();
    /// Copies the widget part and the centring; the image is shared, not
    /// copied.
    CImageBox(const CImageBox &other);
    /// Copies the properties and the centring.
    CImageBox &operator=(const CImageBox &other);

    /// Whether the image is centred rather than at the top left.
    bool isCentered() const { return m_centered; }
    /// Centres the image or puts it at the top left; draws nothing.
    void setCentered(bool centered);

protected:
    /// Background, the image placed as above, frame.
    virtual void drawWidget(CPainter *painter);

private:
    bool m_centered;
};

ZT_END_NAMESPACE

#endif
