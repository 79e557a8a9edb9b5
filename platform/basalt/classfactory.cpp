#include "platform/basalt/classfactory.h"

#include "platform/basalt/spinlock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

ZT_BEGIN_NAMESPACE

namespace {

// Every object handed out and not yet released, with who made it: open
// addressing over the object's address, so that making and releasing an
// object allocates nothing once the table has grown to the objects alive.
class MadeObjects
{
public:
    void insert(CObject *object, IClassObjectProducer *producer)
    {
        if (2 * (m_count + 1) > m_slots.size())
            grow();
        Slot &slot = m_slots[find(object)];
        if (slot.object == NULL)
            ++m_count;
        slot.object = object;
        slot.producer = producer;
    }

    // The producer that made object, forgotten; NULL when there is none.
    IClassObjectProducer *take(CObject *object)
    {
        if (m_slots.empty())
            return NULL;
        std::size_t at = find(object);
        if (m_slots[at].object == NULL)
            return NULL;
        IClassObjectProducer *producer = m_slots[at].producer;
        // Backward shift: later entries of the run move up, so that no
        // probe meets a hole before its entry.
        const std::size_t mask = m_slots.size() - 1;
        std::size_t next = (at + 1) & mask;
        while (m_slots[next].object != NULL) {
            const std::size_t home = homeOf(m_slots[next].object);
            // The entry may fill the hole when its home is not within
            // (at, next].
            if (((next - home) & mask) >= ((next - at) & mask)) {
                m_slots[at] = m_slots[next];
                at = next;
            }
            next = (next + 1) & mask;
        }
        m_slots[at] = Slot();
        --m_count;
        return producer;
    }

private:
    struct Slot
    {
        CObject *object = NULL;
        IClassObjectProducer *producer = NULL;
    };

    std::size_t homeOf(const CObject *object) const
    {
        const std::uint64_t address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
        return static_cast<std::size_t>((address >> 4) * 0x9E3779B97F4A7C15ull >> 20) & (m_slots.size() - 1);
    }

    // The slot that holds object, or the empty one where it would go.
    std::size_t find(const CObject *object) const
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t at = homeOf(object);
        while (m_slots[at].object != NULL && m_slots[at].object != object)
            at = (at + 1) & mask;
        return at;
    }

    void grow()
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.resize(old.empty() ? 64 : 2 * old.size());
        for (const Slot &slot : old)
            if (slot.object != NULL)
                m_slots[find(slot.object)] = slot;
    }

    std::vector<Slot> m_slots; // a power of two, at most half full
    std::size_t m_count = 0;
};

// Two locks, each held for one lookup: threads making objects meet only
// while they note them.
struct Registry
{
    CSpinLock producersLock;
    std::map<std::string, IClassObjectProducer *, std::less<>> producers;
    CSpinLock madeLock;
    MadeObjects made;
};

// Never destroyed: producers register from static initialisers of other
// libraries and objects may be released from static destructors, in any
// order relative to this file's own.
Registry &registry()
{
    static Registry *instance = new Registry;
    return *instance;
}

} // namespace

CObject *CClassFactory::createClassObject(const zt_char *className)
{
    if (className == NULL)
        return NULL;
    Registry &r = registry();
    IClassObjectProducer *producer = NULL;
    {
        std::lock_guard<CSpinLock> guard(r.producersLock);
        std::map<std::string, IClassObjectProducer *, std::less<>>::const_iterator found =
            r.producers.find(std::string_view(className));
        if (found == r.producers.end())
            return NULL;
        producer = found->second;
    }
    // Unlocked: a constructor may itself ask the factory for objects.
    CObject *object = producer->create();
    if (object != NULL) {
        std::lock_guard<CSpinLock> guard(r.madeLock);
        r.made.insert(object, producer);
    }
    return object;
}

bool CClassFactory::releaseClassObject(CObject **object, const zt_char *className)
{
    (void)className;  // the producer is known from the object itself
    if (object == NULL || *object == NULL)
        return false;
    Registry &r = registry();
    IClassObjectProducer *producer = NULL;
    {
        std::lock_guard<CSpinLock> guard(r.madeLock);
        producer = r.made.take(*object);
    }
    if (producer == NULL)
        return false;
    // Unlocked: a destructor may release further objects.
    producer->release(object);
    *object = NULL;
    return true;
}

bool CClassFactory::registerClassProducer(IClassObjectProducer *producer)
{
    if (producer == NULL)
        return false;
    CMultiByteString name;
    producer->getClassName(name);
    if (name.isEmpty())
        return false;
    Registry &r = registry();
    std::lock_guard<CSpinLock> guard(r.producersLock);
    return r.producers.insert(std::make_pair(std::string(name.getString()), producer)).second;
}

bool CClassFactory::unregisterClassProducer(IClassObjectProducer *producer)
{
    if (producer == NULL)
        return false;
    Registry &r = registry();
    std::lock_guard<CSpinLock> guard(r.producersLock);
    for (std::map<std::string, IClassObjectProducer *, std::less<>>::iterator it = r.producers.begin();
         it != r.producers.end(); ++it) {
        if (it->second == producer) {
            r.producers.erase(it);
            return true;
        }
    }
    return false;
}

ZT_END_NAMESPACE
