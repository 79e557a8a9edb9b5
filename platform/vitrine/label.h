#ifndef VITRINE_LABEL_H
#define VITRINE_LABEL_H

#include "platform/vitrine/widget.h"

ZT_BEGIN_NAMESPACE

/// One line of text, its title, in textColor and font, placed by textAlign
/// (left unless set) and centred from top to bottom; over its background
/// and image, inside its frame. Takes no input: clicks go to its parent.
class ZT_VITRINE_DLL CLabel : public CWidget
{
    ZT_OBJECT

public:
    /// An empty label inside parent.
    explicit CLabel(CWidget *parent = NULL);
    virtual ~CLabel();
    /// Copies the widget part, as CWidget's copy does.
    CLabel(const CLabel &other);
    /// Copies the properties.
    CLabel &operator=(const CLabel &other);

protected:
    /// Background, image, the title as above, frame.
    virtual void drawWidget(CPainter *painter);
};

ZT_END_NAMESPACE

#endif
