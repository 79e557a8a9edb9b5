#ifndef BASALT_ZTVARIANT_H
#define BASALT_ZTVARIANT_H

#include "platform/basalt/global.h"

/// \file
/// CZTVariant, the value of a property, and CZTVariantStorage.

ZT_BEGIN_NAMESPACE

class CMultiByteString;

/// The variant's types, one line each: X(id, C++ storage type, kind, names).
/// The kind (Bool, Signed, Unsigned, Floating, Text, Pointer) says how the
/// value is held and which conversions apply; the first name is the
/// canonical one. Ids count from 1 in this order and travel between
/// libraries as numbers, so a new type goes at the end.
#define ZT_VARIANT_TYPES(X)                                           \
    X(Bool, bool, Bool, "bool")                                       \
    X(Char, zt_char, Signed, "zt_char", "char")                       \
    X(Int8, zt_int8, Signed, "zt_int8")                               \
    X(UInt8, zt_uint8, Unsigned, "zt_uint8")                          \
    X(Int16, zt_int16, Signed, "zt_int16", "short")                   \
    X(UInt16, zt_uint16, Unsigned, "zt_uint16")                       \
    X(Int32, zt_int32, Signed, "int", "zt_int32")                     \
    X(UInt32, zt_uint32, Unsigned, "zt_uint32", "unsigned")           \
    X(Int64, zt_int64, Signed, "zt_int64")                            \
    X(UInt64, zt_uint64, Unsigned, "zt_uint64")                       \
    X(Float, float, Floating, "float")                                \
    X(Double, double, Floating, "double")                             \
    X(String, std::string, Text, "string", "std::string")             \
    X(MultiByteString, CMultiByteString, Text, "CMultiByteString")    \
    X(Pointer, void *, Pointer, "void*")

/// One property value: a number, a truth value, a text or a pointer; a
/// value that owns a copy of its text (a pointer is held, never owned).
/// Conversions between kinds check ranges and refuse what does not fit.
class ZT_BASALT_DLL CZTVariant
{
public:
/// One enumerator of Type per line of ZT_VARIANT_TYPES; undefined again at once.
#define ZT_VARIANT_ENUM_ENTRY(id, ...) id,
    /// The type ids: Invalid, then the lines of ZT_VARIANT_TYPES from 1.
    enum Type { Invalid = 0, ZT_VARIANT_TYPES(ZT_VARIANT_ENUM_ENTRY) };
#undef ZT_VARIANT_ENUM_ENTRY

    CZTVariant(); ///< An Invalid variant.
    /// The text converted to type; Invalid when it does not convert or fit.
    CZTVariant(zt_int32 type, const zt_char *text);
    /// Any object pointer, const or not (a const one would otherwise be
    /// taken as a bool); the object is not owned.
    CZTVariant(const void *pointer);
    ///@{
    /// A variant of the value's own type (Bool, Int32, ..., Double).
    CZTVariant(bool value);
    CZTVariant(int value);
    CZTVariant(unsigned int value);
    CZTVariant(long value);
    CZTVariant(unsigned long value);
    CZTVariant(long long value);
    CZTVariant(unsigned long long value);
    CZTVariant(double value);
    ///@}
    /// A String holding a copy of text; Invalid for NULL.
    CZTVariant(const zt_char *text);
    /// A String holding a copy of text.
    CZTVariant(const std::string &text);
    /// A MultiByteString holding a copy of text.
    CZTVariant(const CMultiByteString &text);

    /// Id of a type name ("int", "zt_uint16", "string", ...), -1 when unknown
    /// and for "void*": no text converts to a pointer.
    static zt_int32 metaTypeForName(const zt_char *name);
    /// Canonical name of a type id, "" for Invalid or an unknown id; a
    /// static text.
    static const zt_char *nameForType(zt_int32 type);

    /// The type id.
    zt_int32 type() const { return m_type; }
    /// False for Invalid.
    bool isValid() const { return m_type != Invalid; }
    /// The type's canonical name.
    const zt_char *typeName() const { return nameForType(m_type); }

    /// The value as the given type, or a variant of type Invalid when it
    /// does not convert or does not fit.
    CZTVariant converted(zt_int32 type) const;
    /// Writes the value, converted, into storage: an object of the C++ type
    /// that type stands for, the caller's. False, with storage untouched,
    /// when it does not convert, does not fit, or type is not a storage type.
    bool convertTo(zt_int32 type, void *storage) const;
    /// A variant holding a copy of storage, an object of type's C++ type.
    static CZTVariant fromStorage(zt_int32 type, const void *storage);

    ///@{
    /// The value converted to the requested type. Each gives 0, false or ""
    /// and sets *ok false when the value does not convert; *ok true
    /// otherwise (ok may be NULL).
    bool toBool(bool *ok = NULL) const;
    zt_int32 toInt(bool *ok = NULL) const;
    zt_uint32 toUInt(bool *ok = NULL) const;
    zt_int64 toInt64(bool *ok = NULL) const;
    zt_uint64 toUInt64(bool *ok = NULL) const;
    double toDouble(bool *ok = NULL) const;
    std::string toString(bool *ok = NULL) const;
    CMultiByteString toMultiByteString(bool *ok = NULL) const;
    void *toPointer(bool *ok = NULL) const;
    ///@}

    ///@{
    /// Same type and same value.
    bool operator==(const CZTVariant &other) const;
    bool operator!=(const CZTVariant &other) const { return !(*this == other); }
    ///@}

private:
    zt_int32 m_type;
    zt_int64 m_int;     // Bool, Char, signed integers
    zt_uint64 m_uint;   // unsigned integers
    double m_double;    // Float, Double
    void *m_pointer;    // Pointer
    std::string m_text; // String, MultiByteString
};

/// Owns one default-constructed object of a variant type's C++ type, as
/// storage for property reads and writes. Not copyable.
class ZT_BASALT_DLL CZTVariantStorage
{
public:
    /// Makes the object for type (a CZTVariant::Type).
    explicit CZTVariantStorage(zt_int32 type);
    /// Destroys the object.
    ~CZTVariantStorage();
    CZTVariantStorage(const CZTVariantStorage &) = delete;
    CZTVariantStorage &operator=(const CZTVariantStorage &) = delete;

    /// The object, owned by this storage; NULL when type is not a storage type.
    void *data() { return m_data; }
    zt_int32 type() const { return m_type; } ///< The type given.

private:
    zt_int32 m_type;
    void *m_data;
};

ZT_END_NAMESPACE

#endif
