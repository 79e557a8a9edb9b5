#ifndef BASALT_EVENT_H
#define BASALT_EVENT_H

#include "platform/basalt/global.h"

ZT_BEGIN_NAMESPACE

class CObject;

class ZT_BASALT_DLL CEvent
{
public:
    enum Type { None = 0, Timer = 1, ChildAdded = 68, ChildRemoved = 71, User = 1000 };

    explicit CEvent(zt_int32 type) : m_type(type) {}
    virtual ~CEvent() {}
    zt_int32 type() const { return m_type; }

private:
    zt_int32 m_type;
};

class ZT_BASALT_DLL CTimerEvent : public CEvent
{
public:
    explicit CTimerEvent(zt_int32 timerId) : CEvent(Timer), m_timerId(timerId) {}
    zt_int32 timerId() const { return m_timerId; }

private:
    zt_int32 m_timerId;
};

// Sent to a parent when setParent adds or removes one of its children.
class ZT_BASALT_DLL CChildEvent : public CEvent
{
public:
    CChildEvent(zt_int32 type, CObject *child) : CEvent(type), m_child(child) {}
    CObject *child() const { return m_child; }

private:
    CObject *m_child;
};

ZT_END_NAMESPACE

#endif
