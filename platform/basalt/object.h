#ifndef BASALT_OBJECT_H
#define BASALT_OBJECT_H

#include "platform/basalt/global.h"
#include "platform/basalt/event.h"
#include "platform/basalt/metaclass.h"
#include "platform/basalt/objectdefs.h"
#include "platform/basalt/ztvariant.h"

#include <vector>

/// \file
/// CObject, the root of every framework object.

ZT_BEGIN_NAMESPACE

struct CObjectPrivate;

/// Root of every framework object: parent, children, connections and
/// properties by name. xocwin writes its meta-object code from this header
/// like any other marked class; ZT_OBJECT declares getMetaObject(),
/// getObjectbyName(), callTransmit() and s_MetaObject.
///
/// Ownership: a parent does not own its children. Objects made from a
/// description are released by whoever made them, so destroying a parent
/// only detaches its children; an object's connections go with it.
///
/// Threads: parents, children and connections of every object are kept
/// under one process-wide lock, so setParent(), parent(), children(),
/// connect() and disconnect() may be called from any thread. Signals are
/// delivered directly on the emitting thread. An object is destroyed only
/// when no other thread uses it, emits from it or may deliver to it; its
/// own state (properties, accessors) is its class's concern.
class ZT_BASALT_DLL CObject
{
    ZT_OBJECT

public:
    /// An object under parent (not owned; NULL for none).
    explicit CObject(CObject *parent = NULL);
    /// Emits destroyed(), removes the object's connections and detaches it
    /// from its parent and its children (which live on without a parent).
    virtual ~CObject();

    /// Dispatches e (kept by the caller) to timerEvent(), childEvent() or
    /// customEvent() by its type; true when one of them took it.
    virtual bool event(CEvent *e);
    /// Lets an object watch another's events; true stops e. This one
    /// gives false.
    virtual bool eventFilter(CObject *watched, CEvent *e);

protected:
    /// A Timer event; does nothing here.
    virtual void timerEvent(CTimerEvent *e);
    /// A child was added or removed (ChildAdded, ChildRemoved); does nothing here.
    virtual void childEvent(CChildEvent *e);
    /// An event of type User or above; does nothing here.
    virtual void customEvent(CEvent *e);

public:
    /// A new object under the same parent: connections and children belong
    /// to the original alone.
    CObject(const CObject &other);
    /// Keeps both identities: parent, children and connections stay as
    /// they are.
    CObject &operator=(const CObject &other);

    /// Moves the object under parent (not owned; NULL for none) and sends
    /// ChildRemoved to the old parent and ChildAdded to the new one, outside
    /// the lock. Nothing happens when parent would become its own ancestor.
    void setParent(CObject *parent);
    /// The parent, or NULL; not owned.
    CObject *parent() const;
    /// A copy of the list of children, in the order they were added; not owned.
    std::vector<CObject *> children() const;

    /// The most derived class's name, from the meta-object.
    const zt_char *className() const;
    /// True when the class or one of its bases is named className: the
    /// meta-object's class test, which works across libraries.
    bool inherits(const zt_char *className) const;

    /// Connects a signal of sender to a channel or signal of receiver. The
    /// texts are a kind digit, "0" signal or "1" channel, then the member's
    /// signature: "0clicked(int)", "1setLevel(int)". False, with nothing
    /// stored, for a NULL object or text, a wrong or missing digit, a
    /// member the class lacks, or a member taking parameters the signal
    /// does not send. Neither object owns the other; the connection ends
    /// when either is destroyed.
    static bool connect(CObject *sender, const zt_char *signal, CObject *receiver, const zt_char *member);
    /// Removes the matching connections; a NULL signal, receiver or member
    /// matches any. True when at least one was removed.
    static bool disconnect(CObject *sender, const zt_char *signal, CObject *receiver, const zt_char *member);

    /// Converts value to the property's declared type and hands it to its
    /// WRITE accessor, on the calling thread. False, without calling the
    /// accessor, for an unknown name, a property without WRITE accessor, or
    /// a value that does not convert or fit.
    bool setProperty(const zt_char *name, const CZTVariant &value);
    /// The value from the READ accessor; an invalid variant for an unknown
    /// name, a property without READ accessor or a type the variant lacks.
    CZTVariant property(const zt_char *name) const;

signals:
    /// Emitted by the destructor, with this object, before anything is
    /// taken apart.
    void destroyed(CObject *obj);

private:
    friend struct CMetaClass;
    friend struct CObjectPrivate;
    CObjectPrivate *d;
};

ZT_END_NAMESPACE

#endif
