#ifndef BASALT_METACLASS_H
#define BASALT_METACLASS_H

#include "platform/basalt/global.h"

ZT_BEGIN_NAMESPACE

class CObject;
struct CMetaClass;

// One function of a class as its meta data table lists it.
struct CMetaMethod
{
    const CMetaClass *owner = NULL;  // the class that declares it
    zt_int32 index = -1;             // id over the whole chain of bases
    zt_int32 localIndex = -1;        // position in the owner's own list
    zt_uint32 flag = 0;              // CMetaClass::signal or CMetaClass::channel
    const zt_char *signature = NULL; // as the string table holds it
};

// One property of a class as its meta data table lists it.
struct CMetaProperty
{
    const CMetaClass *owner = NULL;
    zt_int32 index = -1;
    zt_int32 localIndex = -1;
    const zt_char *name = NULL;
    const zt_char *type = NULL;
};

// The meta-object record of a class. Generated code initialises the first
// three members and nothing else, so it stays a plain aggregate.
struct ZT_BASALT_DLL CMetaClass
{
    const CMetaClass *superdata;
    const zt_char *stringdata;
    const zt_uint32 *data;

    enum CallMode { InvokeMetaMethod = 0, ReadProperty = 1, WriteProperty = 2 };
    // Flag words of the data table; signal and channel are the digits that
    // lead connection texts.
    enum MemberFlag { signal = 0, channel = 1, property = 2 };

    const zt_char *className() const;
    const CMetaClass *superClass() const { return superdata; }

    // Own counts, and the counts of all bases (the offset of own ids).
    zt_int32 ownMethodCount() const;
    zt_int32 ownPropertyCount() const;
    zt_int32 methodOffset() const;
    zt_int32 propertyOffset() const;
    zt_int32 methodCount() const { return methodOffset() + ownMethodCount(); }
    zt_int32 propertyCount() const { return propertyOffset() + ownPropertyCount(); }

    // Lookups along the chain of bases, most derived class first. The
    // signature may hold any white space a user would write; the result is
    // the id over the whole chain, -1 when there is none.
    zt_int32 indexOfSignal(const zt_char *signature) const;
    zt_int32 indexOfChannel(const zt_char *signature) const;
    zt_int32 indexOfProperty(const zt_char *name) const;

    bool methodAt(zt_int32 index, CMetaMethod *out) const;
    bool propertyAt(zt_int32 index, CMetaProperty *out) const;

    // Delivers signal localSignalIndex of class record m, sent by sender,
    // to every connected channel or signal. argv is the emitter's array
    // (argv[0] unused) or NULL for a signal without parameters.
    static void activate(CObject *sender, const CMetaClass *m, zt_int32 localSignalIndex, void **argv);

    // Signature text with white space removed except between two words,
    // and a final "&" dropped from each parameter type (the dispatcher
    // reads "T" and "T&" arguments alike). NULL gives "".
    static std::string normalizedSignature(const zt_char *text);
    // True when the member's parameter types are the signal's own or a
    // leading part of them, so that the member reads no argument the
    // signal does not send.
    static bool argumentsMatch(const zt_char *signalSignature, const zt_char *memberSignature);
};

// Which properties of a class its dispatcher can read and write. The
// dispatcher itself cannot tell a missing accessor from a present one, so
// zt_xoc writes one of these per generated class from the generated cases.
// access holds one character per own property: 'b' read and write, 'r'
// read only, 'w' write only, '-' neither.
class ZT_BASALT_DLL CPropertyAccessors
{
public:
    CPropertyAccessors(const CMetaClass *meta, const zt_char *access);
    ~CPropertyAccessors();
    CPropertyAccessors(const CPropertyAccessors &) = delete;
    CPropertyAccessors &operator=(const CPropertyAccessors &) = delete;

    enum Answer { No = 0, Yes = 1, Unknown = -1 };
    // Unknown when the class registered no table (meta code not built by
    // zt_xoc): the caller then relies on the dispatcher alone.
    static Answer canRead(const CMetaClass *meta, zt_int32 localIndex);
    static Answer canWrite(const CMetaClass *meta, zt_int32 localIndex);

private:
    const CMetaClass *m_meta;
};

ZT_END_NAMESPACE

#endif
