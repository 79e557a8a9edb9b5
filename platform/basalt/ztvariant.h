#ifndef BASALT_ZTVARIANT_H
#define BASALT_ZTVARIANT_H

#include "platform/basalt/global.h"

ZT_BEGIN_NAMESPACE

class CMultiByteString;

// The variant's types, one line each: X(id, C++ storage type, kind, names).
// The kind (Bool, Signed, Unsigned, Floating, Text, Pointer) says how the
// value is held and which conversions apply; the first name is the
// canonical one. Ids count from 1 in this order and travel between
// libraries as numbers, so a new type goes at the end.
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

// One property value: a number, a truth value, a text or a pointer.
// Conversions between kinds check ranges and refuse what does not fit.
class ZT_BASALT_DLL CZTVariant
{
public:
#define ZT_VARIANT_ENUM_ENTRY(id, ...) id,
    enum Type { Invalid = 0, ZT_VARIANT_TYPES(ZT_VARIANT_ENUM_ENTRY) };
#undef ZT_VARIANT_ENUM_ENTRY

    CZTVariant();
    // The text converted to type; Invalid when it does not convert or fit.
    CZTVariant(zt_int32 type, const zt_char *text);
    // Any object pointer, const or not (a const one would otherwise be
    // taken as a bool).
    CZTVariant(const void *pointer);
    CZTVariant(bool value);
    CZTVariant(int value);
    CZTVariant(unsigned int value);
    CZTVariant(long value);
    CZTVariant(unsigned long value);
    CZTVariant(long long value);
    CZTVariant(unsigned long long value);
    CZTVariant(double value);
    CZTVariant(const zt_char *text); // String; Invalid for NULL
    CZTVariant(const std::string &text);
    CZTVariant(const CMultiByteString &text);

    // Id of a type name ("int", "zt_uint16", "string", ...), -1 when unknown
    // and for "void*": no text converts to a pointer.
    static zt_int32 metaTypeForName(const zt_char *name);
    // Canonical name of a type id, "" for Invalid or an unknown id.
    static const zt_char *nameForType(zt_int32 type);

    zt_int32 type() const { return m_type; }
    bool isValid() const { return m_type != Invalid; }
    const zt_char *typeName() const { return nameForType(m_type); }

    // The value as the given type, or a variant of type Invalid when it
    // does not convert or does not fit.
    CZTVariant converted(zt_int32 type) const;
    // Writes the value, converted, into storage: an object of the C++ type
    // that type stands for. False, with storage untouched, when it does
    // not convert, does not fit, or type is not a storage type.
    bool convertTo(zt_int32 type, void *storage) const;
    // A variant holding a copy of storage, an object of type's C++ type.
    static CZTVariant fromStorage(zt_int32 type, const void *storage);

    // Each gives 0, false or "" and sets *ok false when the value does not
    // convert to the requested type.
    bool toBool(bool *ok = NULL) const;
    zt_int32 toInt(bool *ok = NULL) const;
    zt_uint32 toUInt(bool *ok = NULL) const;
    zt_int64 toInt64(bool *ok = NULL) const;
    zt_uint64 toUInt64(bool *ok = NULL) const;
    double toDouble(bool *ok = NULL) const;
    std::string toString(bool *ok = NULL) const;
    CMultiByteString toMultiByteString(bool *ok = NULL) const;
    void *toPointer(bool *ok = NULL) const;

    // Same type and same value.
    bool operator==(const CZTVariant &other) const;
    bool operator!=(const CZTVariant &other) const { return !(*this == other); }

private:
    zt_int32 m_type;
    zt_int64 m_int;     // Bool, Char, signed integers
    zt_uint64 m_uint;   // unsigned integers
    double m_double;    // Float, Double
    void *m_pointer;    // Pointer
    std::string m_text; // String, MultiByteString
};

// Holds one default-constructed object of a variant type's C++ type, as
// storage for property reads and writes.
class ZT_BASALT_DLL CZTVariantStorage
{
public:
    explicit CZTVariantStorage(zt_int32 type);
    ~CZTVariantStorage();
    CZTVariantStorage(const CZTVariantStorage &) = delete;
    CZTVariantStorage &operator=(const CZTVariantStorage &) = delete;

    // NULL when type is not a storage type.
    void *data() { return m_data; }
    zt_int32 type() const { return m_type; }

private:
    zt_int32 m_type;
    void *m_data;
};

ZT_END_NAMESPACE

#endif
