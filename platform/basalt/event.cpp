#include "platform/basalt/event.h"

ZT_BEGIN_NAMESPACE

// Out of line, so that each class's vtable and type information live in
// Basalt alone and are exported whatever the build's optimisation.
CEvent::~CEvent() {}
CTimerEvent::~CTimerEvent() {}
CChildEvent::~CChildEvent() {}

ZT_END_NAMESPACE
