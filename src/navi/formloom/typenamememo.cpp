#include "src/navi/formloom/typenamememo.h"

#include "platform/basalt/ztvariant.h"
#include "platform/vitrine/resmanage.h"

#include <cstring>

ZT_BEGIN_NAMESPACE

void CTypeNameMemo::lookUp(const zt_char *typeName, zt_int32 &plain, zt_int32 &resource)
{
    plain = CZTVariant::metaTypeForName(typeName);
    // A type name the variant knows never reaches the resource manager.
    resource = plain != -1 ? -1 : CResManage::metaTypeForName(typeName);
}

void CTypeNameMemo::idsOf(const zt_char *typeName, zt_int32 &plain, zt_int32 &resource)
{
    std::size_t length = 0;
    while (length <= kLongestName && typeName[length] != '\0')
        ++length;
    if (length > kLongestName) {
        lookUp(typeName, plain, resource);
        return;
    }
    for (std::size_t i = 0; i < m_count; ++i) {
        const Entry &entry = m_entries[i];
        if (entry.length == length && std::memcmp(entry.name, typeName, length) == 0) {
            plain = entry.plain;
            resource = entry.resource;
            return;
        }
    }
    lookUp(typeName, plain, resource);
    // A full memo keeps what it has; later names are looked up each time.
    if (m_count < kEntries) {
        Entry &entry = m_entries[m_count++];
        std::memcpy(entry.name, typeName, length + 1);
        entry.length = length;
        entry.plain = plain;
        entry.resource = resource;
    }
}

ZT_END_NAMESPACE
