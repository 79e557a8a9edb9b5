#include "platform/basalt/ztvariant.h"

#include "platform/basalt/multibytestring.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

ZT_BEGIN_NAMESPACE

namespace {

// How a type's value is held in a variant, and so which conversions apply.
enum class Kind { None, Bool, Signed, Unsigned, Floating, Text, Pointer };

template <zt_int32 Id, typename T, Kind K>
struct TypeTag {
    using Type = T;
    static constexpr zt_int32 id = Id;
    static constexpr Kind kind = K;
};

// Calls visit with the TypeTag of type, or fallback when type is not a
// storage type: the one switch over the type list.
template <typename Visit, typename Fallback>
auto visitType(zt_int32 type, Visit visit, Fallback fallback) -> decltype(fallback())
{
    switch (type) {
#define ZT_VARIANT_VISIT(id, T, kind, ...) \
    case CZTVariant::id: return visit(TypeTag<CZTVariant::id, T, Kind::kind>());
        ZT_VARIANT_TYPES(ZT_VARIANT_VISIT)
#undef ZT_VARIANT_VISIT
    default: return fallback();
    }
}

Kind kindOf(zt_int32 type)
{
    return visitType(type, [](auto tag) { return decltype(tag)::kind; }, [] { return Kind::None; });
}

struct TypeNames {
    zt_int32 type;
    Kind kind;
    const zt_char *names[3]; // the canonical name first, then aliases; the rest null
};

const TypeNames typeNames[] = {
#define ZT_VARIANT_NAMES(id, T, kind, ...) {CZTVariant::id, Kind::kind, {__VA_ARGS__}},
    ZT_VARIANT_TYPES(ZT_VARIANT_NAMES)
#undef ZT_VARIANT_NAMES
};

// The names metaTypeForName knows, by length: a name is compared only with
// those as long as itself. No text converts to a pointer, so values of
// pointer types are made elsewhere and their names stay unknown here.
struct TypeNameIndex {
    static const std::size_t longest = 31;
    struct Entry {
        const zt_char *name;
        zt_int32 type;
    };
    Entry entries[3 * sizeof typeNames / sizeof typeNames[0]];
    std::size_t firstOfLength[longest + 2]; // entries of length n: [firstOfLength[n], firstOfLength[n + 1])

    TypeNameIndex() : entries(), firstOfLength()
    {
        std::size_t count = 0;
        for (std::size_t length = 0; length <= longest; ++length) {
            firstOfLength[length] = count;
            for (const TypeNames &type : typeNames) {
                if (type.kind == Kind::Pointer)
                    continue;
                for (const zt_char *name : type.names)
                    if (name && strlen(name) == length)
                        entries[count++] = Entry{name, type.type};
            }
        }
        firstOfLength[longest + 1] = count;
    }
};

const TypeNameIndex &typeNameIndex()
{
    static const TypeNameIndex index;
    return index;
}

// What a variant holds, for the helpers below; the kind says which field.
struct Held {
    zt_int32 type;
    Kind kind;
    zt_int64 signedValue;    // Bool, Signed
    zt_uint64 unsignedValue; // Unsigned
    double floating;         // Floating
    std::string_view text;   // Text
    void *pointer;           // Pointer
};

// A text held with a NUL in it ends there as a CMultiByteString.
CMultiByteString multiByteOf(std::string_view text)
{
    return CMultiByteString(text.data(), static_cast<zt_int32>(text.size()));
}

void assignText(std::string *to, std::string_view text) { to->assign(text.data(), text.size()); }
void assignText(CMultiByteString *to, std::string_view text) { *to = multiByteOf(text); }

// A fixed set of four characters, so the result does not depend on the locale as isspace() would.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Surrounding white space is allowed in numbers and truth values: values in
// description files are often written with it.
std::string_view trimmed(std::string_view text)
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
bool parseInteger(std::string_view input, bool *negative, zt_uint64 *magnitude)
{
    const std::string_view text = trimmed(input);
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

#if !defined(__EMSCRIPTEN__)
// The whole of [first, last) in from_chars's general form.
bool decimalToDouble(const char *first, const char *last, double *value)
{
    auto result = std::from_chars(first, last, *value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == last;
}

// The shortest text that reads back as value.
std::string doubleToDecimal(double value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
#else
// Emscripten's standard library has no floating-point from_chars or
// to_chars: the C library's strtod and printf stand in, which in the
// browser always run in the "C" locale, so the answers are the same.

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool decimalToDouble(const char *first, const char *last, double *value)
{
    // strtod takes more than the general form (blanks, signs, hex, inf):
    // only that form is handed to it.
    const char *at = first;
    if (at != last && *at == '-')
        ++at;
    std::size_t digits = 0;
    for (; at != last && isDigit(*at); ++at)
        ++digits;
    if (at != last && *at == '.')
        for (++at; at != last && isDigit(*at); ++at)
            ++digits;
    if (digits == 0)
        return false;
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char *exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-'))
            ++exponent;
        const char *exponentDigits = exponent;
        while (exponent != last && isDigit(*exponent))
            ++exponent;
        if (exponent != exponentDigits)
            at = exponent;
    }
    if (at != last)
        return false;
    const std::string text(first, last);
    errno = 0;
    const double parsed = std::strtod(text.c_str(), NULL);
    // Out of range past the largest or below the least value; a subnormal
    // one counts, as from_chars reads it.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return false;
    *value = parsed;
    return true;
}

std::string doubleToDecimal(double value)
{
    char buffer[64];
    if (!std::isfinite(value)) {
        std::snprintf(buffer, sizeof buffer, "%g", value);
        return buffer;
    }
    // The fewest significant digits that read back as value, then as
    // to_chars writes them: fixed or scientific, whichever is shorter,
    // fixed on a tie.
    int precision = 1;
    for (; precision < 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
        if (std::strtod(buffer, NULL) == value)
            break;
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
    const std::string scientific = buffer;
    const std::size_t e = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (scientific[i] != '.')
            digits += scientific[i];
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string fixed;
    if (exponent >= 0 && digits.size() <= static_cast<std::size_t>(exponent) + 1) {
        // A whole number, which fixed notation writes exactly.
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        fixed = buffer;
    } else {
        if (exponent >= 0) {
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            fixed = digits.substr(0, whole) + "." + digits.substr(whole);
        } else {
            fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
        if (negative)
            fixed = "-" + fixed;
    }
    return fixed.size() <= scientific.size() ? fixed : scientific;
}
#endif

bool parseDouble(std::string_view input, double *value)
{
    const std::string_view text = trimmed(input);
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
    if (!decimalToDouble(first, last, &parsed) || !std::isfinite(parsed))
        return false;
    *value = negative ? -parsed : parsed;
    return true;
}

bool equalsNoCase(std::string_view text, const char *word)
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
    return doubleToDecimal(value);
}

// To integers: any value as sign and magnitude first, so that one check of
// the target's range serves every source. Zero is never negative.
struct Integer {
    bool negative;
    zt_uint64 magnitude;
};

Integer integerOf(zt_int64 value)
{
    if (value < 0)
        return {true, zt_uint64(0) - static_cast<zt_uint64>(value)};
    return {false, static_cast<zt_uint64>(value)};
}

// A fraction fits no integer, and no integer type reaches 2^64.
std::optional<Integer> integerOfDouble(double value)
{
    if (!std::isfinite(value) || std::trunc(value) != value || std::fabs(value) >= 18446744073709551616.0)
        return std::nullopt;
    return Integer{value < 0, static_cast<zt_uint64>(std::fabs(value))};
}

std::optional<Integer> integerOfText(std::string_view text, bool isChar)
{
    // One character written for a zt_char is that character, even a digit.
    if (isChar && text.size() == 1)
        return integerOf(text[0]);
    bool negative = false;
    zt_uint64 magnitude = 0;
    if (!parseInteger(text, &negative, &magnitude))
        return std::nullopt;
    return Integer{negative && magnitude != 0, magnitude};
}

std::optional<Integer> integerFrom(const Held &from, zt_int32 target)
{
    switch (from.kind) {
    case Kind::Bool:
    case Kind::Signed: return integerOf(from.signedValue);
    case Kind::Unsigned: return Integer{false, from.unsignedValue};
    case Kind::Floating: return integerOfDouble(from.floating);
    case Kind::Text: return integerOfText(from.text, target == CZTVariant::Char);
    default: return std::nullopt;
    }
}

// The integer held as T's kind, Invalid when it is outside T's range.
template <typename T, Kind K>
CZTVariant integerIn(const std::optional<Integer> &value)
{
    const zt_uint64 largest = static_cast<zt_uint64>(std::numeric_limits<T>::max());
    const zt_uint64 largestNegative =
        zt_uint64(0) - static_cast<zt_uint64>(static_cast<zt_int64>(std::numeric_limits<T>::min()));
    if (!value || value->magnitude > (value->negative ? largestNegative : largest))
        return CZTVariant();
    if constexpr (K == Kind::Signed) {
        // Negated one short of the magnitude, so that -2^63 never overflows.
        const zt_int64 number =
            value->negative ? -static_cast<zt_int64>(value->magnitude - 1) - 1 : static_cast<zt_int64>(value->magnitude);
        return CZTVariant(number);
    } else {
        return CZTVariant(value->magnitude);
    }
}

// To floating point.
std::optional<double> doubleOfText(std::string_view text)
{
    double value = 0;
    if (!parseDouble(text, &value))
        return std::nullopt;
    return value;
}

std::optional<double> doubleFrom(const Held &from)
{
    switch (from.kind) {
    case Kind::Bool:
    case Kind::Signed: return static_cast<double>(from.signedValue);
    case Kind::Unsigned: return static_cast<double>(from.unsignedValue);
    case Kind::Floating: return from.floating;
    case Kind::Text: return doubleOfText(from.text);
    default: return std::nullopt;
    }
}

// A value too large for a narrower type than double is refused, one that
// fits is rounded to it; double itself takes every value, infinities too.
template <typename T>
CZTVariant floatingIn(const std::optional<double> &value)
{
    const bool narrower = std::numeric_limits<T>::max() < std::numeric_limits<double>::max();
    if (!value || (narrower && std::fabs(*value) > std::numeric_limits<T>::max()))
        return CZTVariant();
    return CZTVariant(static_cast<double>(static_cast<T>(*value)));
}

// To a truth value.
std::optional<bool> boolOfText(std::string_view input)
{
    const std::string_view text = trimmed(input);
    if (equalsNoCase(text, "true") || text == "1")
        return true;
    if (equalsNoCase(text, "false") || text == "0")
        return false;
    return std::nullopt;
}

std::optional<bool> boolFrom(const Held &from)
{
    switch (from.kind) {
    case Kind::Bool:
    case Kind::Signed: return from.signedValue != 0;
    case Kind::Unsigned: return from.unsignedValue != 0;
    case Kind::Floating: return from.floating != 0;
    case Kind::Text: return boolOfText(from.text);
    default: return std::nullopt;
    }
}

// To text.
std::optional<std::string> textFrom(const Held &from)
{
    switch (from.kind) {
    case Kind::Text: return std::string(from.text);
    case Kind::Bool: return std::string(from.signedValue ? "true" : "false");
    case Kind::Signed:
        // A zt_char shows as the character it is.
        if (from.type == CZTVariant::Char)
            return std::string(1, static_cast<char>(from.signedValue));
        return std::to_string(from.signedValue);
    case Kind::Unsigned: return std::to_string(from.unsignedValue);
    case Kind::Floating: return formatDouble(from.floating);
    default: return std::nullopt;
    }
}

template <typename V>
CZTVariant variantOf(const std::optional<V> &value)
{
    return value ? CZTVariant(*value) : CZTVariant();
}

// from converted to the tag's type, held as that type's kind; Invalid when
// it does not convert or fit. Pointers convert to nothing else, and nothing
// else to pointers.
template <typename Tag>
CZTVariant convertedTo(Tag, const Held &from)
{
    using T = typename Tag::Type;
    if constexpr (Tag::kind == Kind::Bool)
        return variantOf(boolFrom(from));
    else if constexpr (Tag::kind == Kind::Signed || Tag::kind == Kind::Unsigned)
        return integerIn<T, Tag::kind>(integerFrom(from, Tag::id));
    else if constexpr (Tag::kind == Kind::Floating)
        return floatingIn<T>(doubleFrom(from));
    else if constexpr (Tag::kind == Kind::Text)
        return variantOf(textFrom(from));
    else
        return CZTVariant();
}

// Writes value, already of the tag's type, into storage of its C++ type.
template <typename Tag>
void store(Tag, const Held &value, void *storage)
{
    using T = typename Tag::Type;
    T *to = static_cast<T *>(storage);
    if constexpr (Tag::kind == Kind::Bool)
        *to = value.signedValue != 0;
    else if constexpr (Tag::kind == Kind::Signed)
        *to = static_cast<T>(value.signedValue);
    else if constexpr (Tag::kind == Kind::Unsigned)
        *to = static_cast<T>(value.unsignedValue);
    else if constexpr (Tag::kind == Kind::Floating)
        *to = static_cast<T>(value.floating);
    else if constexpr (Tag::kind == Kind::Text)
        assignText(to, value.text);
    else
        *to = value.pointer;
}

// The object at storage, held as the tag's kind.
template <typename Tag>
CZTVariant loaded(Tag, const void *storage)
{
    using T = typename Tag::Type;
    const T &value = *static_cast<const T *>(storage);
    if constexpr (Tag::kind == Kind::Signed)
        return CZTVariant(static_cast<zt_int64>(value));
    else if constexpr (Tag::kind == Kind::Unsigned)
        return CZTVariant(static_cast<zt_uint64>(value));
    else if constexpr (Tag::kind == Kind::Floating)
        return CZTVariant(static_cast<double>(value));
    else
        return CZTVariant(value); // bool, std::string, CMultiByteString, void *
}

const CZTVariant &reported(const CZTVariant &value, bool *ok)
{
    if (ok)
        *ok = value.isValid();
    return value;
}

} // namespace

// All value fields start at zero, which the getters rely on: a failed conversion yields a variant
// like this one, so they return 0, false or empty text.
CZTVariant::CZTVariant() : m_type(Invalid), m_int(0), m_uint(0), m_double(0), m_pointer(NULL) {}

CZTVariant::CZTVariant(zt_int32 type, const zt_char *text) : CZTVariant()
{
    if (!text)
        return;
    // The text is read where it is; only a text type keeps a copy.
    if (kindOf(type) == Kind::Text) {
        m_type = type;
        m_text = text;
        return;
    }
    const Held from{String, Kind::Text, 0, 0, 0, std::string_view(text), NULL};
    *this = visitType(type, [&from](auto tag) { return convertedTo(tag, from); }, [] { return CZTVariant(); });
    if (isValid())
        m_type = type;
}

CZTVariant::CZTVariant(const void *pointer) : CZTVariant()
{
    // A null pointer still makes a valid Pointer variant, unlike null text, which leaves the
    // variant Invalid.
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
    // The width of long differs between platforms; using Int64 for it gives the same type id on
    // all of them.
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
    // Null text gives an Invalid variant, while "" gives a valid, empty String.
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
    const TypeNameIndex &index = typeNameIndex();
    std::size_t length = 0;
    while (length <= TypeNameIndex::longest && name[length])
        ++length;
    if (length > TypeNameIndex::longest)
        return -1;
    for (std::size_t i = index.firstOfLength[length]; i < index.firstOfLength[length + 1]; ++i) {
        const TypeNameIndex::Entry &entry = index.entries[i];
        if (memcmp(entry.name, name, length) == 0)
            return entry.type;
    }
    return -1;
}

const zt_char *CZTVariant::nameForType(zt_int32 type)
{
    // Ids count from 1 in the order of the list.
    const std::size_t count = sizeof typeNames / sizeof typeNames[0];
    if (type < 1 || static_cast<std::size_t>(type) > count)
        return "";
    return typeNames[type - 1].names[0];
}

CZTVariant CZTVariant::converted(zt_int32 type) const
{
    if (m_type == Invalid)
        return CZTVariant();
    if (type == m_type)
        return *this;
    const Kind kind = kindOf(m_type);
    // Text to text keeps the bytes: one copy, not two.
    if (kind == Kind::Text && kindOf(type) == Kind::Text) {
        CZTVariant result(*this);
        result.m_type = type;
        return result;
    }
    const Held from{m_type, kind, m_int, m_uint, m_double, m_text, m_pointer};
    CZTVariant result = visitType(type, [&from](auto tag) { return convertedTo(tag, from); }, [] { return CZTVariant(); });
    if (result.isValid())
        result.m_type = type;
    return result;
}

bool CZTVariant::convertTo(zt_int32 type, void *storage) const
{
    if (!storage)
        return false;
    // A value of the type itself, or a text into a text type, is stored
    // straight from here.
    const Kind kind = kindOf(m_type);
    if (kind != Kind::None && (type == m_type || (kind == Kind::Text && kindOf(type) == Kind::Text))) {
        const Held held{type, kind, m_int, m_uint, m_double, m_text, m_pointer};
        return visitType(
            type, [&held, storage](auto tag) { store(tag, held, storage); return true; }, [] { return false; });
    }
    const CZTVariant value = converted(type);
    const Held held{value.m_type, kindOf(value.m_type), value.m_int, value.m_uint, value.m_double, value.m_text, value.m_pointer};
    return visitType(
        value.m_type, [&held, storage](auto tag) { store(tag, held, storage); return true; }, [] { return false; });
}

CZTVariant CZTVariant::fromStorage(zt_int32 type, const void *storage)
{
    if (!storage)
        return CZTVariant();
    CZTVariant result = visitType(type, [storage](auto tag) { return loaded(tag, storage); }, [] { return CZTVariant(); });
    if (result.isValid())
        result.m_type = type;
    return result;
}

bool CZTVariant::toBool(bool *ok) const { return reported(converted(Bool), ok).m_int != 0; }
zt_int32 CZTVariant::toInt(bool *ok) const { return static_cast<zt_int32>(reported(converted(Int32), ok).m_int); }
zt_uint32 CZTVariant::toUInt(bool *ok) const { return static_cast<zt_uint32>(reported(converted(UInt32), ok).m_uint); }
zt_int64 CZTVariant::toInt64(bool *ok) const { return reported(converted(Int64), ok).m_int; }
zt_uint64 CZTVariant::toUInt64(bool *ok) const { return reported(converted(UInt64), ok).m_uint; }
double CZTVariant::toDouble(bool *ok) const { return reported(converted(Double), ok).m_double; }
std::string CZTVariant::toString(bool *ok) const { return reported(converted(String), ok).m_text; }

CMultiByteString CZTVariant::toMultiByteString(bool *ok) const
{
    return multiByteOf(reported(converted(String), ok).m_text);
}

void *CZTVariant::toPointer(bool *ok) const
{
    // Asks for the type directly, as no other type converts to Pointer.
    if (ok)
        *ok = m_type == Pointer;
    return m_type == Pointer ? m_pointer : NULL;
}

bool CZTVariant::operator==(const CZTVariant &other) const
{
    if (m_type != other.m_type)
        return false;
    switch (kindOf(m_type)) {
    case Kind::Bool:
    case Kind::Signed: return m_int == other.m_int;
    case Kind::Unsigned: return m_uint == other.m_uint;
    case Kind::Floating: return m_double == other.m_double;
    case Kind::Text: return m_text == other.m_text;
    case Kind::Pointer: return m_pointer == other.m_pointer;
    default: return true; // both Invalid
    }
}

CZTVariantStorage::CZTVariantStorage(zt_int32 type) : m_type(type), m_data(NULL)
{
    m_data = visitType(
        type, [](auto tag) -> void * { return new typename decltype(tag)::Type(); }, []() -> void * { return NULL; });
    if (!m_data)
        m_type = CZTVariant::Invalid;
}

CZTVariantStorage::~CZTVariantStorage()
{
    visitType(
        m_type, [this](auto tag) { delete static_cast<typename decltype(tag)::Type *>(m_data); }, [] {});
}

ZT_END_NAMESPACE
