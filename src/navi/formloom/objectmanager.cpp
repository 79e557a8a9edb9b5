#include "src/navi/formloom/objectmanager.h"

#include "platform/basalt/classfactory.h"
#include "platform/basalt/contract.h"
#include "platform/basalt/object.h"

#include <climits>

ZT_BEGIN_NAMESPACE

namespace {

bool isEmptyText(const zt_char *text)
{
    return text == NULL || text[0] == '\0';
}

} // namespace

CObjectManager::CObjectManager() : m_lastIndex(-1)
{
    for (zt_int32 i = 0; i < SlotCount; ++i) {
        m_slots[i] = NULL;
        m_made[i] = false;
    }
}

CObjectManager::~CObjectManager()
{
    releaseAll();
}

CObject *CObjectManager::createObject(const CMultiByteString &name, const CMultiByteString &className)
{
    ZT_ASSERT(!name.isEmpty(), "object id cannot be empty!");
    ZT_ASSERT(!className.isEmpty(), "object class id cannot be empty!");
    if (name.isEmpty() || className.isEmpty())
        return NULL;
    CObject *object = CClassFactory::createClassObject(className.getString());
    ZT_ASSERT(object != NULL,
              "object create from CClassFactory failed, please register its class in CClassFactory!");
    if (object == NULL)
        return NULL;
    const auto inserted = m_byName.insert(std::make_pair(name, object));
    if (!inserted.second) {
        CClassFactory::releaseClassObject(&object, "CObject");
        return inserted.first->second;
    }
    return object;
}

void CObjectManager::registerObject(const CMultiByteString &name, CObject *object)
{
    ZT_ASSERT(!name.isEmpty(), "object id cannot be empty!");
    ZT_ASSERT(object != NULL, "object entity cannot be NULL!");
    if (name.isEmpty() || object == NULL)
        return;
    const bool inserted = m_byName.insert(std::make_pair(name, object)).second;
    ZT_ASSERT(inserted, "object's id may be repeat!");
    (void)inserted;
}

CObject *CObjectManager::findObject(const CMultiByteString &name) const
{
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? NULL : found->second;
}

CObject *CObjectManager::createObjectAt(const zt_char *idText, const zt_char *className)
{
    ZT_ASSERT(!isEmptyText(idText), "object id cannot be empty!");
    ZT_ASSERT(!isEmptyText(className), "object class id cannot be empty!");
    if (isEmptyText(idText) || isEmptyText(className))
        return NULL;
    const zt_int32 id = readId(idText);
    if (id < 0 || id >= SlotCount)
        return NULL;
    if (id <= m_lastIndex)
        return m_slots[id];
    CObject *object = CClassFactory::createClassObject(className);
    ZT_ASSERT(object != NULL,
              "object create from CClassFactory failed, please register its class in CClassFactory!");
    if (object == NULL)
        return NULL;
    m_slots[id] = object;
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
    ++m_lastIndex;
    m_slots[m_lastIndex] = object;
}

void CObjectManager::releaseAll()
{
    for (auto &entry : m_byName)
        CClassFactory::releaseClassObject(&entry.second, "CObject");
    m_byName.clear();
    // Otherwise every object of a compact description would outlive the loader.
    for (zt_int32 i = 0; i < SlotCount; ++i) {
        if (m_made[i]) {
            CClassFactory::releaseClassObject(&m_slots[i], "CObject");
            m_slots[i] = NULL;
            m_made[i] = false;
        }
    }
}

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
        if (value <= INT_MAX)
            value = value * 10 + (*p - '0');
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<zt_int32>(value);
}

ZT_END_NAMESPACE
