#ifndef FORMLOOM_TYPENAMEMEMO_H
#define FORMLOOM_TYPENAMEMEMO_H

#include "platform/basalt/global.h"

#include <cstddef>

ZT_BEGIN_NAMESPACE

// The type ids of the value type names one reader has met in one file: a
// form file names a handful of types thousands of times, and both lookups
// behind a name (the variant's, then the resource manager's) give the same
// answer for the same name every time. One reader's own, on its thread.
class CTypeNameMemo
{
public:
    CTypeNameMemo() : m_count(0) {}

    // CZTVariant::metaTypeForName of typeName into plain and, when that is
    // -1, CResManage::metaTypeForName into resource (else -1).
    void idsOf(const zt_char *typeName, zt_int32 &plain, zt_int32 &resource);

    // Both lookups, as they stand.
    static void lookUp(const zt_char *typeName, zt_int32 &plain, zt_int32 &resource);

private:
    enum { kEntries = 8, kLongestName = 23 };
    struct Entry {
        zt_char name[kLongestName + 1];
        std::size_t length;
        zt_int32 plain;
        zt_int32 resource;
    };
    Entry m_entries[kEntries];
    std::size_t m_count;
};

// Lends a reader's memo to the loader for the reading of one file.
class CReaderTypes
{
public:
    CReaderTypes(CTypeNameMemo *&slot, CTypeNameMemo &memo) : m_slot(slot), m_previous(slot) { slot = &memo; }
    ~CReaderTypes() { m_slot = m_previous; }
    CReaderTypes(const CReaderTypes &) = delete;
    CReaderTypes &operator=(const CReaderTypes &) = delete;

private:
    CTypeNameMemo *&m_slot;
    CTypeNameMemo *m_previous;
};

ZT_END_NAMESPACE

#endif
