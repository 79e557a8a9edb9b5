/*
 * Tests the variant that carries property values: type ids and names, construction from text,
 * conversion, equality, raw storage and typed accessors. metaTypeForName turns a type name into an
 * id, id and text make a value, and converted, convertTo or an accessor such as toInt turns that
 * into another type. A number that does not fit an integer type, by range or by a fraction, is
 * refused instead of cut. Failure shows as an invalid variant, a false result or ok set to false.
 * CZTVariantStorage provides the typed memory that convertTo fills and fromStorage reads.
 */
#include "platform/basalt/multibytestring.h"
#include "platform/basalt/ztvariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

ZT_USE_NAMESPACE

namespace {

// Ids travel between libraries and programs as numbers: they never move.
TEST(ZTVariant, TypeIdsAndCanonicalNames)
{
    struct Row {
        zt_int32 id;
        zt_int32 type;
        const char *name;
    };
    // The id column holds plain numbers, so renumbering the enumeration fails here even when all
    // code is rebuilt together. Int32 is called int and not zt_int32. Invalid has an empty name,
    // as have the ids just outside 0 to 15.
    const Row rows[] = {
        {0, CZTVariant::Invalid, ""},
        {1, CZTVariant::Bool, "bool"},
        {2, CZTVariant::Char, "zt_char"},
        {3, CZTVariant::Int8, "zt_int8"},
        {4, CZTVariant::UInt8, "zt_uint8"},
        {5, CZTVariant::Int16, "zt_int16"},
        {6, CZTVariant::UInt16, "zt_uint16"},
        {7, CZTVariant::Int32, "int"},
        {8, CZTVariant::UInt32, "zt_uint32"},
        {9, CZTVariant::Int64, "zt_int64"},
        {10, CZTVariant::UInt64, "zt_uint64"},
        {11, CZTVariant::Float, "float"},
        {12, CZTVariant::Double, "double"},
        {13, CZTVariant::String, "string"},
        {14, CZTVariant::MultiByteString, "CMultiByteString"},
        {15, CZTVariant::Pointer, "void*"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.id, row.type);
        EXPECT_STREQ(row.name, CZTVariant::nameForType(row.type));
    }
    EXPECT_STREQ("", CZTVariant::nameForType(-1));
    EXPECT_STREQ("", CZTVariant::nameForType(16));
    EXPECT_STREQ("zt_uint16", CZTVariant(CZTVariant::UInt16, "1").typeName());
}

TEST(ZTVariant, MetaTypeForName)
{
    struct Row {
        const char *name;
        zt_int32 type;
    };
    // Several spellings may lead to one id, so the way back can give another name: short is Int16,
    // which nameForType calls zt_int16. The match is exact in case, length and blanks, so int with
    // a trailing blank is unknown. Unknown names give -1 and not 0, the id of Invalid. The near
    // misses, such as zt_int9 against zt_int8, would slip through a comparison of the length or of
    // the first letters alone.
    const Row rows[] = {
        {"bool", CZTVariant::Bool},         {"int", CZTVariant::Int32},         {"string", CZTVariant::String},
        {"double", CZTVariant::Double},     {"float", CZTVariant::Float},       {"zt_char", CZTVariant::Char},
        {"zt_int8", CZTVariant::Int8},      {"zt_uint8", CZTVariant::UInt8},    {"zt_int16", CZTVariant::Int16},
        {"zt_uint16", CZTVariant::UInt16},  {"zt_int32", CZTVariant::Int32},    {"zt_uint32", CZTVariant::UInt32},
        {"zt_int64", CZTVariant::Int64},    {"zt_uint64", CZTVariant::UInt64},  {"CMultiByteString", CZTVariant::MultiByteString},
        {"char", CZTVariant::Char},         {"short", CZTVariant::Int16},       {"unsigned", CZTVariant::UInt32},
        {"std::string", CZTVariant::String},
        {"Int", -1},                        {"CHMIImage", -1},                  {"", -1},
        {"int ", -1},
        // As long as a known name, or one short or over.
        {"inT", -1},                        {"zt_int9", -1},                    {"zt_uint1", -1},
        {"unsigneD", -1},                   {"std::strinG", -1},                {"CMultiByteStrinG", -1},
        {"in", -1},                         {"zt_uint6", -1},                   {"CMultiByteStrings", -1},
        {"std::string_with_a_name_longer_than_any_type_name", -1},
        // No text converts to a pointer, so a pointer type's value must come
        // from elsewhere (the loader's resource manager).
        {"void*", -1},                      {"CWidget*", -1},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.type, CZTVariant::metaTypeForName(row.name)) << row.name;
    EXPECT_EQ(-1, CZTVariant::metaTypeForName(nullptr));
    EXPECT_STREQ("zt_uint16", CZTVariant::nameForType(CZTVariant::UInt16));
    EXPECT_STREQ("", CZTVariant::nameForType(99));
}

// Floating text must give a finite number: nan, inf and 1e999 fail, and so does 1e39 for float,
// whose largest value is about 3.4e38. Empty text is a valid string but not a valid number or
// bool.
TEST(ZTVariant, FromTypeAndText)
{
    struct Row {
        const char *typeName;
        const char *text;
        bool valid;
        const char *asText; // toString of the result when valid
    };
    // Integers take blanks around them, a sign and a 0x prefix; a leading zero does not mean
    // octal, so 010 is 10. The whole text must be used, so 42abc fails. The range is that of the
    // named type: 65535 fits zt_uint16 and 65536 does not, and -0 passes for an unsigned type
    // where -1 fails. A single character is a zt_char as it stands, so 5 stays the character 5,
    // while 65 is read as a code and gives A.
    const Row rows[] = {
        {"int", "42", true, "42"},
        {"int", " 42\t", true, "42"},
        {"int", "+7", true, "7"},
        {"int", "0x1F", true, "31"},
        {"int", "010", true, "10"},
        {"int", "-0", true, "0"},
        {"int", "2147483647", true, "2147483647"},
        {"int", "-2147483648", true, "-2147483648"},
        {"int", "2147483648", false, ""},
        {"int", "-2147483649", false, ""},
        {"int", "abc", false, ""},
        {"int", "", false, ""},
        {"int", "-", false, ""},
        {"int", "0x", false, ""},
        {"int", "4 2", false, ""},
        {"int", "42abc", false, ""},
        {"int", "1.5", false, ""},
        {"int", "true", false, ""},
        {"int", "99999999999999999999999", false, ""},
        {"zt_uint16", "65535", true, "65535"},
        {"zt_uint16", "65536", false, ""},
        {"zt_uint16", "70000", false, ""},
        {"zt_uint16", "-1", false, ""},
        {"zt_uint16", "-0", true, "0"},
        {"zt_int8", "-128", true, "-128"},
        {"zt_int8", "-129", false, ""},
        {"zt_int8", "128", false, ""},
        {"zt_uint8", "255", true, "255"},
        {"zt_uint8", "0xFF", true, "255"},
        {"zt_uint8", "256", false, ""},
        {"zt_int16", "-32768", true, "-32768"},
        {"zt_int16", "32768", false, ""},
        {"zt_uint32", "4294967295", true, "4294967295"},
        {"zt_uint32", "4294967296", false, ""},
        {"zt_int64", "-9223372036854775808", true, "-9223372036854775808"},
        {"zt_int64", "0x7FFFFFFFFFFFFFFF", true, "9223372036854775807"},
        {"zt_int64", "9223372036854775808", false, ""},
        {"zt_uint64", "18446744073709551615", true, "18446744073709551615"},
        {"zt_uint64", "-0x0", true, "0"},
        {"zt_uint64", "18446744073709551616", false, ""},
        {"bool", "true", true, "true"},
        {"bool", " FALSE ", true, "false"},
        {"bool", "True", true, "true"},
        {"bool", "1", true, "true"},
        {"bool", "0", true, "false"},
        {"bool", "yes", false, ""},
        {"bool", "2", false, ""},
        {"bool", "", false, ""},
        {"double", "2.5", true, "2.5"},
        {"double", "-1e3", true, "-1000"},
        {"double", "+0.25", true, "0.25"},
        {"double", " 7 ", true, "7"},
        {"double", "abc", false, ""},
        {"double", "1e999", false, ""},
        {"double", "nan", false, ""},
        {"double", "inf", false, ""},
        {"double", "--1", false, ""},
        {"double", "+-1", false, ""},
        {"float", "1e39", false, ""},
        {"float", "0.5", true, "0.5"},
        // A float keeps a float's precision; its text shows the double it is.
        {"float", "0.1", true, "0.10000000149011612"},
        {"string", "any text", true, "any text"},
        {"string", "", true, ""},
        {"CMultiByteString", "bytes", true, "bytes"},
        {"zt_char", "A", true, "A"},
        {"zt_char", "5", true, "5"},
        {"zt_char", "65", true, "A"},
        {"zt_char", "300", false, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.typeName) + " \"" + row.text + "\"");
        const zt_int32 type = CZTVariant::metaTypeForName(row.typeName);
        CZTVariant v(type, row.text);
        EXPECT_EQ(row.valid, v.isValid());
        if (row.valid) {
            EXPECT_EQ(type, v.type());
            EXPECT_EQ(row.asText, v.toString());
        } else {
            // A failed parse does not keep the requested type.
            EXPECT_EQ(CZTVariant::Invalid, v.type());
        }
    }
    // Null text, an id outside the known ones and the pointer type each give an invalid value; a
    // pointer is not made from text even when the text looks like an address.
    EXPECT_FALSE(CZTVariant(CZTVariant::Int32, nullptr).isValid());
    EXPECT_FALSE(CZTVariant(-1, "1").isValid());
    EXPECT_FALSE(CZTVariant(99, "1").isValid());
    EXPECT_FALSE(CZTVariant(CZTVariant::Pointer, "0x1234").isValid());
}

TEST(ZTVariant, ConversionsBetweenKinds)
{
    // Doubles have to be checked before the cast, since casting a NaN, an infinity or an
    // out-of-range double to an integer is undefined in C++. The 64-bit edges are uneven: -2^63 is
    // a valid Int64 but 2^63 is not, and 18446744073709549568, or 2^64 - 2048, is the largest
    // double below 2^64 and so the last to fit UInt64. The other way, the UInt64 maximum has no
    // exact double and rounds up to 2^64, which is accepted.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        CZTVariant from;
        zt_int32 to;
        bool valid;
        CZTVariant expected;
    };
    // Between integers the value is kept or the conversion fails: -1 does not wrap to 4294967295
    // as UInt32. A number becomes a bool by being nonzero, so 5 and -0.5 are true, though the text
    // 2 is no bool. Likewise true gives 1, while the text "true" is no integer. A Char converts by
    // its code, so the character 5 gives 53, whereas the text 12 is parsed to 12. Pointers become
    // neither numbers nor text, and numbers and text do not become pointers.
    const Row rows[] = {
        {CZTVariant(3.0), CZTVariant::Int32, true, CZTVariant(3)},
        {CZTVariant(3.5), CZTVariant::Int32, false, CZTVariant()},
        {CZTVariant(-1), CZTVariant::UInt32, false, CZTVariant()},
        {CZTVariant(70000), CZTVariant::UInt16, false, CZTVariant()},
        {CZTVariant(65535), CZTVariant::UInt16, true, CZTVariant(CZTVariant::UInt16, "65535")},
        {CZTVariant(4294967295u), CZTVariant::Int32, false, CZTVariant()},
        {CZTVariant(9223372036854775807LL), CZTVariant::UInt64, true, CZTVariant(9223372036854775807ULL)},
        {CZTVariant(18446744073709551615ULL), CZTVariant::Int64, false, CZTVariant()},
        {CZTVariant(9.3e18), CZTVariant::Int64, false, CZTVariant()},
        {CZTVariant(-0.0), CZTVariant::UInt8, true, CZTVariant(CZTVariant::UInt8, "0")},
        {CZTVariant(true), CZTVariant::Int32, true, CZTVariant(1)},
        {CZTVariant(0), CZTVariant::Bool, true, CZTVariant(false)},
        {CZTVariant(5u), CZTVariant::Bool, true, CZTVariant(true)},
        {CZTVariant(12), CZTVariant::Double, true, CZTVariant(12.0)},
        {CZTVariant(1e300), CZTVariant::Float, false, CZTVariant()},
        {CZTVariant(-7), CZTVariant::String, true, CZTVariant("-7")},
        {CZTVariant(false), CZTVariant::String, true, CZTVariant("false")},
        {CZTVariant(0.1), CZTVariant::String, true, CZTVariant("0.1")},
        {CZTVariant("12"), CZTVariant::MultiByteString, true, CZTVariant(CMultiByteString("12"))},
        {CZTVariant(CMultiByteString("12")), CZTVariant::Int16, true, CZTVariant(CZTVariant::Int16, "12")},
        {CZTVariant(static_cast<void *>(nullptr)), CZTVariant::Int32, false, CZTVariant()},
        {CZTVariant(static_cast<void *>(nullptr)), CZTVariant::String, false, CZTVariant()},
        {CZTVariant(1), CZTVariant::Pointer, false, CZTVariant()},
        {CZTVariant(), CZTVariant::Int32, false, CZTVariant()},
        {CZTVariant(1), 99, false, CZTVariant()},
        // integers between widths and signedness
        {CZTVariant(-1), CZTVariant::Int8, true, CZTVariant(CZTVariant::Int8, "-1")},
        {CZTVariant(-129), CZTVariant::Int8, false, CZTVariant()},
        {CZTVariant(127u), CZTVariant::Int8, true, CZTVariant(CZTVariant::Int8, "127")},
        {CZTVariant(128u), CZTVariant::Int8, false, CZTVariant()},
        {CZTVariant(true), CZTVariant::UInt8, true, CZTVariant(CZTVariant::UInt8, "1")},
        {CZTVariant(CZTVariant::Int8, "-5"), CZTVariant::Int64, true, CZTVariant(-5LL)},
        {CZTVariant(CZTVariant::UInt8, "200"), CZTVariant::Int16, true, CZTVariant(CZTVariant::Int16, "200")},
        {CZTVariant(65), CZTVariant::Char, true, CZTVariant(CZTVariant::Char, "A")},
        {CZTVariant(CZTVariant::Char, "5"), CZTVariant::Int32, true, CZTVariant(53)},
        // whole doubles at the edges of the integer ranges
        {CZTVariant(-128.0), CZTVariant::Int8, true, CZTVariant(CZTVariant::Int8, "-128")},
        {CZTVariant(-129.0), CZTVariant::Int8, false, CZTVariant()},
        {CZTVariant(255.0), CZTVariant::UInt8, true, CZTVariant(CZTVariant::UInt8, "255")},
        {CZTVariant(256.0), CZTVariant::UInt8, false, CZTVariant()},
        {CZTVariant(-1.0), CZTVariant::UInt8, false, CZTVariant()},
        {CZTVariant(-9223372036854775808.0), CZTVariant::Int64, true, CZTVariant(CZTVariant::Int64, "-9223372036854775808")},
        {CZTVariant(9223372036854775808.0), CZTVariant::Int64, false, CZTVariant()},
        {CZTVariant(18446744073709549568.0), CZTVariant::UInt64, true, CZTVariant(18446744073709549568ULL)},
        {CZTVariant(18446744073709551616.0), CZTVariant::UInt64, false, CZTVariant()},
        {CZTVariant(inf), CZTVariant::Int32, false, CZTVariant()},
        {CZTVariant(nan), CZTVariant::UInt32, false, CZTVariant()},
        // to and from floating point and text
        {CZTVariant(true), CZTVariant::Double, true, CZTVariant(1.0)},
        {CZTVariant(18446744073709551615ULL), CZTVariant::Double, true, CZTVariant(18446744073709551616.0)},
        {CZTVariant(3), CZTVariant::Float, true, CZTVariant(CZTVariant::Float, "3")},
        {CZTVariant(0.1), CZTVariant::Float, true, CZTVariant(CZTVariant::Float, "0.1")},
        {CZTVariant(CZTVariant::Float, "0.5"), CZTVariant::Double, true, CZTVariant(0.5)},
        {CZTVariant(inf), CZTVariant::Float, false, CZTVariant()},
        {CZTVariant("1e39"), CZTVariant::Float, false, CZTVariant()},
        {CZTVariant(" 7 "), CZTVariant::Double, true, CZTVariant(7.0)},
        {CZTVariant("true"), CZTVariant::Int32, false, CZTVariant()},
        {CZTVariant(0.0), CZTVariant::Bool, true, CZTVariant(false)},
        {CZTVariant(-0.5), CZTVariant::Bool, true, CZTVariant(true)},
        {CZTVariant(CZTVariant::Char, "A"), CZTVariant::String, true, CZTVariant("A")},
        {CZTVariant(CZTVariant::UInt8, "200"), CZTVariant::MultiByteString, true, CZTVariant(CMultiByteString("200"))},
        {CZTVariant(CMultiByteString("x")), CZTVariant::String, true, CZTVariant("x")},
        {CZTVariant("x"), CZTVariant::Pointer, false, CZTVariant()},
    };
    for (std::size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        const Row &row = rows[i];
        CZTVariant result = row.from.converted(row.to);
        EXPECT_EQ(row.valid, result.isValid()) << "row " << i;
        // Equality covers the type, so this checks the target type too. Failed rows pass because
        // two invalid variants are equal.
        EXPECT_EQ(row.expected, result) << "row " << i;
    }
}

TEST(ZTVariant, EqualityNeedsTypeAndValue)
{
    int target = 0;
    struct Row {
        CZTVariant a;
        CZTVariant b;
        bool equal;
    };
    // Nothing is converted for a comparison: int 1 differs from unsigned 1 and from true, and 0.5
    // as a double differs from 0.5 as a float, although both hold it exactly. The two string types
    // are unequal with the same text as well. Code that wants equality by value has to convert one
    // side first.
    const Row rows[] = {
        {CZTVariant(), CZTVariant(), true},
        {CZTVariant(1), CZTVariant(1), true},
        {CZTVariant(1), CZTVariant(2), false},
        {CZTVariant(1), CZTVariant(1u), false},
        {CZTVariant(1), CZTVariant(true), false},
        {CZTVariant(1u), CZTVariant(1u), true},
        {CZTVariant(1u), CZTVariant(2u), false},
        {CZTVariant(0.5), CZTVariant(0.5), true},
        {CZTVariant(0.5), CZTVariant(CZTVariant::Float, "0.5"), false},
        {CZTVariant("a"), CZTVariant("a"), true},
        {CZTVariant("a"), CZTVariant("b"), false},
        {CZTVariant("a"), CZTVariant(CMultiByteString("a")), false},
        {CZTVariant(&target), CZTVariant(&target), true},
        {CZTVariant(&target), CZTVariant(static_cast<void *>(nullptr)), false},
        {CZTVariant(), CZTVariant(0), false},
    };
    for (std::size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        EXPECT_EQ(rows[i].equal, rows[i].a == rows[i].b) << "row " << i;
        EXPECT_EQ(!rows[i].equal, rows[i].a != rows[i].b) << "row " << i;
    }
}

TEST(ZTVariant, ConvertToLeavesStorageAloneOnFailure)
{
    // 70000 is above 65535, so the 7 stays. A caller can thus keep a default in the storage and
    // try a conversion over it.
    zt_uint16 number = 7;
    EXPECT_FALSE(CZTVariant("70000").convertTo(CZTVariant::UInt16, &number));
    EXPECT_EQ(7, number);
    EXPECT_TRUE(CZTVariant("8").convertTo(CZTVariant::UInt16, &number));
    EXPECT_EQ(8, number);

    std::string text = "old";
    // The variant holds the address of text, and text is also the target. A pointer has no text
    // form, so the call fails and the old content remains.
    EXPECT_FALSE(CZTVariant(static_cast<void *>(&text)).convertTo(CZTVariant::String, &text));
    EXPECT_EQ("old", text);
    EXPECT_TRUE(CZTVariant(42).convertTo(CZTVariant::String, &text));
    EXPECT_EQ("42", text);
    // Null storage and an unknown type id are reported with false, not written to.
    EXPECT_FALSE(CZTVariant(1).convertTo(CZTVariant::Int32, nullptr));
    EXPECT_FALSE(CZTVariant(1).convertTo(99, &number));
    EXPECT_EQ(8, number);
}

// convertTo gets a bare address, so the type id alone tells it how much to write. Each variable
// must therefore have the C++ type that belongs to its id; a zt_int8 passed with Int32 would have
// the bytes next to it overwritten.
TEST(ZTVariant, ConvertToWritesTheStorageType)
{
    bool flag = false;
    ASSERT_TRUE(CZTVariant("true").convertTo(CZTVariant::Bool, &flag));
    EXPECT_TRUE(flag);
    zt_int8 small = 0;
    ASSERT_TRUE(CZTVariant(-128).convertTo(CZTVariant::Int8, &small));
    EXPECT_EQ(-128, small);
    zt_uint64 big = 0;
    ASSERT_TRUE(CZTVariant("18446744073709551615").convertTo(CZTVariant::UInt64, &big));
    EXPECT_EQ(18446744073709551615ULL, big);
    float single = 0;
    ASSERT_TRUE(CZTVariant("0.1").convertTo(CZTVariant::Float, &single));
    // Compared with 0.1f and not 0.1, as the float nearest to 0.1 is a different number from the
    // nearest double.
    EXPECT_EQ(0.1f, single);
    CMultiByteString bytes;
    ASSERT_TRUE(CZTVariant(12).convertTo(CZTVariant::MultiByteString, &bytes));
    EXPECT_TRUE(bytes == "12");
    int target = 0;
    void *pointer = nullptr;
    // Storage for a pointer is a void* variable, hence the address of pointer; what is written
    // there is the address of target.
    ASSERT_TRUE(CZTVariant(&target).convertTo(CZTVariant::Pointer, &pointer));
    EXPECT_EQ(&target, pointer);
}

TEST(ZTVariant, StorageRoundTrip)
{
    // Relies on the ids from Bool to Pointer running from 1 to 15 without gaps. A type added after
    // Pointer needs a new upper bound here.
    for (zt_int32 type = CZTVariant::Bool; type <= CZTVariant::Pointer; ++type) {
        SCOPED_TRACE(CZTVariant::nameForType(type));
        // The int 1 converts to every type in the loop but Pointer: it gives true, the character
        // with code 1, 1.0 or the text 1. For Pointer the address of the loop variable serves,
        // which is not null and stays valid through the pass.
        CZTVariant value = type == CZTVariant::Pointer ? CZTVariant(static_cast<void *>(&type)) : CZTVariant(1).converted(type);
        ASSERT_TRUE(value.isValid());
        CZTVariantStorage storage(type);
        ASSERT_NE(nullptr, storage.data());
        EXPECT_EQ(type, storage.type());
        ASSERT_TRUE(value.convertTo(type, storage.data()));
        // The id must be the one the storage was made for, since the address itself carries no
        // type.
        EXPECT_EQ(value, CZTVariant::fromStorage(type, storage.data()));
    }
    // Invalid and unknown ids get no memory, so data() is null and has to be checked before use.
    // An unknown id is not kept either: 99 is reported as Invalid.
    CZTVariantStorage none(CZTVariant::Invalid);
    EXPECT_EQ(nullptr, none.data());
    CZTVariantStorage unknown(99);
    EXPECT_EQ(nullptr, unknown.data());
    EXPECT_EQ(CZTVariant::Invalid, unknown.type());
    EXPECT_FALSE(CZTVariant::fromStorage(CZTVariant::Int32, nullptr).isValid());
    zt_int32 number = 5;
    EXPECT_FALSE(CZTVariant::fromStorage(99, &number).isValid());
}

TEST(ZTVariant, StorageStartsEmpty)
{
    struct Row {
        zt_int32 type;
        // A std::string and not a C string, because the Char row expects a text of one zero
        // character, which a C string would show as empty.
        std::string asText;
    };
    // New storage already holds zero, false or an empty string, so it may be read before anything
    // is written to it. Pointer is not in the list because it has no text; it is checked after the
    // loop through toPointer.
    const Row rows[] = {
        {CZTVariant::Bool, "false"},   {CZTVariant::Char, std::string(1, '\0')},
        {CZTVariant::Int8, "0"},       {CZTVariant::UInt8, "0"},
        {CZTVariant::Int16, "0"},      {CZTVariant::UInt16, "0"},
        {CZTVariant::Int32, "0"},      {CZTVariant::UInt32, "0"},
        {CZTVariant::Int64, "0"},      {CZTVariant::UInt64, "0"},
        {CZTVariant::Float, "0"},      {CZTVariant::Double, "0"},
        {CZTVariant::String, ""},      {CZTVariant::MultiByteString, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(CZTVariant::nameForType(row.type));
        CZTVariantStorage storage(row.type);
        const CZTVariant value = CZTVariant::fromStorage(row.type, storage.data());
        EXPECT_EQ(row.type, value.type());
        EXPECT_EQ(row.asText, value.toString());
    }
    CZTVariantStorage pointer(CZTVariant::Pointer);
    const CZTVariant value = CZTVariant::fromStorage(CZTVariant::Pointer, pointer.data());
    EXPECT_EQ(CZTVariant::Pointer, value.type());
    EXPECT_EQ(nullptr, value.toPointer());
}

// A property may hold what no description text could give it.
TEST(ZTVariant, FloatStorageKeepsWhatItHolds)
{
    // fromStorage takes the float as it is, while converting a double to Float refuses infinity.
    // Infinity can thus be read from storage but not reached by a conversion.
    float single = std::numeric_limits<float>::infinity();
    const CZTVariant infinite = CZTVariant::fromStorage(CZTVariant::Float, &single);
    ASSERT_EQ(CZTVariant::Float, infinite.type());
    EXPECT_EQ(std::numeric_limits<double>::infinity(), infinite.toDouble());
    EXPECT_FALSE(CZTVariant(std::numeric_limits<double>::infinity()).converted(CZTVariant::Float).isValid());

    single = std::numeric_limits<float>::quiet_NaN();
    const CZTVariant notANumber = CZTVariant::fromStorage(CZTVariant::Float, &single);
    ASSERT_EQ(CZTVariant::Float, notANumber.type());
    // NaN is unequal to itself, so isnan is needed where the infinity above is compared directly.
    EXPECT_TRUE(std::isnan(notANumber.toDouble()));
}

TEST(ZTVariant, AccessorsReportFailure)
{
    int target = 0;
    struct Row {
        const char *what;
        // The accessors return different types, so each row makes its own comparison and hands
        // back only whether the value matched.
        std::function<bool(bool *ok)> givesExpected; // the value, whatever ok says
        bool ok;
    };
    // A failed accessor returns zero, false, null or an empty string. These can be real values
    // too, so only ok tells them apart: toInt gives 0 for the text abc as it does for the number
    // 0. In the toInt64 row 9223372036854775808 is 2^63, one above the largest zt_int64.
    const Row rows[] = {
        {"toInt abc", [](bool *ok) { return CZTVariant("abc").toInt(ok) == 0; }, false},
        {"toInt 12", [](bool *ok) { return CZTVariant("12").toInt(ok) == 12; }, true},
        {"toUInt -3", [](bool *ok) { return CZTVariant(-3).toUInt(ok) == 0u; }, false},
        {"toUInt 3", [](bool *ok) { return CZTVariant(3).toUInt(ok) == 3u; }, true},
        {"toInt64 text", [](bool *ok) { return CZTVariant("-9223372036854775808").toInt64(ok) == std::numeric_limits<zt_int64>::min(); }, true},
        {"toInt64 2^63", [](bool *ok) { return CZTVariant(9223372036854775808ULL).toInt64(ok) == 0; }, false},
        {"toUInt64 -1", [](bool *ok) { return CZTVariant(-1).toUInt64(ok) == 0u; }, false},
        {"toUInt64 max", [](bool *ok) { return CZTVariant("0xFFFFFFFFFFFFFFFF").toUInt64(ok) == 18446744073709551615ULL; }, true},
        {"toDouble 1.5", [](bool *ok) { return CZTVariant("1.5").toDouble(ok) == 1.5; }, true},
        {"toDouble pointer", [&target](bool *ok) { return CZTVariant(&target).toDouble(ok) == 0; }, false},
        {"toBool true", [](bool *ok) { return CZTVariant("true").toBool(ok); }, true},
        {"toBool maybe", [](bool *ok) { return !CZTVariant("maybe").toBool(ok); }, false},
        {"toPointer", [&target](bool *ok) { return CZTVariant(static_cast<void *>(&target)).toPointer(ok) == &target; }, true},
        {"toPointer 5", [](bool *ok) { return CZTVariant(5).toPointer(ok) == nullptr; }, false},
        {"toString pointer", [&target](bool *ok) { return CZTVariant(&target).toString(ok).empty(); }, false},
        {"toMultiByteString", [](bool *ok) { return CZTVariant("x").toMultiByteString(ok) == "x"; }, true},
        {"toMultiByteString invalid", [](bool *ok) { return CZTVariant().toMultiByteString(ok).isEmpty(); }, false},
    };
    for (const Row &row : rows) {
        // Starts as the opposite of the expected answer, so an accessor that leaves ok unset fails
        // the check below.
        bool ok = !row.ok;
        EXPECT_TRUE(row.givesExpected(&ok)) << row.what;
        EXPECT_EQ(row.ok, ok) << row.what;
        // ok is optional, and the value must be the same without it.
        EXPECT_TRUE(row.givesExpected(nullptr)) << row.what;
    }
    // A null C string gives an invalid variant and not an empty string, which would be a valid
    // value.
    EXPECT_FALSE(CZTVariant(static_cast<const char *>(nullptr)).isValid());
}

// C++ converts a pointer to bool by itself, so without a constructor that takes pointers &target
// could end up as a Bool holding true.
TEST(ZTVariant, PointersOfAnyKindArePointers)
{
    int target = 0;
    const int *constant = &target;
    EXPECT_EQ(CZTVariant::Pointer, CZTVariant(&target).type());
    // The type is Pointer here as well, so it does not tell a reader that the target was const.
    EXPECT_EQ(CZTVariant::Pointer, CZTVariant(constant).type());
    EXPECT_EQ(&target, CZTVariant(constant).toPointer());
    char buffer[] = "text";
    // Character pointers and arrays are the exception and are taken as text. To hold the address
    // of a char buffer as a Pointer, cast it to void* first.
    EXPECT_EQ(CZTVariant::String, CZTVariant(buffer).type());
    EXPECT_EQ(CZTVariant::String, CZTVariant("text").type());
    EXPECT_EQ(CZTVariant::Bool, CZTVariant(true).type());
}

} // namespace
