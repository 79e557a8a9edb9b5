/*
 * Relays a member's signals to callbacks stored in a CMemberLink and keeps a container's links in
 * CMemberLinks. The connections end at the link's own channels, which pass the member pointer on
 * to the callback. Both detach() and the member's destruction clear the pointer and the callbacks,
 * which marks the link as dead, and add() sweeps out dead links from time to time.
 */
#include "platform/vitrine/memberlink.h"

#include "platform/basalt/workcount.h"

#include <algorithm>

ZT_BEGIN_NAMESPACE

CMemberLink::CMemberLink(CObject *member, const Callback &onDestroyed) : m_member(member), m_onDestroyed(onDestroyed)
{
    if (m_member != NULL)
        CObject::connect(m_member, "0destroyed(CObject*)", this, "1memberDestroyed()");
}

CMemberLink::~CMemberLink()
{
    detach();
}

bool CMemberLink::onSignal(const zt_char *signal, const Callback &onFire)
{
    // Connects before storing, so a failed call leaves the former callback in place. A link holds
    // a single m_onFire: a second successful call also replaces the callback for signals connected
    // earlier.
    if (m_member == NULL || !CObject::connect(m_member, signal, this, "1fire()"))
        return false;
    m_onFire = onFire;
    return true;
}

bool CMemberLink::onMoveSignal(const zt_char *signal, const MoveCallback &onMove)
{
    if (m_member == NULL || !CObject::connect(m_member, signal, this, "1fireMove(int,int)"))
        return false;
    m_onMove = onMove;
    return true;
}

void CMemberLink::detach()
{
    // After a first detach() or the member's destruction, m_member is NULL and nothing is
    // disconnected.
    if (m_member != NULL)
        CObject::disconnect(m_member, NULL, this, NULL);
    m_member = NULL;
    m_onDestroyed = Callback();
    m_onFire = Callback();
    m_onMove = MoveCallback();
}

void CMemberLink::fire()
{
    // Copies: a callback may end up destroying this link.
    const Callback onFire = m_onFire;
    if (m_member != NULL && onFire)
        onFire(m_member);
}

void CMemberLink::fireMove(int dx, int dy)
{
    // Copied for the same reason as in fire().
    const MoveCallback onMove = m_onMove;
    if (m_member != NULL && onMove)
        onMove(m_member, dx, dy);
}

void CMemberLink::memberDestroyed()
{
    // Both are saved in locals because the fields are cleared before the call, and the callback
    // may destroy this link.
    CObject *gone = m_member;
    const Callback onDestroyed = m_onDestroyed;
    // The member's own destructor removes its connections; nothing of it
    // is touched from here on.
    m_member = NULL;
    m_onDestroyed = Callback();
    m_onFire = Callback();
    m_onMove = MoveCallback();
    if (gone != NULL && onDestroyed)
        onDestroyed(gone);
}

CMemberLink *CMemberLinks::add(CObject *member, const CMemberLink::Callback &onDestroyed)
{
    dropDeadLinks();
    m_links.push_back(std::unique_ptr<CMemberLink>(new CMemberLink(member, onDestroyed)));
    // The pointer stays good when the vector grows, since only the unique_ptr moves.
    return m_links.back().get();
}

void CMemberLinks::detachAll()
{
    for (auto &link : m_links)
        link->detach();
}

void CMemberLinks::dropDeadLinks()
{
    // A floor, so that a small container never drops on every add.
    const std::size_t floor = 16;
    // The first pass comes at 16 links; after one that kept 20, the next waits for 56.
    if (m_links.size() < 2 * m_keptAtLastDrop + floor)
        return;
    zt_countWork(ZT_WORK_CONTAINER_STEPS, m_links.size());
    m_links.erase(std::remove_if(m_links.begin(), m_links.end(),
                                 [](const std::unique_ptr<CMemberLink> &l) { return l->member() == NULL; }),
                  m_links.end());
    m_keptAtLastDrop = m_links.size();
}

ZT_END_NAMESPACE
