#include "platform/basalt/object.h"

#include "platform/basalt/classlookup.h"
#include "platform/basalt/contract.h"
#include "platform/basalt/multibytestring.h"
#include "platform/basalt/spinlock.h"
#include "platform/basalt/workcount.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <typeinfo>

ZT_BEGIN_NAMESPACE

namespace {

// Shared by the sender's outgoing list, the receiver's incoming list and the snapshots of running
// deliveries. The object pointers are not owned and may be followed only while alive is true. Both
// indexes count through the whole class chain, not within one class.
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
CSpinLock &registryLock()
{
    static CSpinLock lock;
    return lock;
}

// A list that holds its first N entries in place and only more of them in
// an allocation: most objects send and receive a connection or two, which
// then cost nothing beyond the object itself.
template <typename T, std::size_t N>
class SmallList
{
public:
    SmallList() = default;
    SmallList(const SmallList &) = delete;
    SmallList &operator=(const SmallList &) = delete;

    std::size_t size() const { return m_spilled ? m_heap.size() : m_count; }
    bool empty() const { return size() == 0; }
    T *begin() { return m_spilled ? m_heap.data() : m_inline; }
    T *end() { return begin() + size(); }
    const T *begin() const { return m_spilled ? m_heap.data() : m_inline; }
    const T *end() const { return begin() + size(); }

    void push_back(const T &value)
    {
        if (m_spilled) {
            m_heap.push_back(value);
        } else if (m_count < N) {
            m_inline[m_count++] = value;
        } else {
            std::vector<T> heap;
            heap.reserve(2 * N);
            for (std::size_t i = 0; i < m_count; ++i) {
                heap.push_back(m_inline[i]);
                m_inline[i] = T();
            }
            heap.push_back(value);
            m_heap.swap(heap);
            m_count = 0;
            m_spilled = true;
        }
    }

    // Removes every entry for which pred holds, keeping the others' order.
    template <typename Pred>
    void removeIf(Pred pred)
    {
        if (m_spilled) {
            m_heap.erase(std::remove_if(m_heap.begin(), m_heap.end(), pred), m_heap.end());
            return;
        }
        T *const last = std::remove_if(m_inline, m_inline + m_count, pred);
        for (T *p = last; p != m_inline + m_count; ++p)
            *p = T();
        m_count = static_cast<std::size_t>(last - m_inline);
    }

    void clear()
    {
        removeIf([](const T &) { return true; });
    }

    void swap(SmallList &other)
    {
        for (std::size_t i = 0; i < N; ++i)
            std::swap(m_inline[i], other.m_inline[i]);
        m_heap.swap(other.m_heap);
        std::swap(m_count, other.m_count);
        std::swap(m_spilled, other.m_spilled);
    }

private:
    T m_inline[N] = {};
    std::size_t m_count = 0;
    bool m_spilled = false; // then every entry is in m_heap
    std::vector<T> m_heap;
};

typedef SmallList<ConnectionPtr, 2> ConnectionList;

void eraseConnection(ConnectionList &list, const CConnection *c)
{
    list.removeIf([c](const ConnectionPtr &p) { return p.get() == c; });
}

// The parent relation once more, as a link-cut tree (Sleator and Tarjan),
// so that setParent can refuse a cycle without walking every ancestor
// (which made a chain of n objects cost O(n^2) to build, under the
// lock): each object's node lies in a splay tree of one path of the
// object tree, ordered from the top down, and the root of each splay
// tree points up at the parent of its path's top. Linking, cutting and
// asking whether one object is an ancestor of another take O(log n)
// steps, amortised over all of them. Steps are counted as ancestor
// steps. Caller holds the registry lock.
struct CTreeNode {
    CTreeNode *up = NULL;    // splay parent; for a splay root, its path's parent
    CTreeNode *left = NULL;  // towards the top of the path
    CTreeNode *right = NULL; // towards the bottom
};

bool isSplayRoot(const CTreeNode *x)
{
    return x->up == NULL || (x->up->left != x && x->up->right != x);
}

void rotate(CTreeNode *x)
{
    CTreeNode *p = x->up;
    CTreeNode *g = p->up;
    const bool pWasRoot = isSplayRoot(p);
    if (p->left == x) {
        p->left = x->right;
        if (p->left != NULL)
            p->left->up = p;
        x->right = p;
    } else {
        p->right = x->left;
        if (p->right != NULL)
            p->right->up = p;
        x->left = p;
    }
    p->up = x;
    x->up = g;
    if (!pWasRoot) {
        if (g->left == p)
            g->left = x;
        else
            g->right = x;
    }
}

void splay(CTreeNode *x, zt_uint64 &steps)
{
    while (!isSplayRoot(x)) {
        CTreeNode *p = x->up;
        if (!isSplayRoot(p)) {
            CTreeNode *g = p->up;
            rotate((g->left == p) == (p->left == x) ? p : x);
            ++steps;
        }
        rotate(x);
        ++steps;
    }
}

// Makes the path from the top of x's tree down to x one splay tree, with
// x at its root and nothing below x in it.
void access(CTreeNode *x, zt_uint64 &steps)
{
    CTreeNode *below = NULL;
    for (CTreeNode *y = x; y != NULL; y = y->up) {
        splay(y, steps);
        y->right = below;
        below = y;
        ++steps;
    }
    splay(x, steps);
}

// Whether ancestor lies on the path from the top of the tree down to x.
bool isOnPathTo(CTreeNode *ancestor, CTreeNode *x, zt_uint64 &steps)
{
    access(x, steps);
    // In x's splay tree, ancestor's splay moves x off the root.
    splay(ancestor, steps);
    return ancestor == x || !isSplayRoot(x);
}

// Hangs top, which has no parent, below parent.
void linkBelow(CTreeNode *top, CTreeNode *parent, zt_uint64 &steps)
{
    access(top, steps);
    top->up = parent;
}

// Detaches x, which has a parent, with everything below it.
void cutAbove(CTreeNode *x, zt_uint64 &steps)
{
    access(x, steps);
    x->left->up = NULL;
    x->left = NULL;
}

// Every connection in the process, under the registry lock: the size of
// the delivery budget below.
std::size_t connectionCount = 0;

// What this thread is delivering: one entry per emission in progress,
// outermost first. A signal is not emitted again while an earlier
// emission of it is still being delivered on this thread, so a loop of
// connections (a's signal to b's channel, b's signal to a's channel) ends
// where it closes. Emissions one after another are all delivered.
//
// Cutting loops bounds the nesting, not the fan-out: every path through a
// dense web of connections would still be walked. So one emission from
// outside, with everything it leads to, makes at most a budget of
// deliveries, enough for each connection in the process many times over.
//
// A delivery nested deeper than the depth limit is dropped: a chain of
// that many distinct signals would otherwise run the stack out.
const int deliveryDepthLimit = 256;
const zt_uint64 budgetFloor = 65536;
const zt_uint64 budgetPerConnection = 64;

struct CEmission {
    const CObject *sender = NULL; // NULL once the sender was destroyed
    zt_int32 signalIndex = -1;
};

struct CDeliveryState {
    CEmission emissions[deliveryDepthLimit];
    int depth = 0;
    zt_uint64 budgetLeft = 0;
    // One report of each kind per emission from outside.
    bool loopReported = false;
    bool budgetReported = false;

    bool delivering(const CObject *sender, zt_int32 signalIndex) const
    {
        for (int i = 0; i < depth; ++i)
            if (emissions[i].sender == sender && emissions[i].signalIndex == signalIndex)
                return true;
        return false;
    }
    void forget(const CObject *sender)
    {
        for (int i = 0; i < depth; ++i)
            if (emissions[i].sender == sender)
                emissions[i].sender = NULL;
    }
    // False, reporting once, when the budget is spent.
    bool takeDelivery()
    {
        const bool spent = budgetLeft == 0;
        ZT_ASSERT(!spent || budgetReported, "one emission led to too many deliveries: the rest are dropped!");
        if (spent) {
            budgetReported = true;
            return false;
        }
        --budgetLeft;
        return true;
    }
};

thread_local CDeliveryState delivery;

// Notes an emission for as long as its delivery runs.
class CEmissionScope
{
public:
    CEmissionScope(const CObject *sender, zt_int32 signalIndex, std::size_t connections)
    {
        CDeliveryState &state = delivery;
        if (state.depth == 0) {
            state.budgetLeft = budgetFloor + budgetPerConnection * connections;
            state.loopReported = false;
            state.budgetReported = false;
        }
        state.emissions[state.depth].sender = sender;
        state.emissions[state.depth].signalIndex = signalIndex;
        ++state.depth;
    }
    ~CEmissionScope() { --delivery.depth; }
    CEmissionScope(const CEmissionScope &) = delete;
    CEmissionScope &operator=(const CEmissionScope &) = delete;
};

// The event as T, or NULL. Nearly every event is of exactly the class its
// type stands for: that is told from its type information at once, and
// only any other class (a subclass, or none) asks dynamic_cast.
template <typename T>
T *eventAs(CEvent *e)
{
    if (typeid(*e) == typeid(T))
        return static_cast<T *>(e);
    return dynamic_cast<T *>(e);
}

// Resolves a connection text: kind digit, then the signature.
const CMemberLookup *resolveMember(const CClassLookup *lookup, const zt_char *text, bool allowChannel)
{
    if (!text || !lookup)
        return NULL;
    if (text[0] == '0' + CMetaClass::signal)
        return lookup->member(CMetaClass::signal, text + 1);
    if (allowChannel && text[0] == '0' + CMetaClass::channel)
        return lookup->member(CMetaClass::channel, text + 1);
    return NULL;
}

// The property's value travels in an object of its type on the stack.
template <typename T>
bool writeAs(CObject *object, zt_int32 index, zt_int32 type, const CZTVariant &value)
{
    T storage{};
    if (!value.convertTo(type, &storage))
        return false;
    void *pp[] = {&storage};
    object->callTransmit(index, pp, CMetaClass::WriteProperty);
    return true;
}

bool writeProperty(CObject *object, zt_int32 index, zt_int32 type, const CZTVariant &value)
{
    switch (type) {
#define ZT_WRITE_CASE(id, T, ...) \
    case CZTVariant::id: return writeAs<T>(object, index, type, value);
        ZT_VARIANT_TYPES(ZT_WRITE_CASE)
#undef ZT_WRITE_CASE
    default: return false;
    }
}

template <typename T>
CZTVariant readAs(CObject *object, zt_int32 index, zt_int32 type)
{
    T storage{};
    void *pp[] = {&storage};
    object->callTransmit(index, pp, CMetaClass::ReadProperty);
    return CZTVariant::fromStorage(type, &storage);
}

CZTVariant readProperty(CObject *object, zt_int32 index, zt_int32 type)
{
    switch (type) {
#define ZT_READ_CASE(id, T, ...) \
    case CZTVariant::id: return readAs<T>(object, index, type);
        ZT_VARIANT_TYPES(ZT_READ_CASE)
#undef ZT_READ_CASE
    default: return CZTVariant();
    }
}

} // namespace

struct CObjectPrivate {
    CObject *parent = NULL;
    // The children in the order they got this parent, listed through the
    // children themselves: one joins or leaves in constant time, however
    // many siblings it has.
    CObject *firstChild = NULL;
    CObject *lastChild = NULL;
    CObject *previousSibling = NULL;
    CObject *nextSibling = NULL;
    CTreeNode tree;
    ConnectionList outgoing; // this object sends
    ConnectionList incoming; // this object receives

    // Caller holds the registry lock.
    static void remove(const ConnectionPtr &c)
    {
        c->alive = false;
        --connectionCount;
        eraseConnection(c->sender->d->outgoing, c.get());
        eraseConnection(c->receiver->d->incoming, c.get());
    }

    // Caller holds the registry lock.
    static void attach(CObject *object, CObject *parent, zt_uint64 &treeSteps)
    {
        CObjectPrivate *child = object->d;
        CObjectPrivate *p = parent->d;
        child->parent = parent;
        child->previousSibling = p->lastChild;
        child->nextSibling = NULL;
        if (p->lastChild != NULL)
            p->lastChild->d->nextSibling = object;
        else
            p->firstChild = object;
        p->lastChild = object;
        zt_countWork(ZT_WORK_CHILD_LIST_STEPS, 1);
        linkBelow(&child->tree, &p->tree, treeSteps);
    }

    // Caller holds the registry lock.
    static void detachFromParent(CObject *object, zt_uint64 &treeSteps)
    {
        CObjectPrivate *child = object->d;
        CObject *parent = child->parent;
        if (!parent)
            return;
        CObjectPrivate *p = parent->d;
        if (child->previousSibling != NULL)
            child->previousSibling->d->nextSibling = child->nextSibling;
        else
            p->firstChild = child->nextSibling;
        if (child->nextSibling != NULL)
            child->nextSibling->d->previousSibling = child->previousSibling;
        else
            p->lastChild = child->previousSibling;
        child->previousSibling = NULL;
        child->nextSibling = NULL;
        child->parent = NULL;
        zt_countWork(ZT_WORK_CHILD_LIST_STEPS, 1);
        cutAbove(&child->tree, treeSteps);
    }
};

CObject::CObject(CObject *parent) : d(new CObjectPrivate)
{
    // No other thread knows the new object yet: without a parent there is
    // nothing to lock for.
    if (parent)
        setParent(parent);
}

CObject::CObject(const CObject &other) : d(new CObjectPrivate)
{
    // parent() lets go of the lock before setParent takes it again. The new object joins the
    // parent's children and is announced like any other.
    setParent(other.parent());
}

CObject &CObject::operator=(const CObject &)
{
    return *this;
}

CObject::~CObject()
{
    destroyed(this);
    // A later object at this address is another sender.
    if (delivery.depth > 0)
        delivery.forget(this);

    zt_uint64 treeSteps = 0;
    {
        std::lock_guard<CSpinLock> lock(registryLock());
        // Taken out of the object: remove() edits the lists it walks.
        ConnectionList outgoing;
        ConnectionList incoming;
        outgoing.swap(d->outgoing);
        incoming.swap(d->incoming);
        for (const ConnectionPtr &c : outgoing)
            CObjectPrivate::remove(c);
        for (const ConnectionPtr &c : incoming)
            CObjectPrivate::remove(c);
        CObjectPrivate::detachFromParent(this, treeSteps);
        while (d->firstChild != NULL)
            CObjectPrivate::detachFromParent(d->firstChild, treeSteps);
    }
    zt_countWork(ZT_WORK_ANCESTOR_STEPS, treeSteps);
    delete d;
    d = NULL;
}

bool CObject::event(CEvent *e)
{
    if (!e)
        return false;
    switch (e->type()) {
    case CEvent::Timer:
        if (CTimerEvent *timer = eventAs<CTimerEvent>(e)) {
            timerEvent(timer);
            return true;
        }
        return false;
    case CEvent::ChildAdded:
    case CEvent::ChildRemoved:
        if (CChildEvent *child = eventAs<CChildEvent>(e)) {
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
        std::lock_guard<CSpinLock> lock(registryLock());
        if (parent == d->parent)
            return;
        // An object cannot become its own ancestor; only one with children
        // can be an ancestor at all.
        zt_uint64 treeSteps = 0;
        const bool cycle = parent == this ||
                           (parent != NULL && d->firstChild != NULL && isOnPathTo(&d->tree, &parent->d->tree, treeSteps));
        if (!cycle) {
            oldParent = d->parent;
            CObjectPrivate::detachFromParent(this, treeSteps);
            if (parent)
                CObjectPrivate::attach(this, parent, treeSteps);
        }
        zt_countWork(ZT_WORK_ANCESTOR_STEPS, treeSteps);
        if (cycle)
            return;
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
    std::lock_guard<CSpinLock> lock(registryLock());
    return d->parent;
}

std::vector<CObject *> CObject::children() const
{
    std::lock_guard<CSpinLock> lock(registryLock());
    std::vector<CObject *> list;
    for (CObject *child = d->firstChild; child != NULL; child = child->d->nextSibling)
        list.push_back(child);
    return list;
}

const zt_char *CObject::className() const
{
    return getMetaObject()->className();
}

bool CObject::inherits(const zt_char *name) const
{
    if (!name)
        return false;
    // Starts at the object's own class, so an object inherits its own class name. The comparison
    // is exact and case-sensitive.
    for (const CMetaClass *m = getMetaObject(); m; m = m->superClass())
        if (strcmp(m->className(), name) == 0)
            return true;
    return false;
}

bool CObject::connect(CObject *sender, const zt_char *signal, CObject *receiver, const zt_char *member)
{
    if (!sender || !receiver || !signal || !member)
        return false;
    const CMemberLookup *sent = resolveMember(CClassLookup::of(sender->getMetaObject()), signal, false);
    const CMemberLookup *taken = resolveMember(CClassLookup::of(receiver->getMetaObject()), member, true);
    if (!sent || !taken || !sent->placed || !taken->placed)
        return false;
    if (!CClassLookup::argumentsMatch(*sent, *taken))
        return false;
    // A signal forwarded to itself would re-emit forever.
    if (sender == receiver && sent->index == taken->index)
        return false;

    ConnectionPtr c = std::make_shared<CConnection>(CConnection{sender, sent->index, receiver, taken->index, true});
    std::lock_guard<CSpinLock> lock(registryLock());
    sender->d->outgoing.push_back(c);
    receiver->d->incoming.push_back(c);
    ++connectionCount;
    return true;
}

bool CObject::disconnect(CObject *sender, const zt_char *signal, CObject *receiver, const zt_char *member)
{
    if (!sender)
        return false;
    zt_int32 signalIndex = -1;
    if (signal) {
        const CMemberLookup *sent = resolveMember(CClassLookup::of(sender->getMetaObject()), signal, false);
        if (!sent)
            return false;
        signalIndex = sent->index;
    }
    zt_int32 memberIndex = -1;
    if (member) {
        if (!receiver)
            return false;
        const CMemberLookup *taken = resolveMember(CClassLookup::of(receiver->getMetaObject()), member, true);
        if (!taken)
            return false;
        memberIndex = taken->index;
    }
    std::lock_guard<CSpinLock> lock(registryLock());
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
    if (!sender || !m)
        return;
    const zt_int32 signalIndex = m->methodOffset() + localSignalIndex;
    std::vector<ConnectionPtr> targets;
    std::size_t connections = 0;
    {
        std::lock_guard<CSpinLock> lock(registryLock());
        for (const ConnectionPtr &c : sender->d->outgoing)
            if (c->signalIndex == signalIndex)
                targets.push_back(c);
        connections = connectionCount;
    }
    // Most signals (every object's destroyed()) reach nobody: the thread's
    // deliveries are looked at only for a signal that reaches someone.
    if (targets.empty())
        return;
    CDeliveryState &state = delivery;
    const bool again = state.delivering(sender, signalIndex);
    ZT_ASSERT(!again || state.loopReported, "a signal emitted again while it is being delivered is not delivered!");
    if (again) {
        state.loopReported = true;
        return;
    }
    if (state.depth >= deliveryDepthLimit)
        return;
    CEmissionScope scope(sender, signalIndex, connections);
    // The snapshot keeps each record alive; alive tells whether a channel
    // called earlier in this delivery removed it or destroyed its objects.
    // sender is not touched again: a channel may have destroyed it.
    for (const ConnectionPtr &c : targets) {
        CObject *receiver = NULL;
        zt_int32 memberIndex = -1;
        {
            std::lock_guard<CSpinLock> lock(registryLock());
            if (!c->alive)
                continue;
            receiver = c->receiver;
            memberIndex = c->memberIndex;
        }
        if (!state.takeDelivery())
            return;
        receiver->callTransmit(memberIndex, argv, CMetaClass::InvokeMetaMethod);
    }
}

bool CObject::setProperty(const zt_char *name, const CZTVariant &value)
{
    const CClassLookup *lookup = CClassLookup::of(getMetaObject());
    const CPropertyLookup *prop = lookup ? lookup->property(name) : NULL;
    if (!prop || !prop->placed)
        return false;
    if (lookup->canWrite(*prop) == CPropertyAccessors::No)
        return false;

    if (prop->type < 0) {
        // A type the variant does not know can only take a pointer, and
        // only when it is a pointer type itself.
        bool isPointer = false;
        void *pointer = value.toPointer(&isPointer);
        if (!isPointer || !prop->pointerType)
            return false;
        void *pp[] = {&pointer};
        callTransmit(prop->index, pp, CMetaClass::WriteProperty);
        return true;
    }
    return writeProperty(this, prop->index, prop->type, value);
}

CZTVariant CObject::property(const zt_char *name) const
{
    const CClassLookup *lookup = CClassLookup::of(getMetaObject());
    const CPropertyLookup *prop = lookup ? lookup->property(name) : NULL;
    if (!prop || !prop->placed)
        return CZTVariant();
    if (lookup->canRead(*prop) == CPropertyAccessors::No)
        return CZTVariant();

    CObject *self = const_cast<CObject *>(this);
    if (prop->type < 0) {
        if (!prop->pointerType)
            return CZTVariant();
        void *pointer = NULL;
        void *pp[] = {&pointer};
        self->callTransmit(prop->index, pp, CMetaClass::ReadProperty);
        return CZTVariant(pointer);
    }
    return readProperty(self, prop->index, prop->type);
}

ZT_END_NAMESPACE
