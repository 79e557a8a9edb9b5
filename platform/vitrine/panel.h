#ifndef VITRINE_PANEL_H
#define VITRINE_PANEL_H

#include "platform/vitrine/widget.h"

ZT_BEGIN_NAMESPACE

/// A plain box for other widgets: a form, a page of a tab control, a bar.
/// Draws its background, image and frame, like every widget. It does not own
/// the widgets inside it.
class ZT_VITRINE_DLL CPanel : public CWidget
{
    ZT_OBJECT

public:
    /// An empty panel inside parent, or a form for NULL.
    explicit CPanel(CWidget *parent = NULL);
    virtual ~CPanel();
    /// Copies the widget part, as CWidget's copy does.
    CPanel(const CPanel &other);
    /// Copies the properties.
    CPanel &operator=(const CPanel &other);
};

ZT_END_NAMESPACE

#endif
