/*
 * Keeps two tables of CObjects, one searched by name through a hash index and one addressed by a
 * small integer id. Named objects sit in m_entries in the order they were added, and m_index holds
 * their positions, so the two have to change together. Numbered objects fill m_slots upwards, with
 * m_lastIndex as the highest id reached. The destructor runs releaseAll, which hands the named
 * entries back to CClassFactory first and then the slots flagged in m_made.
 */
#include "src/navi/formloom/objectmanager.h"

#include "platform/basalt/classfactory.h"
#include "platform/basalt/contract.h"
#include "platform/basalt/object.h"

#include <algorithm>
#include <climits>
#include <cstring>

ZT_BEGIN_NAMESPACE

namespace {

bool isEmptyText(const zt_char *text)
{
    return text == NULL || text[0] == '\0';
}

// FNV-1a over the name's bytes.
std::uint32_t hashOf(const zt_char *text, std::size_t length)
{
    // The cast to unsigned char below keeps bytes above 127 from being sign-extended, which would
    // disturb the upper bits of the hash.
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < length; ++i)
        hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
    return hash;
}

// The order of CMultiByteString's "<": bytes as unsigned, a prefix first.
bool comesBefore(const CMultiByteString &a, const CMultiByteString &b)
{
    return a < b;
}

// A power of two, and growth doubles it, so that size - 1 works as a bit mask when probing.
const std::size_t kFirstIndexSize = 64;

} // namespace

CObjectManager::CObjectManager() : m_inNameOrder(true), m_lastIndex(-1)
{
    // Ids may be skipped and objectAt() returns a skipped slot as it stands, so the slots have to
    // start as NULL.
    for (zt_int32 i = 0; i < SlotCount; ++i) {
        m_slots[i] = NULL;
        m_made[i] = false;
    }
}

CObjectManager::~CObjectManager()
{
    releaseAll();
}

// Gives the position in m_entries, or -1. The probe is linear and wraps round: with 64 slots, hash
// 130 starts at 130 & 63 = 2. An empty slot proves the name absent, because entries are never
// removed singly.
std::ptrdiff_t CObjectManager::findEntry(const zt_char *name, std::size_t length, std::uint32_t hash) const
{
    if (m_index.empty())
        return -1;
    const std::size_t mask = m_index.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        // Slots store the position plus one, which leaves 0 free to mean empty.
        const std::uint32_t slot = m_index[i];
        if (slot == 0)
            return -1;
        const NameEntry &entry = m_entries[slot - 1];
        if (entry.hash == hash && static_cast<std::size_t>(entry.name.getLength()) == length &&
            std::memcmp(entry.name.getString(), name, length) == 0)
            return static_cast<std::ptrdiff_t>(slot - 1);
    }
}

// The caller has already found the name absent; a duplicate would be stored unnoticed here.
void CObjectManager::addEntry(const zt_char *name, std::size_t length, std::uint32_t hash, CObject *object)
{
    // At most half full, so that a probe always meets an empty slot.
    if (2 * (m_entries.size() + 1) > m_index.size()) {
        // The first entry makes 64 slots; the 33rd needs 2 * 33 = 66 and doubles them to 128.
        // Positions depend on the mask, so the old entries are placed again from their stored
        // hashes.
        std::vector<std::uint32_t> index(std::max(kFirstIndexSize, 2 * m_index.size()), 0);
        const std::size_t mask = index.size() - 1;
        for (std::size_t e = 0; e < m_entries.size(); ++e) {
            std::size_t i = m_entries[e].hash & mask;
            while (index[i] != 0)
                i = (i + 1) & mask;
            index[i] = static_cast<std::uint32_t>(e + 1);
        }
        m_index.swap(index);
    }
    const CMultiByteString key(name, static_cast<zt_int32>(length));
    // One name out of order clears the flag until the table is emptied; while it holds,
    // releaseNamed() can skip its first sort.
    if (m_inNameOrder && !m_entries.empty() && !comesBefore(m_entries.back().name, key))
        m_inNameOrder = false;
    m_entries.push_back(NameEntry{key, object, hash});
    const std::size_t mask = m_index.size() - 1;
    std::size_t i = hash & mask;
    while (m_index[i] != 0)
        i = (i + 1) & mask;
    m_index[i] = static_cast<std::uint32_t>(m_entries.size());
}

CObject *CObjectManager::createObject(const CMultiByteString &name, const CMultiByteString &className)
{
    ZT_ASSERT(!name.isEmpty(), "object id cannot be empty!");
    ZT_ASSERT(!className.isEmpty(), "object class id cannot be empty!");
    if (name.isEmpty() || className.isEmpty())
        return NULL;
    return createNamed(name.getString(), static_cast<std::size_t>(name.getLength()), className.getString());
}

CObject *CObjectManager::createObject(const zt_char *name, const zt_char *className)
{
    ZT_ASSERT(!isEmptyText(name), "object id cannot be empty!");
    ZT_ASSERT(!isEmptyText(className), "object class id cannot be empty!");
    if (isEmptyText(name) || isEmptyText(className))
        return NULL;
    return createNamed(name, std::strlen(name), className);
}

// The object is made before the name is looked up, so a class the factory cannot make gives NULL
// even for a name already taken.
CObject *CObjectManager::createNamed(const zt_char *name, std::size_t length, const zt_char *className)
{
    CObject *object = CClassFactory::createClassObject(className);
    ZT_ASSERT(object != NULL,
              "object create from CClassFactory failed, please register its class in CClassFactory!");
    if (object == NULL)
        return NULL;
    const std::uint32_t hash = hashOf(name, length);
    const std::ptrdiff_t found = findEntry(name, length, hash);
    if (found >= 0) {
        // A taken name keeps its first object, whatever class was asked for now; the new one goes
        // straight back to the factory.
        CClassFactory::releaseClassObject(&object, "CObject");
        return m_entries[static_cast<std::size_t>(found)].object;
    }
    addEntry(name, length, hash, object);
    return object;
}

void CObjectManager::registerObject(const CMultiByteString &name, CObject *object)
{
    ZT_ASSERT(!name.isEmpty(), "object id cannot be empty!");
    ZT_ASSERT(object != NULL, "object entity cannot be NULL!");
    if (name.isEmpty() || object == NULL)
        return;
    const std::size_t length = static_cast<std::size_t>(name.getLength());
    const std::uint32_t hash = hashOf(name.getString(), length);
    // Looked up outside the assert, because the result also decides whether the object is stored.
    const bool inserted = findEntry(name.getString(), length, hash) < 0;
    ZT_ASSERT(inserted, "object's id may be repeat!");
    if (inserted)
        addEntry(name.getString(), length, hash, object);
}

CObject *CObjectManager::findObject(const CMultiByteString &name) const
{
    const std::size_t length = static_cast<std::size_t>(name.getLength());
    const std::ptrdiff_t found = findEntry(name.getString(), length, hashOf(name.getString(), length));
    return found < 0 ? NULL : m_entries[static_cast<std::size_t>(found)].object;
}

CObject *CObjectManager::findObject(const zt_char *name) const
{
    // Empty names are refused on entry to the table, so a NULL name finds nothing.
    if (name == NULL)
        name = "";
    const std::size_t length = std::strlen(name);
    const std::ptrdiff_t found = findEntry(name, length, hashOf(name, length));
    return found < 0 ? NULL : m_entries[static_cast<std::size_t>(found)].object;
}

// Ids are expected in rising order, and gaps are allowed.
CObject *CObjectManager::createObjectAt(const zt_char *idText, const zt_char *className)
{
    ZT_ASSERT(!isEmptyText(idText), "object id cannot be empty!");
    ZT_ASSERT(!isEmptyText(className), "object class id cannot be empty!");
    if (isEmptyText(idText) || isEmptyText(className))
        return NULL;
    const zt_int32 id = readId(idText);
    if (id < 0 || id >= SlotCount)
        return NULL;
    // Nothing is made at or below the highest id: after ids 0 and 5, asking for 5 returns its
    // object and asking for 3 returns NULL.
    if (id <= m_lastIndex)
        return m_slots[id];
    CObject *object = CClassFactory::createClassObject(className);
    ZT_ASSERT(object != NULL,
              "object create from CClassFactory failed, please register its class in CClassFactory!");
    if (object == NULL)
        return NULL;
    m_slots[id] = object;
    // Marks the slot as the manager's own to release.
    m_made[id] = true;
    m_lastIndex = id;
    return object;
}

CObject *CObjectManager::findObjectAt(const zt_char *idText) const
{
    return idText != NULL ? objectAt(readId(idText)) : NULL;
}

CObject *CObjectManager::objectAt(zt_int32 id) const
{
    if (id < 0 || id > m_lastIndex)
        return NULL;
    return m_slots[id];
}

void CObjectManager::appendObject(const CMultiByteString &name, CObject *object)
{
    ZT_ASSERT(!name.isEmpty(), "object id cannot be empty!");
    ZT_ASSERT(object != NULL, "object entity cannot be NULL!");
    if (name.isEmpty() || object == NULL)
        return;
    // A full table keeps its 1000 entries; the object stays the caller's.
    if (m_lastIndex + 1 >= SlotCount)
        return;
    // The object takes the next id whatever its name: after id 5 it gets 6. m_made stays false, so
    // releaseAll() leaves the object to the caller.
    ++m_lastIndex;
    m_slots[m_lastIndex] = object;
}

// An object's destructor may reach the manager (a destroyed() signal
// connected to application code): entries are read by position, never
// held across a release, and any registered meanwhile are released too.
void CObjectManager::releaseNamed()
{
    std::size_t released = 0;
    // Each round takes the entries added since the last: if releasing 5 objects registers a sixth,
    // the next round handles position 5 alone.
    while (released < m_entries.size()) {
        std::vector<std::size_t> order;
        for (std::size_t e = released; e < m_entries.size(); ++e)
            order.push_back(e);
        // The releases run in name order, not in the order of adding.
        if (!m_inNameOrder || released > 0)
            std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
                return comesBefore(m_entries[a].name, m_entries[b].name);
            });
        // Set before the releases, so that entries they add count for the next round.
        released = m_entries.size();
        for (std::size_t e : order) {
            // The factory gets the address of a local, since a registration during the release may
            // reallocate m_entries.
            CObject *object = m_entries[e].object;
            CClassFactory::releaseClassObject(&object, "CObject");
            m_entries[e].object = object;
        }
    }
    // Cleared only after the last round, so lookups made by destructors still have matching
    // tables.
    m_entries.clear();
    m_index.clear();
    m_inNameOrder = true;
}

void CObjectManager::releaseAll()
{
    releaseNamed();
    // Otherwise every object of a compact description would outlive the loader.
    for (zt_int32 i = 0; i < SlotCount; ++i) {
        if (m_made[i]) {
            // Clearing slot and flag afterwards keeps a second call, such as the destructor's,
            // from releasing the object twice.
            CClassFactory::releaseClassObject(&m_slots[i], "CObject");
            m_slots[i] = NULL;
            m_made[i] = false;
        }
    }
}

// Reads leading blanks, a sign and digits, stopping at the first other character: " -7x" gives -7,
// and text without digits gives 0.
zt_int32 CObjectManager::readId(const zt_char *idText)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(idText);
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Digits past the int range are skipped over, so value stays below about ten times INT_MAX
        // and cannot overflow long long.
        if (value <= INT_MAX)
            value = value * 10 + (*p - '0');
    }
    if (negative)
        value = -value;
    // Clamping keeps a huge number out of the table's range, where a plain narrowing could turn it
    // into a valid id.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<zt_int32>(value);
}

ZT_END_NAMESPACE
