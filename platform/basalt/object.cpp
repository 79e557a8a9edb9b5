#include "platform/basalt/object.h"

#include <algorithm>
#include <memory>
#include <mutex>

ZT_BEGIN_NAMESPACE

namespace {

struct CConnection {
    CObject *sender;
    zt_int32 signalIndex;
    CObject *receiver;
    zt_int32 memberIndex;
    bool alive; // false once removed; a delivery in progress then skips it
};

typedef std::shared_ptr<CConnection> ConnectionPtr;

// One lock over every object's connections, parent and children: the
// loader connects objects on one thread while another sets properties and
// emits on objects of its own. User code never runs under it.
std::mutex &registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

void eraseConnection(std::vector<ConnectionPtr> &list, const CConnection *c)
{
    list.erase(std::remove_if(list.begin(), list.end(), [c](const ConnectionPtr &p) { return p.get() == c; }), list.end());
}

// Signals forwarded in a cycle (a to b, b to a) would nest deliveries until
// the stack ran out; deeper than this a delivery is dropped instead.
const int deliveryDepthLimit = 256;
thread_local int deliveryDepth = 0;

struct DepthGuard {
    DepthGuard() { ++deliveryDepth; }
    ~DepthGuard() { --deliveryDepth; }
};

bool endsWithStar(const zt_char *type)
{
    size_t length = strlen(type);
    return length > 0 && type[length - 1] == '*';
}

// Resolves a connection text: kind digit, then the signature.
zt_int32 resolveMember(const CMetaClass *meta, const zt_char *text, bool allowChannel)
{
    if (!text)
        return -1;
    if (text[0] == '0' + CMetaClass::signal)
        return meta->indexOfSignal(text + 1);
    if (allowChannel && text[0] == '0' + CMetaClass::channel)
        return meta->indexOfChannel(text + 1);
    return -1;
}

} // namespace

struct CObjectPrivate {
    CObject *parent = NULL;
    std::vector<CObject *> children;
    std::vector<ConnectionPtr> outgoing; // this object sends
    std::vector<ConnectionPtr> incoming; // this object receives

    // Caller holds the registry lock.
    static void remove(const ConnectionPtr &c)
    {
        c->alive = false;
        eraseConnection(c->sender->d->outgoing, c.get());
        eraseConnection(c->receiver->d->incoming, c.get());
    }

    // Caller holds the registry lock.
    static void detachFromParent(CObject *object)
    {
        CObject *parent = object->d->parent;
        if (!parent)
            return;
        std::vector<CObject *> &siblings = parent->d->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
        object->d->parent = NULL;
    }
};

CObject::CObject(CObject *parent) : d(new CObjectPrivate)
{
    setParent(parent);
}

CObject::CObject(const CObject &other) : d(new CObjectPrivate)
{
    setParent(other.parent());
}

CObject &CObject::operator=(const CObject &)
{
    return *this;
}

CObject::~CObject()
{
    destroyed(this);

    std::vector<CObject *> orphans;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        // Copies: remove() edits the lists being walked.
        std::vector<ConnectionPtr> outgoing = d->outgoing;
        std::vector<ConnectionPtr> incoming = d->incoming;
        for (const ConnectionPtr &c : outgoing)
            CObjectPrivate::remove(c);
        for (const ConnectionPtr &c : incoming)
            CObjectPrivate::remove(c);
        CObjectPrivate::detachFromParent(this);
        for (CObject *child : d->children)
            child->d->parent = NULL;
        d->children.clear();
    }
    delete d;
    d = NULL;
}

bool CObject::event(CEvent *e)
{
    if (!e)
        return false;
    switch (e->type()) {
    case CEvent::Timer:
        if (CTimerEvent *timer = dynamic_cast<CTimerEvent *>(e)) {
            timerEvent(timer);
            return true;
        }
        return false;
    case CEvent::ChildAdded:
    case CEvent::ChildRemoved:
        if (CChildEvent *child = dynamic_cast<CChildEvent *>(e)) {
            childEvent(child);
            return true;
        }
        return false;
    default:
        if (e->type() >= CEvent::User) {
            customEvent(e);
            return true;
        }
        return false;
    }
}

bool CObject::eventFilter(CObject *, CEvent *)
{
    return false;
}

void CObject::timerEvent(CTimerEvent *) {}
void CObject::childEvent(CChildEvent *) {}
void CObject::customEvent(CEvent *) {}

void CObject::setParent(CObject *parent)
{
    CObject *oldParent = NULL;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        if (parent == d->parent)
            return;
        // An object cannot become its own ancestor.
        for (CObject *p = parent; p; p = p->d->parent)
            if (p == this)
                return;
        oldParent = d->parent;
        CObjectPrivate::detachFromParent(this);
        if (parent) {
            d->parent = parent;
            parent->d->children.push_back(this);
        }
    }
    if (oldParent) {
        CChildEvent removed(CEvent::ChildRemoved, this);
        oldParent->event(&removed);
    }
    if (parent) {
        CChildEvent added(CEvent::ChildAdded, this);
        parent->event(&added);
    }
}

CObject *CObject::parent() const
{
    std::lock_guard<std::mutex> lock(registryMutex());
    return d->parent;
}

std::vector<CObject *> CObject::children() const
{
    std::lock_guard<std::mutex> lock(registryMutex());
    return d->children;
}

const zt_char *CObject::className() const
{
    return getMetaObject()->className();
}

bool CObject::inherits(const zt_char *name) const
{
    if (!name)
        return false;
    for (const CMetaClass *m = getMetaObject(); m; m = m->superClass())
        if (strcmp(m->className(), name) == 0)
            return true;
    return false;
}

bool CObject::connect(CObject *sender, const zt_char *signal, CObject *receiver, const zt_char *member)
{
    if (!sender || !receiver || !signal || !member)
        return false;
    const CMetaClass *senderMeta = sender->getMetaObject();
    const CMetaClass *receiverMeta = receiver->getMetaObject();
    const zt_int32 signalIndex = resolveMember(senderMeta, signal, false);
    const zt_int32 memberIndex = resolveMember(receiverMeta, member, true);
    if (signalIndex < 0 || memberIndex < 0)
        return false;
    CMetaMethod signalMethod;
    CMetaMethod memberMethod;
    if (!senderMeta->methodAt(signalIndex, &signalMethod) || !receiverMeta->methodAt(memberIndex, &memberMethod))
        return false;
    if (!CMetaClass::argumentsMatch(signalMethod.signature, memberMethod.signature))
        return false;
    // A signal forwarded to itself would re-emit forever.
    if (sender == receiver && signalIndex == memberIndex)
        return false;

    ConnectionPtr c = std::make_shared<CConnection>(CConnection{sender, signalIndex, receiver, memberIndex, true});
    std::lock_guard<std::mutex> lock(registryMutex());
    sender->d->outgoing.push_back(c);
    receiver->d->incoming.push_back(c);
    return true;
}

bool CObject::disconnect(CObject *sender, const zt_char *signal, CObject *receiver, const zt_char *member)
{
    if (!sender)
        return false;
    zt_int32 signalIndex = -1;
    if (signal) {
        signalIndex = resolveMember(sender->getMetaObject(), signal, false);
        if (signalIndex < 0)
            return false;
    }
    zt_int32 memberIndex = -1;
    if (member) {
        if (!receiver)
            return false;
        memberIndex = resolveMember(receiver->getMetaObject(), member, true);
        if (memberIndex < 0)
            return false;
    }
    std::lock_guard<std::mutex> lock(registryMutex());
    std::vector<ConnectionPtr> matching;
    for (const ConnectionPtr &c : sender->d->outgoing)
        if ((!signal || c->signalIndex == signalIndex) && (!receiver || c->receiver == receiver) &&
            (!member || c->memberIndex == memberIndex))
            matching.push_back(c);
    for (const ConnectionPtr &c : matching)
        CObjectPrivate::remove(c);
    return !matching.empty();
}

void CMetaClass::activate(CObject *sender, const CMetaClass *m, zt_int32 localSignalIndex, void **argv)
{
    if (!sender || !m || deliveryDepth >= deliveryDepthLimit)
        return;
    DepthGuard guard;
    const zt_int32 signalIndex = m->methodOffset() + localSignalIndex;
    std::vector<ConnectionPtr> targets;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        for (const ConnectionPtr &c : sender->d->outgoing)
            if (c->signalIndex == signalIndex)
                targets.push_back(c);
    }
    // The snapshot keeps each record alive; alive tells whether a channel
    // called earlier in this delivery removed it or destroyed its objects.
    // sender is not touched again: a channel may have destroyed it.
    for (const ConnectionPtr &c : targets) {
        CObject *receiver = NULL;
        zt_int32 memberIndex = -1;
        {
            std::lock_guard<std::mutex> lock(registryMutex());
            if (!c->alive)
                continue;
            receiver = c->receiver;
            memberIndex = c->memberIndex;
        }
        receiver->callTransmit(memberIndex, argv, CMetaClass::InvokeMetaMethod);
    }
}

bool CObject::setProperty(const zt_char *name, const CZTVariant &value)
{
    const CMetaClass *meta = getMetaObject();
    const zt_int32 index = meta->indexOfProperty(name);
    CMetaProperty prop;
    if (index < 0 || !meta->propertyAt(index, &prop))
        return false;
    if (CPropertyAccessors::canWrite(prop.owner, prop.localIndex) == CPropertyAccessors::No)
        return false;

    const zt_int32 type = CZTVariant::metaTypeForName(prop.type);
    if (type < 0) {
        // A type the variant does not know can only take a pointer, and
        // only when it is a pointer type itself.
        bool isPointer = false;
        void *pointer = value.toPointer(&isPointer);
        if (!isPointer || !endsWithStar(prop.type))
            return false;
        void *pp[] = {&pointer};
        callTransmit(index, pp, CMetaClass::WriteProperty);
        return true;
    }
    CZTVariantStorage storage(type);
    if (!storage.data() || !value.convertTo(type, storage.data()))
        return false;
    void *pp[] = {storage.data()};
    callTransmit(index, pp, CMetaClass::WriteProperty);
    return true;
}

CZTVariant CObject::property(const zt_char *name) const
{
    const CMetaClass *meta = getMetaObject();
    const zt_int32 index = meta->indexOfProperty(name);
    CMetaProperty prop;
    if (index < 0 || !meta->propertyAt(index, &prop))
        return CZTVariant();
    if (CPropertyAccessors::canRead(prop.owner, prop.localIndex) == CPropertyAccessors::No)
        return CZTVariant();

    CObject *self = const_cast<CObject *>(this);
    const zt_int32 type = CZTVariant::metaTypeForName(prop.type);
    if (type < 0) {
        if (!endsWithStar(prop.type))
            return CZTVariant();
        void *pointer = NULL;
        void *pp[] = {&pointer};
        self->callTransmit(index, pp, CMetaClass::ReadProperty);
        return CZTVariant(pointer);
    }
    CZTVariantStorage storage(type);
    if (!storage.data())
        return CZTVariant();
    void *pp[] = {storage.data()};
    self->callTransmit(index, pp, CMetaClass::ReadProperty);
    return CZTVariant::fromStorage(type, storage.data());
}

ZT_END_NAMESPACE
