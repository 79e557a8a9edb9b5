#ifndef FORMLOOM_OBJECTMANAGER_H
#define FORMLOOM_OBJECTMANAGER_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"

#include <map>

ZT_BEGIN_NAMESPACE

class CObject;

// The loader's registry of objects: one table by name (the XML reader, the
// facade, registerEntity) and one by id 0 to 999 (the compact reader,
// registerEntityEx). The tables are not linked. Objects in the name table
// are released through the class factory when the manager goes, and so
// are those that createObjectAt made; objects handed in with appendObject
// stay the caller's. Not locked.
class CObjectManager
{
public:
    enum { SlotCount = 1000 };

    CObjectManager();
    virtual ~CObjectManager();
    CObjectManager(const CObjectManager &) = delete;
    CObjectManager &operator=(const CObjectManager &) = delete;

    // The object registered under name, created through the class factory
    // when the name is new; NULL for an empty name or class name, or when
    // the factory makes nothing.
    CObject *createObject(const CMultiByteString &name, const CMultiByteString &className);
    // Registers an object made elsewhere; an empty name, a NULL object or
    // a name already taken stores nothing.
    void registerObject(const CMultiByteString &name, CObject *object);
    CObject *findObject(const CMultiByteString &name) const;

    // The object under the id read from idText (as atoi reads it), created
    // only when the id rises above every id stored so far; an id at or
    // below that only looks up. NULL for empty texts, ids outside 0..999
    // or when the factory makes nothing.
    CObject *createObjectAt(const zt_char *idText, const zt_char *className);
    CObject *findObjectAt(const zt_char *idText) const;
    // The object under id; NULL for an id outside 0..999 or above the
    // highest stored.
    CObject *objectAt(zt_int32 id) const;
    // Stores an object made elsewhere under the next id. An empty name, a
    // NULL object, or a table whose last id is taken stores nothing: the
    // object stays the caller's.
    void appendObject(const CMultiByteString &name, CObject *object);

    // Releases every object of the name table through the class factory,
    // in name order, and empties the table; then the objects createObjectAt
    // made, by id, whose slots become empty.
    void releaseAll();

    // Highest id stored so far, -1 before the first.
    zt_int32 lastIndex() const { return m_lastIndex; }

    // The id text as the C library's atoi reads it (leading blanks, a sign,
    // digits up to the first other character; 0 without digits), except
    // that a value beyond the 32-bit range saturates instead of overflowing.
    static zt_int32 readId(const zt_char *idText);

private:
    std::map<CMultiByteString, CObject *> m_byName;
    zt_int32 m_lastIndex;
    CObject *m_slots[SlotCount];
    // Which slots hold an object createObjectAt made (and so releases).
    bool m_made[SlotCount];
};

ZT_END_NAMESPACE

#endif
