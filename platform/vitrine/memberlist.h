#ifndef VITRINE_MEMBERLIST_H
#define VITRINE_MEMBERLIST_H

#include "platform/basalt/global.h"
#include "platform/basalt/workcount.h"

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

ZT_BEGIN_NAMESPACE

class CObject;

// The members of a container in the order they were added, each under the
// object it was handed over as (a member being destroyed is only compared
// by that pointer). Adding, finding and removing one takes constant time:
// a removed member leaves a hole, and the holes are closed in one pass
// once there are as many as members, so filling a container with n
// members and emptying it again, in any order, is O(n) work. Positions
// count members only; they are found at once while there are no holes.
// The work is counted as ZT_WORK_CONTAINER_STEPS. Vitrine's own; not
// exported.
template <typename Member>
class CMemberList
{
public:
    typedef const CObject *Key;

    std::size_t size() const { return m_slots.size() - m_holes; }
    bool empty() const { return size() == 0; }

    // NULL when key is no member.
    Member *find(Key key)
    {
        const std::size_t slot = slotOf(key);
        return slot == npos ? NULL : &m_slots[slot].member;
    }
    bool contains(Key key) const { return slotOf(key) != npos; }

    // Adds member at the end; false, adding nothing, for NULL or a key
    // that is a member already.
    bool append(Key key, Member member)
    {
        count(1);
        if (key == NULL || m_slotOf.count(key) != 0)
            return false;
        m_slotOf.emplace(key, m_slots.size());
        m_slots.push_back(Slot{key, std::move(member)});
        return true;
    }

    // False when key is no member.
    bool remove(Key key)
    {
        const std::size_t slot = slotOf(key);
        if (slot == npos)
            return false;
        m_slotOf.erase(key);
        m_slots[slot] = Slot{NULL, Member()};
        ++m_holes;
        if (2 * m_holes >= m_slots.size())
            closeHoles();
        return true;
    }

    // Position among the members; -1 for a key that is none.
    zt_int32 indexOf(Key key) const
    {
        const std::size_t slot = slotOf(key);
        if (slot == npos)
            return -1;
        if (m_holes == 0)
            return static_cast<zt_int32>(slot);
        count(slot);
        std::size_t index = 0;
        for (std::size_t i = 0; i < slot; ++i)
            if (m_slots[i].key != NULL)
                ++index;
        return static_cast<zt_int32>(index);
    }

    // The member at a position below size(), and its key.
    Member &at(std::size_t index) { return m_slots[slotAt(index)].member; }
    const Member &at(std::size_t index) const { return m_slots[slotAt(index)].member; }
    Key keyAt(std::size_t index) const { return m_slots[slotAt(index)].key; }

    // Whether a comes before b; both members.
    bool before(Key a, Key b) const { return slotOf(a) < slotOf(b); }
    // The member after key, or before it; NULL when there is none. key is
    // a member.
    Key next(Key key) const
    {
        for (std::size_t i = slotOf(key) + 1; i < m_slots.size(); ++i) {
            count(1);
            if (m_slots[i].key != NULL)
                return m_slots[i].key;
        }
        return NULL;
    }
    Key previous(Key key) const
    {
        for (std::size_t i = slotOf(key); i-- > 0;) {
            count(1);
            if (m_slots[i].key != NULL)
                return m_slots[i].key;
        }
        return NULL;
    }

    // Calls f(key, member) for every member, in order. f must not add or
    // remove members.
    template <typename F>
    void forEach(F f)
    {
        count(m_slots.size());
        for (Slot &slot : m_slots)
            if (slot.key != NULL)
                f(slot.key, slot.member);
    }
    template <typename F>
    void forEach(F f) const
    {
        count(m_slots.size());
        for (const Slot &slot : m_slots)
            if (slot.key != NULL)
                f(slot.key, slot.member);
    }

private:
    struct Slot {
        Key key; // NULL for a hole
        Member member;
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static void count(std::size_t steps) { zt_countWork(ZT_WORK_CONTAINER_STEPS, steps); }

    std::size_t slotOf(Key key) const
    {
        count(1);
        const auto at = m_slotOf.find(key);
        return at == m_slotOf.end() ? npos : at->second;
    }

    std::size_t slotAt(std::size_t index) const
    {
        if (m_holes == 0)
            return index;
        for (std::size_t i = 0;; ++i) {
            count(1);
            if (m_slots[i].key != NULL && index-- == 0)
                return i;
        }
    }

    void closeHoles()
    {
        count(m_slots.size());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i].key == NULL)
                continue;
            if (kept != i)
                m_slots[kept] = std::move(m_slots[i]);
            m_slotOf[m_slots[kept].key] = kept;
            ++kept;
        }
        m_slots.resize(kept);
        m_holes = 0;
    }

    std::vector<Slot> m_slots;
    std::unordered_map<Key, std::size_t> m_slotOf;
    std::size_t m_holes = 0;
};

ZT_END_NAMESPACE

#endif
