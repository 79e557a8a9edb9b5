#include "platform/basalt/classlookup.h"

#include "platform/basalt/signaturetext.h"
#include "platform/basalt/ztvariant.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

ZT_BEGIN_NAMESPACE

namespace {

// FNV-1a over the bytes.
const std::uint32_t hashStart = 2166136261u;
const std::uint32_t hashFactor = 16777619u;

std::uint32_t hashOf(const zt_char *text, std::size_t length)
{
    std::uint32_t hash = hashStart;
    for (std::size_t i = 0; i < length; ++i)
        hash = (hash ^ static_cast<unsigned char>(text[i])) * hashFactor;
    return hash;
}

// Names and signatures are short and, once their hashes agree, almost
// always equal: compared here rather than through a call.
bool sameBytes(const zt_char *a, const zt_char *b, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

std::uint32_t memberHash(zt_uint32 flag, const zt_char *signature, std::size_t length)
{
    return (hashOf(signature, length) ^ flag) * hashFactor;
}

// Slots for count entries, a power of two at most half full, so that a
// probe always meets an empty slot.
std::vector<std::uint32_t> emptySlots(std::size_t count)
{
    std::size_t size = 2;
    while (size < 2 * count)
        size *= 2;
    return std::vector<std::uint32_t>(size, 0);
}

void placeInSlots(std::vector<std::uint32_t> &slots, std::uint32_t hash, std::size_t entry)
{
    const std::size_t mask = slots.size() - 1;
    std::size_t i = hash & mask;
    while (slots[i] != 0)
        i = (i + 1) & mask;
    slots[i] = static_cast<std::uint32_t>(entry + 1);
}

bool endsWithStar(const zt_char *type)
{
    const std::size_t length = strlen(type);
    return length > 0 && type[length - 1] == '*';
}

// Records hash into this many slots; a record looks in its own slot and
// the next.
const std::size_t recentSlotCount = 1024;

std::size_t recentSlotOf(const CMetaClass *meta)
{
    const std::uint64_t address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(meta));
    return static_cast<std::size_t>(((address >> 3) * 0x9E3779B97F4A7C15ull) >> 54) & (recentSlotCount - 1);
}

// Every class's lookups. A reader finds its record's in a recent slot
// without a lock; making them, and finding those pushed out of the slots,
// takes the lock.
struct LookupCache
{
    LookupCache()
    {
        for (std::atomic<const CClassLookup *> &slot : recent)
            slot.store(NULL, std::memory_order_relaxed);
    }

    // Moves on with every change to an accessor table: answers asked before
    // are asked again.
    std::atomic<std::uint64_t> generation{1};
    std::atomic<const CClassLookup *> recent[recentSlotCount];

    std::mutex lock;
    std::unordered_map<const CMetaClass *, const CClassLookup *> current;
    // Every lookup ever made, replaced ones too: a reader may still use one.
    std::vector<std::unique_ptr<const CClassLookup>> made;
};

// Never destroyed: objects may be used from static destructors of other
// libraries, in any order relative to this file's own.
LookupCache &lookupCache()
{
    static LookupCache *instance = new LookupCache;
    return *instance;
}

} // namespace

const CClassLookup *CClassLookup::of(const CMetaClass *meta)
{
    if (!meta)
        return NULL;
    LookupCache &cache = lookupCache();
    const std::uint64_t generation = cache.generation.load(std::memory_order_acquire);
    const std::size_t home = recentSlotOf(meta);
    for (std::size_t k = 0; k < 2; ++k) {
        const CClassLookup *found = cache.recent[(home + k) & (recentSlotCount - 1)].load(std::memory_order_acquire);
        if (found && found->describes(meta)) {
            if (found->m_answersGeneration.load(std::memory_order_acquire) == generation)
                return found;
            break;
        }
    }
    return make(meta);
}

const CClassLookup *CClassLookup::make(const CMetaClass *meta)
{
    LookupCache &cache = lookupCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    // Read before the accessor tables are: a table changed meanwhile moves
    // the generation on, and they are asked again.
    const std::uint64_t generation = cache.generation.load(std::memory_order_acquire);
    const CClassLookup *lookup = NULL;
    std::unordered_map<const CMetaClass *, const CClassLookup *>::iterator known = cache.current.find(meta);
    if (known != cache.current.end() && known->second->describes(meta)) {
        lookup = known->second;
    } else {
        cache.made.push_back(std::unique_ptr<const CClassLookup>(new CClassLookup(meta)));
        lookup = cache.made.back().get();
        cache.current[meta] = lookup;
    }
    if (lookup->m_answersGeneration.load(std::memory_order_relaxed) != generation)
        lookup->answerFrom(generation);
    // Into the first of the two slots that holds nothing or this record's
    // old lookup, else the record's own.
    const std::size_t home = recentSlotOf(meta);
    std::size_t chosen = home;
    for (std::size_t k = 0; k < 2; ++k) {
        const std::size_t i = (home + k) & (recentSlotCount - 1);
        const CClassLookup *held = cache.recent[i].load(std::memory_order_relaxed);
        if (!held || held->m_meta == meta) {
            chosen = i;
            break;
        }
    }
    cache.recent[chosen].store(lookup, std::memory_order_release);
    return lookup;
}

void CClassLookup::forgetAll()
{
    lookupCache().generation.fetch_add(1, std::memory_order_acq_rel);
}

CClassLookup::CClassLookup(const CMetaClass *meta) : m_meta(meta), m_answersGeneration(0)
{
    for (const CMetaClass *m = meta; m; m = m->superdata)
        m_chain.push_back(Record{m->superdata, m->stringdata, m->data});
    addProperties(meta);
    addMembers(meta);
    m_answers.reset(new std::atomic<int>[2 * m_properties.size()]);
    for (std::size_t i = 0; i < 2 * m_properties.size(); ++i)
        m_answers[i].store(CPropertyAccessors::Unknown, std::memory_order_relaxed);
}

bool CClassLookup::describes(const CMetaClass *meta) const
{
    if (meta != m_meta)
        return false;
    const CMetaClass *m = meta;
    for (const Record &record : m_chain) {
        if (!m || m->superdata != record.superdata || m->stringdata != record.stringdata || m->data != record.data)
            return false;
        m = m->superdata;
    }
    return m == NULL;
}

void CClassLookup::answerFrom(std::uint64_t generation) const
{
    for (std::size_t e = 0; e < m_properties.size(); ++e) {
        const CPropertyLookup &p = m_properties[e];
        if (!p.placed)
            continue;
        m_answers[2 * e].store(CPropertyAccessors::canRead(p.owner, p.localIndex), std::memory_order_relaxed);
        m_answers[2 * e + 1].store(CPropertyAccessors::canWrite(p.owner, p.localIndex), std::memory_order_relaxed);
    }
    m_answersGeneration.store(generation, std::memory_order_release);
}

CPropertyAccessors::Answer CClassLookup::canRead(const CPropertyLookup &property) const
{
    const std::size_t e = static_cast<std::size_t>(&property - m_properties.data());
    return static_cast<CPropertyAccessors::Answer>(m_answers[2 * e].load(std::memory_order_relaxed));
}

CPropertyAccessors::Answer CClassLookup::canWrite(const CPropertyLookup &property) const
{
    const std::size_t e = static_cast<std::size_t>(&property - m_properties.data());
    return static_cast<CPropertyAccessors::Answer>(m_answers[2 * e + 1].load(std::memory_order_relaxed));
}

// The first property of a name along the chain is the one indexOfProperty
// finds; it shadows any further one, also when propertyAt cannot place it.
void CClassLookup::addProperties(const CMetaClass *meta)
{
    std::unordered_set<std::string_view> seen;
    for (const CMetaClass *m = meta; m; m = m->superdata) {
        if (!m->data || !m->stringdata)
            continue;
        const zt_int32 offset = m->propertyOffset();
        const zt_int32 count = m->ownPropertyCount();
        for (zt_int32 j = 0; j < count; ++j) {
            CMetaProperty own;
            if (!m->propertyAt(offset + j, &own))
                continue;
            if (!seen.insert(own.name).second)
                continue;
            CPropertyLookup entry;
            entry.name = own.name;
            entry.nameLength = strlen(own.name);
            entry.hash = hashOf(own.name, entry.nameLength);
            entry.index = offset + j;
            CMetaProperty prop;
            entry.placed = meta->propertyAt(entry.index, &prop);
            if (entry.placed) {
                entry.owner = prop.owner;
                entry.localIndex = prop.localIndex;
                entry.type = CZTVariant::metaTypeForName(prop.type);
                entry.pointerType = endsWithStar(prop.type);
            }
            m_properties.push_back(entry);
        }
    }
    m_propertySlots = emptySlots(m_properties.size());
    for (std::size_t e = 0; e < m_properties.size(); ++e)
        placeInSlots(m_propertySlots, m_properties[e].hash, e);
}

// Signatures compare normalised; the first member of a flag and signature
// along the chain is the one indexOfSignal and indexOfChannel find.
void CClassLookup::addMembers(const CMetaClass *meta)
{
    std::set<std::pair<zt_uint32, std::string>> seen;
    std::vector<std::string_view> parameters;
    for (const CMetaClass *m = meta; m; m = m->superdata) {
        if (!m->data || !m->stringdata)
            continue;
        const zt_int32 offset = m->methodOffset();
        const zt_int32 count = m->ownMethodCount();
        for (zt_int32 i = 0; i < count; ++i) {
            CMetaMethod own;
            if (!m->methodAt(offset + i, &own))
                continue;
            const std::string signature = CMetaClass::normalizedSignature(own.signature);
            if (!seen.insert(std::make_pair(own.flag, signature)).second)
                continue;
            CMemberLookup entry;
            entry.signature = signature;
            entry.hash = memberHash(own.flag, signature.data(), signature.size());
            entry.flag = own.flag;
            entry.index = offset + i;
            CMetaMethod method;
            entry.placed = meta->methodAt(entry.index, &method);
            if (entry.placed) {
                const std::string placedSignature = CMetaClass::normalizedSignature(method.signature);
                entry.hasParameterList = splitSignatureParameters(placedSignature, &parameters);
                if (entry.hasParameterList)
                    entry.parameters.assign(parameters.begin(), parameters.end());
            }
            m_members.push_back(entry);
        }
    }
    m_memberSlots = emptySlots(m_members.size());
    for (std::size_t e = 0; e < m_members.size(); ++e)
        placeInSlots(m_memberSlots, m_members[e].hash, e);
}

const CPropertyLookup *CClassLookup::property(const zt_char *name) const
{
    if (!name || m_properties.empty())
        return NULL;
    std::uint32_t hash = hashStart;
    std::size_t length = 0;
    for (; name[length]; ++length)
        hash = (hash ^ static_cast<unsigned char>(name[length])) * hashFactor;
    const std::size_t mask = m_propertySlots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = m_propertySlots[i];
        if (slot == 0)
            return NULL;
        const CPropertyLookup &entry = m_properties[slot - 1];
        if (entry.hash == hash && entry.nameLength == length && sameBytes(entry.name, name, length))
            return &entry;
    }
}

const CMemberLookup *CClassLookup::member(zt_uint32 flag, const zt_char *signature) const
{
    if (!signature || m_members.empty())
        return NULL;
    // Normalised on the stack: connections name their members by short
    // texts.
    const std::size_t length = strlen(signature);
    zt_char local[256];
    std::string longText;
    zt_char *buffer = local;
    if (length > sizeof local) {
        longText.resize(length);
        buffer = longText.data();
    }
    const std::size_t size = normalizeSignatureInto(signature, length, buffer);
    const std::uint32_t hash = memberHash(flag, buffer, size);
    const std::size_t mask = m_memberSlots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = m_memberSlots[i];
        if (slot == 0)
            return NULL;
        const CMemberLookup &entry = m_members[slot - 1];
        if (entry.hash == hash && entry.flag == flag && entry.signature.size() == size &&
            sameBytes(entry.signature.data(), buffer, size))
            return &entry;
    }
}

bool CClassLookup::argumentsMatch(const CMemberLookup &signal, const CMemberLookup &member)
{
    if (!signal.hasParameterList || !member.hasParameterList)
        return false;
    if (member.parameters.size() > signal.parameters.size())
        return false;
    return std::equal(member.parameters.begin(), member.parameters.end(), signal.parameters.begin());
}

ZT_END_NAMESPACE
