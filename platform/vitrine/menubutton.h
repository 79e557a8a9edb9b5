#ifndef VITRINE_MENUBUTTON_H
#define VITRINE_MENUBUTTON_H

#include "platform/vitrine/button.h"

ZT_BEGIN_NAMESPACE

/// A button of a menu screen: its image centred above its title, the title
/// along the bottom edge. Clicks as CButton does (clicked()).
class ZT_VITRINE_DLL CMenuButton : public CButton
{
    ZT_OBJECT

public:
    /// A menu button inside parent.
    explicit CMenuButton(CWidget *parent = NULL);
    virtual ~CMenuButton();
    /// Copies as CButton's copy does.
    CMenuButton(const CMenuButton &other);
    /// Copies as CButton's assignment does.
    CMenuButton &operator=(const CMenuButton &other);

protected:
    /// Face, the image above the title, frame.
    virtual void drawWidget(CPainter *painter);
};

ZT_END_NAMESPACE

#endif
