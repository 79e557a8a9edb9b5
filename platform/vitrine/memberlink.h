#ifndef VITRINE_MEMBERLINK_H
#define VITRINE_MEMBERLINK_H

#include "platform/basalt/global.h"
#include "platform/basalt/object.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

ZT_BEGIN_NAMESPACE

// How a container hears about one of the objects put into it: a signal of
// the member (a click, a toggle, a drag) and the member's destruction reach
// the container's callbacks through ordinary connections, without the
// container needing a channel per member. Vitrine's own; not exported.
//
// A link is owned by its container. The container calls detach() before
// it goes, so no callback reaches a container being destroyed.
class CMemberLink : public CObject
{
    ZT_OBJECT

public:
    typedef std::function<void(CObject *member)> Callback;
    typedef std::function<void(CObject *member, int dx, int dy)> MoveCallback;

    // onDestroyed runs once, while the member is being destroyed: it may
    // compare the pointer but not use it.
    CMemberLink(CObject *member, const Callback &onDestroyed);
    virtual ~CMemberLink();

    // Connects signal of the member ("0clicked()") to onFire; false when
    // the member has no such signal.
    bool onSignal(const zt_char *signal, const Callback &onFire);
    // The same for a signal sending two ints ("0dragged(int,int)").
    bool onMoveSignal(const zt_char *signal, const MoveCallback &onMove);

    // NULL once the member was destroyed or the link detached.
    CObject *member() const { return m_member; }
    // Cuts every connection from the member and drops the callbacks.
    void detach();

public channels:
    void fire();
    void fireMove(int dx, int dy);
    void memberDestroyed();

private:
    CObject *m_member;
    Callback m_onDestroyed;
    Callback m_onFire;
    MoveCallback m_onMove;
};

// The links a container owns. Links whose member went away are dropped
// when a link is added, never from inside their own callbacks, and only
// once the list has doubled since they were last dropped: adding n links
// costs O(n) however many members go meanwhile.
class CMemberLinks
{
public:
    CMemberLinks() {}
    CMemberLinks(const CMemberLinks &) = delete;
    CMemberLinks &operator=(const CMemberLinks &) = delete;

    // A new link to member, kept until detachAll() or the container goes.
    CMemberLink *add(CObject *member, const CMemberLink::Callback &onDestroyed);
    // Detaches every link: the container calls it before it goes.
    void detachAll();

private:
    void dropDeadLinks();

    std::vector<std::unique_ptr<CMemberLink>> m_links;
    std::size_t m_keptAtLastDrop = 0;
};

ZT_END_NAMESPACE

#endif
