#ifndef FORMLOOM_OBJECTMANAGER_H
#define FORMLOOM_OBJECTMANAGER_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"

#include <cstddef>
#include <cstdint>
#include <vector>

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
    // The same from terminated texts (a NULL text is empty), as a reader
    // has them.
    CObject *createObject(const zt_char *name, const zt_char *className);
    // Registers an object made elsewhere; an empty name, a NULL object or
    // a name already taken stores nothing.
    void registerObject(const CMultiByteString &name, CObject *object);
    CObject *findObject(const CMultiByteString &name) const;
    CObject *findObject(const zt_char *name) const;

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
    // The name table: entries in the order they came, found through an
    // open-addressing index of their hashes; released in name order.
    struct NameEntry {
        CMultiByteString name;
        CObject *object;
        std::uint32_t hash;
    };
    CObject *createNamed(const zt_char *name, std::size_t length, const zt_char *className);
    // The entry of the name, or -1.
    std::ptrdiff_t findEntry(const zt_char *name, std::size_t length, std::uint32_t hash) const;
    // Adds an entry for a name not in the table.
    void addEntry(const zt_char *name, std::size_t length, std::uint32_t hash, CObject *object);
    void releaseNamed();

    std::vector<NameEntry> m_entries;
    std::vector<std::uint32_t> m_index; // entry + 1, 0 for an empty slot; a power of two long
    // Whether every name came after the one before it in name order: the
    // entries are then released as they stand, without sorting.
    bool m_inNameOrder;
    zt_int32 m_lastIndex;
    CObject *m_slots[SlotCount];
    // Which slots hold an object createObjectAt made (and so releases).
    bool m_made[SlotCount];
};

ZT_END_NAMESPACE

#endif
