#ifndef VITRINE_PANEL_H
#define VITRINE_PANEL_H

#include "platform/vitrine/widget.h"

ZT_BEGIN_NAMESPACE

// A plain box for other widgets: a form, a page of a tab control, a bar.
// Draws its background, image and frame, like every widget.
class ZT_VITRINE_DLL CPanel : public CWidget
{
    ZT_OBJECT

public:
    explicit CPanel(CWidget *parent = NULL);
    virtual ~CPanel();
    CPanel(const CPanel &other);
    CPanel &operator=(const CPanel &other);
};

ZT_END_NAMESPACE

#endif
