#ifndef BASALT_ZTVARIANT_H
#define BASALT_ZTVARIANT_H

#include "platform/basalt/global.h"

ZT_BEGIN_NAMESPACE

class CMultiByteString;

// One property value: a number, a truth value, a text or a pointer.
// Conversions between kinds check ranges and refuse what does not fit.
class ZT_BASALT_DLL CZTVariant
{
public:
    // Each id names one C++ storage type: Bool bool, Char zt_char, Int8
    // zt_int8 ... UInt64 zt_uint64, Float float, Double double, String
    // std::string, MultiByteString CMultiByteString, Pointer void*.
    enum Type {
        Invalid = 0,
        Bool,
        Char,
        Int8,
        UInt8,
        Int16,
        UInt16,
        Int32,
        UInt32,
        Int64,
        UInt64,
        Float,
        Double,
        String,
        MultiByteString,
        Pointer
    };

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

    // Id of a type name ("int", "zt_uint16", "string", ...), -1 when unknown.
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
