#ifndef VITRINE_GEOMETRY_H
#define VITRINE_GEOMETRY_H

#include "platform/basalt/global.h"

ZT_BEGIN_NAMESPACE

/// A position in pixels, for CWidget::setRelativeGeometry. Rectangles are
/// CRect of specialvalues.h.
struct CPoint {
    zt_int32 x = 0; ///< From the left.
    zt_int32 y = 0; ///< From the top.
};

/// An extent in pixels, for CWidget::setRelativeGeometry.
struct CSize {
    zt_int32 width = 0;  ///< Width.
    zt_int32 height = 0; ///< Height.
};

ZT_END_NAMESPACE

#endif
