#include "platform/basalt/metaclass.h"

#include "platform/basalt/classlookup.h"
#include "platform/basalt/signaturetext.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

ZT_BEGIN_NAMESPACE

namespace {

// Layout of a generated meta data table.
const int functionCountIndex = 2;
// The start entries are positions in the same array, where records of three words each begin.
const int functionStartIndex = 3;
const int propertyCountIndex = 4;
const int propertyStartIndex = 5;

// Built on first use, so a CPropertyAccessors object constructed during static initialisation
// finds it ready; the same holds for the map below.
std::mutex &accessMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<const CMetaClass *, std::string> &accessTables()
{
    static std::map<const CMetaClass *, std::string> tables;
    return tables;
}

// Shared by canRead and canWrite. Unknown means the class has no entry at all; an index outside a
// registered text gives No.
CPropertyAccessors::Answer accessAnswer(const CMetaClass *meta, zt_int32 localIndex, bool read)
{
    std::lock_guard<std::mutex> lock(accessMutex());
    auto found = accessTables().find(meta);
    if (found == accessTables().end())
        return CPropertyAccessors::Unknown;
    const std::string &access = found->second;
    if (localIndex < 0 || static_cast<std::size_t>(localIndex) >= access.size())
        return CPropertyAccessors::No;
    char c = access[static_cast<std::size_t>(localIndex)];
    // With 'r' stored, a read query compares against 'r' and gets Yes, while a write query
    // compares against 'w' and gets No.
    bool yes = c == 'b' || c == (read ? 'r' : 'w');
    return yes ? CPropertyAccessors::Yes : CPropertyAccessors::No;
}

} // namespace

const zt_char *CMetaClass::className() const
{
    return stringdata ? stringdata : "";
}

zt_int32 CMetaClass::ownMethodCount() const
{
    return data ? static_cast<zt_int32>(data[functionCountIndex]) : 0;
}

zt_int32 CMetaClass::ownPropertyCount() const
{
    return data ? static_cast<zt_int32>(data[propertyCountIndex]) : 0;
}

zt_int32 CMetaClass::methodOffset() const
{
    // With 3 methods in the root and 2 in the class between, the offset is 5, so this class's own
    // ids begin at 5.
    zt_int32 offset = 0;
    for (const CMetaClass *m = superdata; m; m = m->superdata)
        offset += m->ownMethodCount();
    return offset;
}

zt_int32 CMetaClass::propertyOffset() const
{
    zt_int32 offset = 0;
    for (const CMetaClass *m = superdata; m; m = m->superdata)
        offset += m->ownPropertyCount();
    return offset;
}

static zt_int32 indexOfFunction(const CMetaClass *meta, const zt_char *signature, zt_uint32 flag)
{
    if (!signature)
        return -1;
    const std::string wanted = CMetaClass::normalizedSignature(signature);
    std::string candidate;
    for (const CMetaClass *m = meta; m; m = m->superdata) {
        if (!m->data || !m->stringdata)
            continue;
        const zt_int32 count = m->ownMethodCount();
        const zt_uint32 start = m->data[functionStartIndex];
        for (zt_int32 i = 0; i < count; ++i) {
            const zt_uint32 *triple = m->data + start + 3 * i;
            if (triple[2] != flag)
                continue;
            // One buffer for every candidate: normalised in place.
            candidate.assign(m->stringdata + triple[0]);
            candidate.resize(normalizeSignatureInto(candidate.data(), candidate.size(), candidate.data()));
            if (candidate == wanted)
                return m->methodOffset() + i;
        }
    }
    return -1;
}

zt_int32 CMetaClass::indexOfSignal(const zt_char *signature) const
{
    return indexOfFunction(this, signature, signal);
}

zt_int32 CMetaClass::indexOfChannel(const zt_char *signature) const
{
    return indexOfFunction(this, signature, channel);
}

zt_int32 CMetaClass::indexOfProperty(const zt_char *name) const
{
    if (!name)
        return -1;
    for (const CMetaClass *m = this; m; m = m->superdata) {
        if (!m->data || !m->stringdata)
            continue;
        const zt_int32 count = m->ownPropertyCount();
        const zt_uint32 start = m->data[propertyStartIndex];
        for (zt_int32 j = 0; j < count; ++j) {
            const zt_uint32 *triple = m->data + start + 3 * j;
            // Property names are compared exactly, without the white space handling that
            // signatures get.
            if (strcmp(m->stringdata + triple[0], name) == 0)
                return m->propertyOffset() + j;
        }
    }
    return -1;
}

bool CMetaClass::methodAt(zt_int32 index, CMetaMethod *out) const
{
    if (!out || index < 0)
        return false;
    for (const CMetaClass *m = this; m; m = m->superdata) {
        const zt_int32 offset = m->methodOffset();
        // Offsets shrink towards the root, so the first class whose offset is not above index is
        // the only possible owner. With offsets 5, 3 and 0, index 4 skips the first class and
        // becomes local 1 in the second.
        if (index < offset)
            continue;
        const zt_int32 local = index - offset;
        // A class without data counts 0 methods, so this also returns before the null table is
        // read below.
        if (local >= m->ownMethodCount() || !m->stringdata)
            return false;
        const zt_uint32 *triple = m->data + m->data[functionStartIndex] + 3 * local;
        out->owner = m;
        out->index = index;
        out->localIndex = local;
        out->flag = triple[2];
        out->signature = m->stringdata + triple[0];
        return true;
    }
    return false;
}

// Finds the owner as methodAt does, but over property counts; on false, out is left untouched.
bool CMetaClass::propertyAt(zt_int32 index, CMetaProperty *out) const
{
    if (!out || index < 0)
        return false;
    for (const CMetaClass *m = this; m; m = m->superdata) {
        const zt_int32 offset = m->propertyOffset();
        if (index < offset)
            continue;
        const zt_int32 local = index - offset;
        if (local >= m->ownPropertyCount() || !m->stringdata)
            return false;
        // The first two words of the record are offsets into stringdata, for the name and the
        // type.
        const zt_uint32 *triple = m->data + m->data[propertyStartIndex] + 3 * local;
        out->owner = m;
        out->index = index;
        out->localIndex = local;
        out->name = m->stringdata + triple[0];
        out->type = m->stringdata + triple[1];
        return true;
    }
    return false;
}

std::string CMetaClass::normalizedSignature(const zt_char *text)
{
    if (!text)
        return std::string();
    std::string out(text);
    out.resize(normalizeSignatureInto(out.data(), out.size(), out.data()));
    return out;
}

bool CMetaClass::argumentsMatch(const zt_char *signalSignature, const zt_char *memberSignature)
{
    const std::string signal = normalizedSignature(signalSignature);
    const std::string member = normalizedSignature(memberSignature);
    std::vector<std::string_view> signalParams;
    std::vector<std::string_view> memberParams;
    if (!splitSignatureParameters(signal, &signalParams) || !splitSignatureParameters(member, &memberParams))
        return false;
    if (memberParams.size() > signalParams.size())
        return false;
    return std::equal(memberParams.begin(), memberParams.end(), signalParams.begin());
}

// Objects keep the answers in their classes' lookups, which are made again
// after any change here.
CPropertyAccessors::CPropertyAccessors(const CMetaClass *meta, const zt_char *access) : m_meta(meta)
{
    {
        std::lock_guard<std::mutex> lock(accessMutex());
        accessTables()[meta] = access ? access : "";
    }
    CClassLookup::forgetAll();
}

CPropertyAccessors::~CPropertyAccessors()
{
    {
        std::lock_guard<std::mutex> lock(accessMutex());
        accessTables().erase(m_meta);
    }
    CClassLookup::forgetAll();
}

CPropertyAccessors::Answer CPropertyAccessors::canRead(const CMetaClass *meta, zt_int32 localIndex)
{
    return accessAnswer(meta, localIndex, true);
}

CPropertyAccessors::Answer CPropertyAccessors::canWrite(const CMetaClass *meta, zt_int32 localIndex)
{
    return accessAnswer(meta, localIndex, false);
}

ZT_END_NAMESPACE
