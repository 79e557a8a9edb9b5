#include "platform/basalt/classfactory.h"

#include "platform/basalt/spinlock.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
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

// FNV-1a over the bytes of a name, and its length, in one pass.
std::uint32_t hashName(const zt_char *name, std::size_t *length)
{
    std::uint32_t hash = 2166136261u;
    std::size_t n = 0;
    for (; name[n] != '\0'; ++n)
        hash = (hash ^ static_cast<unsigned char>(name[n])) * 16777619u;
    *length = n;
    return hash;
}

// The producers by the hash of their names, open addressing over the
// map's own keys: made again whenever the map changes (rarely), so that
// making an object compares one name instead of a path through the map.
class ProducerIndex
{
public:
    void rebuild(const std::map<std::string, IClassObjectProducer *, std::less<>> &producers)
    {
        std::size_t size = 16;
        while (size < 2 * producers.size())
            size *= 2;
        m_slots.assign(size, Slot());
        for (const auto &entry : producers) {
            Slot slot;
            slot.name = entry.first.c_str();
            slot.hash = hashName(slot.name, &slot.length);
            slot.producer = entry.second;
            std::size_t at = slot.hash & (size - 1);
            while (m_slots[at].name != NULL)
                at = (at + 1) & (size - 1);
            m_slots[at] = slot;
        }
    }

    IClassObjectProducer *find(const zt_char *className) const
    {
        if (m_slots.empty())
            return NULL;
        std::size_t length = 0;
        const std::uint32_t hash = hashName(className, &length);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask; m_slots[at].name != NULL; at = (at + 1) & mask) {
            const Slot &slot = m_slots[at];
            if (slot.hash == hash && slot.length == length && std::memcmp(slot.name, className, length) == 0)
                return slot.producer;
        }
        return NULL;
    }

private:
    struct Slot {
        const zt_char *name = NULL; // the map's key
        std::size_t length = 0;
        std::uint32_t hash = 0;
        IClassObjectProducer *producer = NULL;
    };
    std::vector<Slot> m_slots; // a power of two, at most half full
};

// Two locks, each held for one lookup: threads making objects meet only
// while they note them.
struct Registry
{
    CSpinLock producersLock;
    std::map<std::string, IClassObjectProducer *, std::less<>> producers;
    ProducerIndex producerIndex; // of producers, under the same lock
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
        producer = r.producerIndex.find(className);
        if (producer == NULL)
            return NULL;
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
    if (!r.producers.insert(std::make_pair(std::string(name.getString()), producer)).second)
        return false;
    r.producerIndex.rebuild(r.producers);
    return true;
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
            r.producerIndex.rebuild(r.producers);
            return true;
        }
    }
    return false;
}

std::vector<std::string> CClassFactory::registeredClassNames()
{
    Registry &r = registry();
    std::vector<std::string> names;
    std::lock_guard<CSpinLock> guard(r.producersLock);
    names.reserve(r.producers.size());
    for (const auto &entry : r.producers)
        names.push_back(entry.first);
    return names;
}

ZT_END_NAMESPACE
