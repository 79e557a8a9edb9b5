#ifndef VITRINE_IMAGEBOX_H
#define VITRINE_IMAGEBOX_H

#include "platform/vitrine/widget.h"

ZT_BEGIN_NAMESPACE

// Shows its image at its own size, centred in the box (or at the top left
// corner when centered is false) and cut to the box, over its background
// and inside its frame.
class ZT_VITRINE_DLL CImageBox : public CWidget
{
    ZT_OBJECT
    ZT_PROPERTY(bool centered READ isCentered WRITE setCentered)

public:
    explicit CImageBox(CWidget *parent = NULL);
    virtual ~CImageBox();
    CImageBox(const CImageBox &other);
    CImageBox &operator=(const CImageBox &other);

    bool isCentered() const { return m_centered; }
    void setCentered(bool centered);

protected:
    virtual void drawWidget(CPainter *painter);

private:
    bool m_centered;
};

ZT_END_NAMESPACE

#endif
