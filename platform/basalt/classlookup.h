#ifndef BASALT_CLASSLOOKUP_H
#define BASALT_CLASSLOOKUP_H

#include "platform/basalt/global.h"
#include "platform/basalt/metaclass.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

// One property of a class as CObject's property access needs it: what
// CMetaClass::indexOfProperty, propertyAt and the declared type's variant
// id give for its name. The accessor tables' answers are the class
// lookup's: they change when the tables do.
struct CPropertyLookup
{
    const zt_char *name = NULL;
    std::size_t nameLength = 0;
    std::uint32_t hash = 0;
    zt_int32 index = -1;
    bool placed = false; // propertyAt gave it; a property it cannot place is never set or read
    const CMetaClass *owner = NULL;
    zt_int32 localIndex = -1;
    zt_int32 type = -1;       // the variant's id of the declared type, -1 when it has none
    bool pointerType = false; // the declared type ends in '*'
};

// One signal or channel as connections need it: its normalised signature
// (the key), its id and the parameter types arguments are matched on.
struct CMemberLookup
{
    std::string signature;
    std::uint32_t hash = 0;
    zt_uint32 flag = 0;
    zt_int32 index = -1;
    bool placed = false;            // methodAt gave it
    bool hasParameterList = false;  // its signature reads as name(parameters)
    std::vector<std::string> parameters;
};

// What CObject looks up by name in a class on every property access and
// connection, worked out once from the class's meta data (which is static)
// and kept per meta record. Basalt's own; not exported.
//
// The accessor tables' answers are asked again after any table has been
// registered or removed. A record's lookups are made again only when its
// chain no longer holds what they were made from (a library unloaded and
// another loaded at the same address); the old ones are kept, as a thread
// may still be using them. Safe from any thread.
class CClassLookup
{
public:
    // The lookups of meta's class; NULL for a NULL meta.
    static const CClassLookup *of(const CMetaClass *meta);
    // Makes every class's lookups again on their next use: an accessor
    // table they copied answers from has changed.
    static void forgetAll();

    // The property name finds along the chain (most derived class first),
    // or NULL.
    const CPropertyLookup *property(const zt_char *name) const;
    // CPropertyAccessors::canRead and canWrite for a placed property of
    // this class, as the tables stood when of() gave this lookup or later.
    CPropertyAccessors::Answer canRead(const CPropertyLookup &property) const;
    CPropertyAccessors::Answer canWrite(const CPropertyLookup &property) const;
    // The member with this flag (CMetaClass::signal or channel) that the
    // signature names, found as indexOfSignal or indexOfChannel finds it,
    // or NULL.
    const CMemberLookup *member(zt_uint32 flag, const zt_char *signature) const;
    // As CMetaClass::argumentsMatch on the two members' signatures.
    static bool argumentsMatch(const CMemberLookup &signal, const CMemberLookup &member);

    CClassLookup(const CClassLookup &) = delete;
    CClassLookup &operator=(const CClassLookup &) = delete;

private:
    // What one record of the chain held when the lookups were made.
    struct Record
    {
        const CMetaClass *superdata;
        const zt_char *stringdata;
        const zt_uint32 *data;
    };

    explicit CClassLookup(const CMetaClass *meta);
    static const CClassLookup *make(const CMetaClass *meta);
    bool describes(const CMetaClass *meta) const;
    void addProperties(const CMetaClass *meta);
    void addMembers(const CMetaClass *meta);
    // Asks the tables again; the caller holds the cache's lock.
    void answerFrom(std::uint64_t generation) const;

    const CMetaClass *m_meta;
    std::vector<Record> m_chain;
    std::vector<CPropertyLookup> m_properties;
    // Read and write answer of each property, and the tables' generation
    // they were asked at.
    std::unique_ptr<std::atomic<int>[]> m_answers;
    mutable std::atomic<std::uint64_t> m_answersGeneration;
    std::vector<std::uint32_t> m_propertySlots; // open addressing: entry + 1, 0 empty
    std::vector<CMemberLookup> m_members;
    std::vector<std::uint32_t> m_memberSlots;
};

ZT_END_NAMESPACE

#endif
