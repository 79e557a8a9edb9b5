// The variant's text conversions, CZTVariant(type id, text), on one text
// per input (the first byte picks the type id, invalid ones included).
// Properties:
//  - a text converts exactly when a reader written here from the rules
//    (blanks around, a sign, decimal or 0x hexadecimal, within the type's
//    range; true/false/1/0 for bool; one character for a zt_char) takes
//    it, to the same value;
//  - a valid variant has the type asked for, its text converts back to an
//    equal variant, and so does its value through a string variant;
//  - type names and ids agree both ways.
#include "fuzz/fuzzsupport.h"
#include "platform/basalt/multibytestring.h"
#include "platform/basalt/ztvariant.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using zt_fuzz::check;
using ZT::CZTVariant;

// Form feed and vertical tab are not blanks here, so the reference readers refuse a number padded
// with them.
bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// For a text of blanks alone the first loop ends with from == to, the second never runs, and the
// result is empty.
std::string trim(const std::string &text)
{
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

// Sign and magnitude stay apart until the target type is known, so one reader serves both the
// signed and unsigned 64-bit ranges.
struct Integer {
    bool negative;
    unsigned __int128 magnitude;
};

// Blanks are dropped only at the ends: "- 5" fails because the blank after the sign is no digit.
std::optional<Integer> referenceInteger(const std::string &input)
{
    const std::string text = trim(input);
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    unsigned base = 10;
    // The prefix needs at least one character after it. A bare "0x" stays decimal and fails at the
    // x, while "-0x10" gives magnitude 16, negative.
    if (text.size() - at > 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    // Nothing is left to read: the text was empty, all blanks or a lone sign.
    if (at >= text.size())
        return std::nullopt;
    unsigned __int128 value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        // 99 is above both bases, so a character that is no digit falls to the same test as a
        // digit too large for the base.
        unsigned digit = 99;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        if (digit >= base)
            return std::nullopt;
        value = value * base + digit;
        // Testing after each digit keeps value below 2^64 before the next step, so value * 16 + 15
        // stays below 2^68 and cannot wrap, however long the text.
        if (value > std::numeric_limits<std::uint64_t>::max())
            return std::nullopt;
    }
    return Integer{negative && value != 0, value};
}

// A signed 128-bit number holds every magnitude with either sign, so the negation and both
// comparisons are exact for each T. For a signed 8-bit type "-128" fits and "128" does not.
template <typename T>
std::optional<__int128> inRange(const std::optional<Integer> &value)
{
    if (!value)
        return std::nullopt;
    const __int128 number = value->negative ? -static_cast<__int128>(value->magnitude)
                                            : static_cast<__int128>(value->magnitude);
    if (number < static_cast<__int128>(std::numeric_limits<T>::min()) ||
        number > static_cast<__int128>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return number;
}

// Case is folded for ASCII letters only, without the locale. " TRUE " reads as true, while "01"
// gives no value because the whole word must match.
std::optional<bool> referenceBool(const std::string &input)
{
    std::string text = trim(input);
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return std::nullopt;
}

// The integer the variant holds, through the widest conversions.
__int128 held(const CZTVariant &value, bool isUnsigned)
{
    bool ok = false;
    // Each side is widened before ?: joins them; a common unsigned 64-bit type would turn -1 into
    // 2^64 - 1.
    const __int128 number = isUnsigned ? static_cast<__int128>(value.toUInt64(&ok))
                                       : static_cast<__int128>(value.toInt64(&ok));
    check(ok, "a valid integer converts to 64 bits");
    return number;
}

template <typename T>
void checkInteger(const CZTVariant &value, const std::string &text, bool isChar = false)
{
    std::optional<__int128> expected;
    // A single character stands for itself: "7" is expected as 55, the code of the digit, but "65"
    // is read as the number 65. An empty text goes to the integer reader, which refuses it.
    if (isChar && text.size() == 1)
        expected = static_cast<__int128>(static_cast<T>(text[0]));
    else
        expected = inRange<T>(referenceInteger(text));
    check(value.isValid() == expected.has_value(), "an integer text converts exactly when it reads and fits");
    if (expected)
        check(held(value, !std::numeric_limits<T>::is_signed) == *expected, "the integer is the text's");
}

// Expects a valid value. The string variant is tried first because it is built from a std::string,
// which keeps its length even with a NUL inside.
void checkRoundTrip(const CZTVariant &value, ZT::zt_int32 type)
{
    bool ok = false;
    const std::string text = value.toString(&ok);
    check(ok, "a valid value has a text");
    check(CZTVariant(text).converted(type) == value, "the value converts back from a string variant");
    // A zt_char 0 writes as a NUL, which neither a C string nor a
    // multi-byte string holds.
    if (text.find('\0') != std::string::npos)
        return;
    check(CZTVariant(type, text.c_str()) == value, "the value's text converts back to it");
    check(CZTVariant(ZT::CMultiByteString(text.c_str())).converted(type) == value,
          "the value converts back from a multi-byte string variant");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The remainder 0 to 17 becomes an id from -1 to 16, so bytes 0 and 18 both ask for -1, the id
    // that stands for an unknown name below.
    const ZT::zt_int32 type = static_cast<ZT::zt_int32>(data[0] % 18) - 1;
    const std::string raw(reinterpret_cast<const char *>(data) + 1, size - 1);
    // The variant gets a C string, so the reference must stop at the same NUL. Without one, find
    // gives npos and the whole text stays.
    const std::string text = raw.substr(0, raw.find('\0'));
    const CZTVariant value(type, text.c_str());
    const std::string name = CZTVariant::nameForType(type);
    if (!name.empty() && type != CZTVariant::Pointer)
        check(CZTVariant::metaTypeForName(name.c_str()) == type, "a type's name gives its id");
    // The input text is also tried as a type name. If it is known, its id needs some name, not
    // necessarily this same text.
    check(CZTVariant::metaTypeForName(text.c_str()) == -1 || !std::string(CZTVariant::nameForType(
                                                                    CZTVariant::metaTypeForName(text.c_str())))
                                                                    .empty(),
          "a known name's id has a name");

    switch (type) {
    case CZTVariant::Bool: {
        const std::optional<bool> expected = referenceBool(text);
        check(value.isValid() == expected.has_value() && (!expected || value.toBool() == *expected),
              "a truth text converts exactly when it is one");
        break;
    }
    case CZTVariant::Char: checkInteger<ZT::zt_char>(value, text, true); break;
    case CZTVariant::Int8: checkInteger<ZT::zt_int8>(value, text); break;
    case CZTVariant::UInt8: checkInteger<ZT::zt_uint8>(value, text); break;
    case CZTVariant::Int16: checkInteger<ZT::zt_int16>(value, text); break;
    case CZTVariant::UInt16: checkInteger<ZT::zt_uint16>(value, text); break;
    case CZTVariant::Int32: checkInteger<ZT::zt_int32>(value, text); break;
    case CZTVariant::UInt32: checkInteger<ZT::zt_uint32>(value, text); break;
    case CZTVariant::Int64: checkInteger<ZT::zt_int64>(value, text); break;
    case CZTVariant::UInt64: checkInteger<ZT::zt_uint64>(value, text); break;
    case CZTVariant::Float:
    case CZTVariant::Double:
        // There is no reference reader for floating texts, so a refused one passes unchecked and
        // only an accepted value is tested.
        if (value.isValid()) {
            const double number = value.toDouble();
            check(std::isfinite(number), "a floating value is finite");
            // Narrowing and widening again changes any double that no float holds exactly, such as
            // the double nearest 0.1.
            if (type == CZTVariant::Float)
                check(static_cast<double>(static_cast<float>(number)) == number, "a float value is a float");
        }
        break;
    case CZTVariant::String:
    case CZTVariant::MultiByteString:
        // Even an empty text is valid here, and blanks at its ends must be kept, unlike in the
        // number readers.
        check(value.isValid() && value.toString() == text, "a text is its own string");
        break;
    default:
        check(!value.isValid(), "no text converts to a pointer or an unknown type");
        break;
    }
    if (value.isValid()) {
        check(value.type() == type, "a valid variant has the type asked for");
        checkRoundTrip(value, type);
    }
    return 0;
}
