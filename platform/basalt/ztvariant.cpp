#include "platform/basalt/ztvariant.h"

#include "platform/basalt/multibytestring.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>

ZT_BEGIN_NAMESPACE

namespace {

struct TypeName {
    const zt_char *name;
    zt_int32 type;
};

// The first name of each id is its canonical name.
const TypeName typeNames[] = {
    {"bool", CZTVariant::Bool},
    {"zt_char", CZTVariant::Char},
    {"char", CZTVariant::Char},
    {"zt_int8", CZTVariant::Int8},
    {"zt_uint8", CZTVariant::UInt8},
    {"zt_int16", CZTVariant::Int16},
    {"short", CZTVariant::Int16},
    {"zt_uint16", CZTVariant::UInt16},
    {"int", CZTVariant::Int32},
    {"zt_int32", CZTVariant::Int32},
    {"zt_uint32", CZTVariant::UInt32},
    {"unsigned", CZTVariant::UInt32},
    {"zt_int64", CZTVariant::Int64},
    {"zt_uint64", CZTVariant::UInt64},
    {"float", CZTVariant::Float},
    {"double", CZTVariant::Double},
    {"string", CZTVariant::String},
    {"std::string", CZTVariant::String},
    {"CMultiByteString", CZTVariant::MultiByteString},
};

bool isSignedType(zt_int32 type)
{
    return type == CZTVariant::Char || type == CZTVariant::Int8 || type == CZTVariant::Int16 || type == CZTVariant::Int32 ||
           type == CZTVariant::Int64;
}

bool isUnsignedType(zt_int32 type)
{
    return type == CZTVariant::UInt8 || type == CZTVariant::UInt16 || type == CZTVariant::UInt32 || type == CZTVariant::UInt64;
}

bool isTextType(zt_int32 type)
{
    return type == CZTVariant::String || type == CZTVariant::MultiByteString;
}

template <typename T>
void signedRange(zt_int64 *min, zt_int64 *max)
{
    *min = std::numeric_limits<T>::min();
    *max = std::numeric_limits<T>::max();
}

void signedLimits(zt_int32 type, zt_int64 *min, zt_int64 *max)
{
    switch (type) {
    case CZTVariant::Char: signedRange<zt_char>(min, max); break;
    case CZTVariant::Int8: signedRange<zt_int8>(min, max); break;
    case CZTVariant::Int16: signedRange<zt_int16>(min, max); break;
    case CZTVariant::Int32: signedRange<zt_int32>(min, max); break;
    default: signedRange<zt_int64>(min, max); break;
    }
}

zt_uint64 unsignedLimit(zt_int32 type)
{
    switch (type) {
    case CZTVariant::UInt8: return std::numeric_limits<zt_uint8>::max();
    case CZTVariant::UInt16: return std::numeric_limits<zt_uint16>::max();
    case CZTVariant::UInt32: return std::numeric_limits<zt_uint32>::max();
    default: return std::numeric_limits<zt_uint64>::max();
    }
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Surrounding white space is allowed in numbers and truth values: values in
// description files are often written with it.
std::string trimmed(const std::string &text)
{
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

// Decimal, or hexadecimal after "0x"; an optional sign. All of the text
// must be used and the magnitude must fit 64 bits.
bool parseInteger(const std::string &input, bool *negative, zt_uint64 *magnitude)
{
    const std::string text = trimmed(input);
    std::size_t at = 0;
    *negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        *negative = text[at] == '-';
        ++at;
    }
    int base = 10;
    if (text.size() - at > 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    if (at >= text.size())
        return false;
    const char *first = text.data() + at;
    const char *last = text.data() + text.size();
    auto result = std::from_chars(first, last, *magnitude, base);
    return result.ec == std::errc() && result.ptr == last;
}

bool parseDouble(const std::string &input, double *value)
{
    const std::string text = trimmed(input);
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    if (at >= text.size() || text[at] == '+' || text[at] == '-')
        return false;
    const char *first = text.data() + at;
    const char *last = text.data() + text.size();
    double parsed = 0;
    auto result = std::from_chars(first, last, parsed, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(parsed))
        return false;
    *value = negative ? -parsed : parsed;
    return true;
}

bool equalsNoCase(const std::string &text, const char *word)
{
    std::size_t i = 0;
    for (; i < text.size() && word[i]; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return i == text.size() && word[i] == '\0';
}

std::string formatDouble(double value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <typename T>
void put(void *storage, const T &value)
{
    *static_cast<T *>(storage) = value;
}

template <typename T>
const T &get(const void *storage)
{
    return *static_cast<const T *>(storage);
}

} // namespace

CZTVariant::CZTVariant() : m_type(Invalid), m_int(0), m_uint(0), m_double(0), m_pointer(NULL) {}

CZTVariant::CZTVariant(zt_int32 type, const zt_char *text) : CZTVariant()
{
    if (!text)
        return;
    CZTVariant source{std::string(text)};
    *this = source.converted(type);
}

CZTVariant::CZTVariant(const void *pointer) : CZTVariant()
{
    m_type = Pointer;
    m_pointer = const_cast<void *>(pointer);
}

CZTVariant::CZTVariant(bool value) : CZTVariant()
{
    m_type = Bool;
    m_int = value ? 1 : 0;
}

CZTVariant::CZTVariant(int value) : CZTVariant()
{
    m_type = Int32;
    m_int = value;
}

CZTVariant::CZTVariant(unsigned int value) : CZTVariant()
{
    m_type = UInt32;
    m_uint = value;
}

CZTVariant::CZTVariant(long value) : CZTVariant()
{
    m_type = Int64;
    m_int = value;
}

CZTVariant::CZTVariant(unsigned long value) : CZTVariant()
{
    m_type = UInt64;
    m_uint = value;
}

CZTVariant::CZTVariant(long long value) : CZTVariant()
{
    m_type = Int64;
    m_int = value;
}

CZTVariant::CZTVariant(unsigned long long value) : CZTVariant()
{
    m_type = UInt64;
    m_uint = value;
}

CZTVariant::CZTVariant(double value) : CZTVariant()
{
    m_type = Double;
    m_double = value;
}

CZTVariant::CZTVariant(const zt_char *text) : CZTVariant()
{
    if (!text)
        return;
    m_type = String;
    m_text = text;
}

CZTVariant::CZTVariant(const std::string &text) : CZTVariant()
{
    m_type = String;
    m_text = text;
}

CZTVariant::CZTVariant(const CMultiByteString &text) : CZTVariant()
{
    m_type = MultiByteString;
    m_text = text.toStdString();
}

zt_int32 CZTVariant::metaTypeForName(const zt_char *name)
{
    if (!name)
        return -1;
    for (const TypeName &entry : typeNames)
        if (strcmp(entry.name, name) == 0)
            return entry.type;
    return -1;
}

const zt_char *CZTVariant::nameForType(zt_int32 type)
{
    if (type == Pointer)
        return "void*";
    for (const TypeName &entry : typeNames)
        if (entry.type == type)
            return entry.name;
    return "";
}

CZTVariant CZTVariant::converted(zt_int32 type) const
{
    CZTVariant result;
    if (m_type == Invalid)
        return result;
    if (type == m_type) {
        result = *this;
        return result;
    }

    if (isSignedType(type)) {
        zt_int64 min = 0;
        zt_int64 max = 0;
        signedLimits(type, &min, &max);
        zt_int64 value = 0;
        if (isSignedType(m_type) || m_type == Bool) {
            value = m_int;
        } else if (isUnsignedType(m_type)) {
            if (m_uint > static_cast<zt_uint64>(max))
                return result;
            value = static_cast<zt_int64>(m_uint);
        } else if (m_type == Float || m_type == Double) {
            // A fraction does not fit an integer; 2^63 is exact as a double.
            if (!std::isfinite(m_double) || std::trunc(m_double) != m_double || m_double < static_cast<double>(min) ||
                m_double >= -static_cast<double>(min))
                return result;
            value = static_cast<zt_int64>(m_double);
        } else if (isTextType(m_type)) {
            if (type == Char && m_text.size() == 1) {
                value = m_text[0];
            } else {
                bool negative = false;
                zt_uint64 magnitude = 0;
                if (!parseInteger(m_text, &negative, &magnitude))
                    return result;
                if (negative) {
                    if (magnitude > static_cast<zt_uint64>(max) + 1)
                        return result;
                    value = magnitude == static_cast<zt_uint64>(max) + 1 ? min : -static_cast<zt_int64>(magnitude);
                } else {
                    if (magnitude > static_cast<zt_uint64>(max))
                        return result;
                    value = static_cast<zt_int64>(magnitude);
                }
            }
        } else {
            return result;
        }
        if (value < min || value > max)
            return result;
        result.m_type = type;
        result.m_int = value;
        return result;
    }

    if (isUnsignedType(type)) {
        const zt_uint64 max = unsignedLimit(type);
        zt_uint64 value = 0;
        if (isSignedType(m_type) || m_type == Bool) {
            if (m_int < 0)
                return result;
            value = static_cast<zt_uint64>(m_int);
        } else if (isUnsignedType(m_type)) {
            value = m_uint;
        } else if (m_type == Float || m_type == Double) {
            if (!std::isfinite(m_double) || std::trunc(m_double) != m_double || m_double < 0 ||
                m_double >= static_cast<double>(max / 2 + 1) * 2.0)
                return result;
            value = static_cast<zt_uint64>(m_double);
        } else if (isTextType(m_type)) {
            bool negative = false;
            if (!parseInteger(m_text, &negative, &value))
                return result;
            if (negative && value != 0)
                return result;
        } else {
            return result;
        }
        if (value > max)
            return result;
        result.m_type = type;
        result.m_uint = value;
        return result;
    }

    switch (type) {
    case Bool: {
        bool value = false;
        if (isSignedType(m_type))
            value = m_int != 0;
        else if (isUnsignedType(m_type))
            value = m_uint != 0;
        else if (m_type == Float || m_type == Double)
            value = m_double != 0;
        else if (isTextType(m_type)) {
            const std::string text = trimmed(m_text);
            if (equalsNoCase(text, "true") || text == "1")
                value = true;
            else if (equalsNoCase(text, "false") || text == "0")
                value = false;
            else
                return result;
        } else
            return result;
        result.m_type = Bool;
        result.m_int = value ? 1 : 0;
        return result;
    }
    case Float:
    case Double: {
        double value = 0;
        if (isSignedType(m_type) || m_type == Bool)
            value = static_cast<double>(m_int);
        else if (isUnsignedType(m_type))
            value = static_cast<double>(m_uint);
        else if (m_type == Float || m_type == Double)
            value = m_double;
        else if (isTextType(m_type)) {
            if (!parseDouble(m_text, &value))
                return result;
        } else
            return result;
        if (type == Float && std::fabs(value) > FLT_MAX)
            return result;
        result.m_type = type;
        result.m_double = type == Float ? static_cast<double>(static_cast<float>(value)) : value;
        return result;
    }
    case String:
    case MultiByteString: {
        std::string text;
        if (isTextType(m_type))
            text = m_text;
        else if (m_type == Bool)
            text = m_int ? "true" : "false";
        else if (m_type == Char)
            text = std::string(1, static_cast<char>(m_int));
        else if (isSignedType(m_type))
            text = std::to_string(m_int);
        else if (isUnsignedType(m_type))
            text = std::to_string(m_uint);
        else if (m_type == Float || m_type == Double)
            text = formatDouble(m_type == Float ? static_cast<double>(static_cast<float>(m_double)) : m_double);
        else
            return result;
        result.m_type = type;
        result.m_text = text;
        return result;
    }
    default:
        // Pointers convert to nothing else, and nothing else to pointers.
        return result;
    }
}

bool CZTVariant::convertTo(zt_int32 type, void *storage) const
{
    if (!storage)
        return false;
    CZTVariant value = converted(type);
    switch (value.m_type) {
    case Bool: put<bool>(storage, value.m_int != 0); return true;
    case Char: put<zt_char>(storage, static_cast<zt_char>(value.m_int)); return true;
    case Int8: put<zt_int8>(storage, static_cast<zt_int8>(value.m_int)); return true;
    case UInt8: put<zt_uint8>(storage, static_cast<zt_uint8>(value.m_uint)); return true;
    case Int16: put<zt_int16>(storage, static_cast<zt_int16>(value.m_int)); return true;
    case UInt16: put<zt_uint16>(storage, static_cast<zt_uint16>(value.m_uint)); return true;
    case Int32: put<zt_int32>(storage, static_cast<zt_int32>(value.m_int)); return true;
    case UInt32: put<zt_uint32>(storage, static_cast<zt_uint32>(value.m_uint)); return true;
    case Int64: put<zt_int64>(storage, value.m_int); return true;
    case UInt64: put<zt_uint64>(storage, value.m_uint); return true;
    case Float: put<float>(storage, static_cast<float>(value.m_double)); return true;
    case Double: put<double>(storage, value.m_double); return true;
    case String: put<std::string>(storage, value.m_text); return true;
    case MultiByteString: put<CMultiByteString>(storage, CMultiByteString(value.m_text.c_str(), static_cast<zt_int32>(value.m_text.size()))); return true;
    case Pointer: put<void *>(storage, value.m_pointer); return true;
    default: return false;
    }
}

CZTVariant CZTVariant::fromStorage(zt_int32 type, const void *storage)
{
    CZTVariant result;
    if (!storage)
        return result;
    switch (type) {
    case Bool: return CZTVariant(get<bool>(storage));
    case Char: result.m_int = get<zt_char>(storage); break;
    case Int8: result.m_int = get<zt_int8>(storage); break;
    case UInt8: result.m_uint = get<zt_uint8>(storage); break;
    case Int16: result.m_int = get<zt_int16>(storage); break;
    case UInt16: result.m_uint = get<zt_uint16>(storage); break;
    case Int32: result.m_int = get<zt_int32>(storage); break;
    case UInt32: result.m_uint = get<zt_uint32>(storage); break;
    case Int64: result.m_int = get<zt_int64>(storage); break;
    case UInt64: result.m_uint = get<zt_uint64>(storage); break;
    case Float: result.m_double = get<float>(storage); break;
    case Double: result.m_double = get<double>(storage); break;
    case String: result.m_text = get<std::string>(storage); break;
    case MultiByteString: result.m_text = get<CMultiByteString>(storage).toStdString(); break;
    case Pointer: result.m_pointer = get<void *>(storage); break;
    default: return result;
    }
    result.m_type = type;
    return result;
}

bool CZTVariant::toBool(bool *ok) const
{
    CZTVariant v = converted(Bool);
    if (ok)
        *ok = v.isValid();
    return v.m_int != 0;
}

zt_int32 CZTVariant::toInt(bool *ok) const
{
    CZTVariant v = converted(Int32);
    if (ok)
        *ok = v.isValid();
    return static_cast<zt_int32>(v.m_int);
}

zt_uint32 CZTVariant::toUInt(bool *ok) const
{
    CZTVariant v = converted(UInt32);
    if (ok)
        *ok = v.isValid();
    return static_cast<zt_uint32>(v.m_uint);
}

zt_int64 CZTVariant::toInt64(bool *ok) const
{
    CZTVariant v = converted(Int64);
    if (ok)
        *ok = v.isValid();
    return v.m_int;
}

zt_uint64 CZTVariant::toUInt64(bool *ok) const
{
    CZTVariant v = converted(UInt64);
    if (ok)
        *ok = v.isValid();
    return v.m_uint;
}

double CZTVariant::toDouble(bool *ok) const
{
    CZTVariant v = converted(Double);
    if (ok)
        *ok = v.isValid();
    return v.m_double;
}

std::string CZTVariant::toString(bool *ok) const
{
    CZTVariant v = converted(String);
    if (ok)
        *ok = v.isValid();
    return v.m_text;
}

CMultiByteString CZTVariant::toMultiByteString(bool *ok) const
{
    CZTVariant v = converted(String);
    if (ok)
        *ok = v.isValid();
    return CMultiByteString(v.m_text.c_str(), static_cast<zt_int32>(v.m_text.size()));
}

void *CZTVariant::toPointer(bool *ok) const
{
    if (ok)
        *ok = m_type == Pointer;
    return m_type == Pointer ? m_pointer : NULL;
}

bool CZTVariant::operator==(const CZTVariant &other) const
{
    if (m_type != other.m_type)
        return false;
    if (m_type == Invalid)
        return true;
    if (isUnsignedType(m_type))
        return m_uint == other.m_uint;
    if (m_type == Float || m_type == Double)
        return m_double == other.m_double;
    if (isTextType(m_type))
        return m_text == other.m_text;
    if (m_type == Pointer)
        return m_pointer == other.m_pointer;
    return m_int == other.m_int;
}

CZTVariantStorage::CZTVariantStorage(zt_int32 type) : m_type(type), m_data(NULL)
{
    switch (type) {
    case CZTVariant::Bool: m_data = new bool(false); break;
    case CZTVariant::Char: m_data = new zt_char(0); break;
    case CZTVariant::Int8: m_data = new zt_int8(0); break;
    case CZTVariant::UInt8: m_data = new zt_uint8(0); break;
    case CZTVariant::Int16: m_data = new zt_int16(0); break;
    case CZTVariant::UInt16: m_data = new zt_uint16(0); break;
    case CZTVariant::Int32: m_data = new zt_int32(0); break;
    case CZTVariant::UInt32: m_data = new zt_uint32(0); break;
    case CZTVariant::Int64: m_data = new zt_int64(0); break;
    case CZTVariant::UInt64: m_data = new zt_uint64(0); break;
    case CZTVariant::Float: m_data = new float(0); break;
    case CZTVariant::Double: m_data = new double(0); break;
    case CZTVariant::String: m_data = new std::string(); break;
    case CZTVariant::MultiByteString: m_data = new CMultiByteString(); break;
    case CZTVariant::Pointer: m_data = new void *(NULL); break;
    default: m_type = CZTVariant::Invalid; break;
    }
}

CZTVariantStorage::~CZTVariantStorage()
{
    switch (m_type) {
    case CZTVariant::Bool: delete static_cast<bool *>(m_data); break;
    case CZTVariant::Char: delete static_cast<zt_char *>(m_data); break;
    case CZTVariant::Int8: delete static_cast<zt_int8 *>(m_data); break;
    case CZTVariant::UInt8: delete static_cast<zt_uint8 *>(m_data); break;
    case CZTVariant::Int16: delete static_cast<zt_int16 *>(m_data); break;
    case CZTVariant::UInt16: delete static_cast<zt_uint16 *>(m_data); break;
    case CZTVariant::Int32: delete static_cast<zt_int32 *>(m_data); break;
    case CZTVariant::UInt32: delete static_cast<zt_uint32 *>(m_data); break;
    case CZTVariant::Int64: delete static_cast<zt_int64 *>(m_data); break;
    case CZTVariant::UInt64: delete static_cast<zt_uint64 *>(m_data); break;
    case CZTVariant::Float: delete static_cast<float *>(m_data); break;
    case CZTVariant::Double: delete static_cast<double *>(m_data); break;
    case CZTVariant::String: delete static_cast<std::string *>(m_data); break;
    case CZTVariant::MultiByteString: delete static_cast<CMultiByteString *>(m_data); break;
    case CZTVariant::Pointer: delete static_cast<void **>(m_data); break;
    default: break;
    }
}

ZT_END_NAMESPACE
