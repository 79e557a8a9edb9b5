#ifndef BASALT_OBJECT_H
#define BASALT_OBJECT_H

#include "platform/basalt/global.h"
#include "platform/basalt/event.h"
#include "platform/basalt/metaclass.h"
#include "platform/basalt/objectdefs.h"
#include "platform/basalt/ztvariant.h"

#include <vector>

ZT_BEGIN_NAMESPACE

struct CObjectPrivate;

// Root of every framework object. xocwin writes its meta-object code from
// this header like any other marked class.
//
// A parent does not own its children: objects made from a description are
// released by whoever made them, so destroying a parent only detaches its
// children.
class ZT_BASALT_DLL CObject
{
    ZT_OBJECT

public:
    explicit CObject(CObject *parent = NULL);
    virtual ~CObject();

    virtual bool event(CEvent *e);
    virtual bool eventFilter(CObject *watched, CEvent *e);

protected:
    virtual void timerEvent(CTimerEvent *e);
    virtual void childEvent(CChildEvent *e);
    virtual void customEvent(CEvent *e);

public:
    // A copy is a new object under the same parent: connections and
    // children belong to the original alone. Assignment keeps both
    // identities.
    CObject(const CObject &other);
    CObject &operator=(const CObject &other);

    void setParent(CObject *parent);
    CObject *parent() const;
    std::vector<CObject *> children() const;

    const zt_char *className() const;
    bool inherits(const zt_char *className) const;

    // Connects a signal of sender to a channel or signal of receiver. The
    // texts are a kind digit, "0" signal or "1" channel, then the member's
    // signature: "0clicked(int)", "1setLevel(int)". False, with nothing
    // stored, for a NULL object or text, a wrong or missing digit, a
    // member the class lacks, or a member taking parameters the signal
    // does not send.
    static bool connect(CObject *sender, const zt_char *signal, CObject *receiver, const zt_char *member);
    // Removes the matching connections; a NULL receiver or member matches
    // any. True when at least one was removed.
    static bool disconnect(CObject *sender, const zt_char *signal, CObject *receiver, const zt_char *member);

    // Converts value to the property's declared type and hands it to its
    // WRITE accessor. False, without calling the accessor, for an unknown
    // name, a property without WRITE accessor, or a value that does not
    // convert or fit.
    bool setProperty(const zt_char *name, const CZTVariant &value);
    // The value from the READ accessor; an invalid variant for an unknown
    // name, a property without READ accessor or a type the variant lacks.
    CZTVariant property(const zt_char *name) const;

signals:
    void destroyed(CObject *obj);

private:
    friend struct CMetaClass;
    friend struct CObjectPrivate;
    CObjectPrivate *d;
};

ZT_END_NAMESPACE

#endif
