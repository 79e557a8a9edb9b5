#include "platform/vitrine/widgetevents.h"

ZT_BEGIN_NAMESPACE

CWidgetEvent::CWidgetEvent(zt_int32 type) : CEvent(type), m_accepted(true) {}

CWidgetEvent::~CWidgetEvent() {}

CMouseEvent::CMouseEvent(zt_int32 type, zt_int32 x, zt_int32 y, zt_int32 screenX, zt_int32 screenY, zt_int32 button)
    : CWidgetEvent(type), m_x(x), m_y(y), m_screenX(screenX), m_screenY(screenY), m_button(button)
{}

CMouseEvent::~CMouseEvent() {}

CKeyEvent::CKeyEvent(zt_int32 type, zt_int32 key) : CWidgetEvent(type), m_key(key) {}

CKeyEvent::~CKeyEvent() {}

CPaintEvent::CPaintEvent(CPainter *painter) : CWidgetEvent(Paint), m_painter(painter) {}

CPaintEvent::~CPaintEvent() {}

ZT_END_NAMESPACE
