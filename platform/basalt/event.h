#ifndef BASALT_EVENT_H
#define BASALT_EVENT_H

#include "platform/basalt/global.h"

/// \file
/// Events that CObject::event() dispatches.

ZT_BEGIN_NAMESPACE

class CObject;

/// An event handed to CObject::event(), by the sender, for the time of the
/// call: the receiver does not keep it. Delivered on the sender's thread.
class ZT_BASALT_DLL CEvent
{
public:
    /// Event kinds; User and above go to CObject::customEvent().
    enum Type { None = 0, Timer = 1, ChildAdded = 68, ChildRemoved = 71, User = 1000 };

    /// An event of the given kind (a Type, or User and above).
    explicit CEvent(zt_int32 type) : m_type(type) {}
    virtual ~CEvent();
    zt_int32 type() const { return m_type; } ///< The kind given at construction.

private:
    zt_int32 m_type;
};

/// A Timer event, handed to CObject::timerEvent().
class ZT_BASALT_DLL CTimerEvent : public CEvent
{
public:
    /// A Timer event for the timer timerId.
    explicit CTimerEvent(zt_int32 timerId) : CEvent(Timer), m_timerId(timerId) {}
    ~CTimerEvent() override;
    zt_int32 timerId() const { return m_timerId; } ///< The timer's id.

private:
    zt_int32 m_timerId;
};

/// Sent to a parent when CObject::setParent() adds or removes one of its
/// children; handed to CObject::childEvent().
class ZT_BASALT_DLL CChildEvent : public CEvent
{
public:
    /// A ChildAdded or ChildRemoved event about child, which it does not own.
    CChildEvent(zt_int32 type, CObject *child) : CEvent(type), m_child(child) {}
    ~CChildEvent() override;
    CObject *child() const { return m_child; } ///< The child added or removed; not owned.

private:
    // Not owned: the event never deletes it.
    CObject *m_child;
};

ZT_END_NAMESPACE

#endif
