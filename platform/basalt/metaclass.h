#ifndef BASALT_METACLASS_H
#define BASALT_METACLASS_H

#include "platform/basalt/global.h"

/// \file
/// Meta-object records, as xocwin's generated code defines them.

ZT_BEGIN_NAMESPACE

class CObject;
struct CMetaClass;

/// One function of a class as its meta data table lists it: a plain value
/// whose pointers address the class's static tables.
struct CMetaMethod
{
    const CMetaClass *owner = NULL;  ///< The class that declares it.
    zt_int32 index = -1;             ///< Id over the whole chain of bases.
    zt_int32 localIndex = -1;        ///< Position in the owner's own list.
    zt_uint32 flag = 0;              ///< CMetaClass::signal or CMetaClass::channel.
    const zt_char *signature = NULL; ///< As the string table holds it.
};

/// One property of a class as its meta data table lists it: a plain value
/// whose pointers address the class's static tables.
struct CMetaProperty
{
    const CMetaClass *owner = NULL; ///< The class that declares it.
    zt_int32 index = -1;            ///< Id over the whole chain of bases.
    zt_int32 localIndex = -1;       ///< Position in the owner's own list.
    const zt_char *name = NULL;     ///< The property's name.
    const zt_char *type = NULL;     ///< Its type as declared ("int", "CMultiByteString").
};

/// The meta-object record of a class: a static constant of each marked
/// class (s_MetaObject), owning nothing. Generated code initialises the
/// first three members and nothing else, so it stays a plain aggregate.
/// Read-only, so any thread may use it.
struct ZT_BASALT_DLL CMetaClass
{
    const CMetaClass *superdata; ///< The base class's record; NULL for CObject's.
    const zt_char *stringdata;   ///< The meta string table; the class name first.
    const zt_uint32 *data;       ///< The meta data table.

    /// What callTransmit() is asked to do with an id.
    enum CallMode { InvokeMetaMethod = 0, ReadProperty = 1, WriteProperty = 2 };
    /// Flag words of the data table; signal and channel are the digits that
    /// lead connection texts.
    enum MemberFlag { signal = 0, channel = 1, property = 2 };

    /// The class's name, from the string table; "" when there is none.
    const zt_char *className() const;
    /// The base class's record; NULL for the root.
    const CMetaClass *superClass() const { return superdata; }

    ///@{
    /// Own counts, the counts of all bases (the offset of own ids), and the
    /// totals over the whole chain.
    zt_int32 ownMethodCount() const;
    zt_int32 ownPropertyCount() const;
    zt_int32 methodOffset() const;
    zt_int32 propertyOffset() const;
    zt_int32 methodCount() const { return methodOffset() + ownMethodCount(); }
    zt_int32 propertyCount() const { return propertyOffset() + ownPropertyCount(); }
    ///@}

    ///@{
    /// Lookups along the chain of bases, most derived class first. The
    /// signature may hold any white space a user would write; the result is
    /// the id over the whole chain, -1 when there is none.
    zt_int32 indexOfSignal(const zt_char *signature) const;
    zt_int32 indexOfChannel(const zt_char *signature) const;
    zt_int32 indexOfProperty(const zt_char *name) const;
    ///@}

    ///@{
    /// Fills *out with the function or property of id index over the whole
    /// chain; false, with *out unchanged, when there is none or out is NULL.
    bool methodAt(zt_int32 index, CMetaMethod *out) const;
    bool propertyAt(zt_int32 index, CMetaProperty *out) const;
    ///@}

    /// Delivers signal localSignalIndex of class record m, sent by sender,
    /// to every connected channel or signal, directly on the calling thread
    /// and in the order they were connected. argv is the emitter's array
    /// (argv[0] unused) or NULL for a signal without parameters. Connections
    /// made or removed meanwhile, on any thread, are safe: a removed one is
    /// skipped. A signal emitted again while it is being delivered on the
    /// same thread is not delivered.
    static void activate(CObject *sender, const CMetaClass *m, zt_int32 localSignalIndex, void **argv);

    /// Signature text with white space removed except between two words,
    /// and a final "&" dropped from each parameter type (the dispatcher
    /// reads "T" and "T&" arguments alike). NULL gives "".
    static std::string normalizedSignature(const zt_char *text);
    /// True when the member's parameter types are the signal's own or a
    /// leading part of them, so that the member reads no argument the
    /// signal does not send.
    static bool argumentsMatch(const zt_char *signalSignature, const zt_char *memberSignature);
};

/// Which properties of a class its dispatcher can read and write.
///
/// The dispatcher itself cannot tell a missing accessor from a present one,
/// so zt_xoc writes one of these per generated class from the generated
/// cases, as a static object: it registers the class's table while it
/// lives. The registry is locked: any thread may ask.
class ZT_BASALT_DLL CPropertyAccessors
{
public:
    /// Registers access for meta: one character per own property, 'b' read
    /// and write, 'r' read only, 'w' write only, '-' neither. The text is
    /// copied; meta must outlive this object.
    CPropertyAccessors(const CMetaClass *meta, const zt_char *access);
    /// Unregisters the table.
    ~CPropertyAccessors();
    CPropertyAccessors(const CPropertyAccessors &) = delete;
    CPropertyAccessors &operator=(const CPropertyAccessors &) = delete;

    /// An answer of canRead() and canWrite().
    enum Answer { No = 0, Yes = 1, Unknown = -1 };
    ///@{
    /// Whether own property localIndex of meta has a READ (WRITE) accessor;
    /// No for an index outside the table; Unknown when the class registered
    /// no table (meta code not built by zt_xoc): the caller then relies on
    /// the dispatcher alone.
    static Answer canRead(const CMetaClass *meta, zt_int32 localIndex);
    static Answer canWrite(const CMetaClass *meta, zt_int32 localIndex);
    ///@}

private:
    const CMetaClass *m_meta;
};

ZT_END_NAMESPACE

#endif
