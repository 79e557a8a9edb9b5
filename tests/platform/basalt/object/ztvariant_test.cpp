#include "platform/basalt/multibytestring.h"
#include "platform/basalt/ztvariant.h"

#include <gtest/gtest.h>

ZT_USE_NAMESPACE

namespace {

TEST(ZTVariant, MetaTypeForName)
{
    struct Row {
        const char *name;
        zt_int32 type;
    };
    const Row rows[] = {
        {"bool", CZTVariant::Bool},         {"int", CZTVariant::Int32},         {"string", CZTVariant::String},
        {"double", CZTVariant::Double},     {"float", CZTVariant::Float},       {"zt_char", CZTVariant::Char},
        {"zt_int8", CZTVariant::Int8},      {"zt_uint8", CZTVariant::UInt8},    {"zt_int16", CZTVariant::Int16},
        {"zt_uint16", CZTVariant::UInt16},  {"zt_int32", CZTVariant::Int32},    {"zt_uint32", CZTVariant::UInt32},
        {"zt_int64", CZTVariant::Int64},    {"zt_uint64", CZTVariant::UInt64},  {"CMultiByteString", CZTVariant::MultiByteString},
        {"Int", -1},                        {"CHMIImage", -1},                  {"", -1},
        {"int ", -1},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.type, CZTVariant::metaTypeForName(row.name)) << row.name;
    EXPECT_EQ(-1, CZTVariant::metaTypeForName(nullptr));
    EXPECT_STREQ("zt_uint16", CZTVariant::nameForType(CZTVariant::UInt16));
    EXPECT_STREQ("", CZTVariant::nameForType(99));
}

TEST(ZTVariant, FromTypeAndText)
{
    struct Row {
        const char *typeName;
        const char *text;
        bool valid;
        const char *asText; // toString of the result when valid
    };
    const Row rows[] = {
        {"int", "42", true, "42"},
        {"int", " 42\t", true, "42"},
        {"int", "+7", true, "7"},
        {"int", "0x1F", true, "31"},
        {"int", "010", true, "10"},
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
        {"int", "99999999999999999999999", false, ""},
        {"zt_uint16", "65535", true, "65535"},
        {"zt_uint16", "65536", false, ""},
        {"zt_uint16", "70000", false, ""},
        {"zt_uint16", "-1", false, ""},
        {"zt_uint16", "-0", true, "0"},
        {"zt_int8", "-128", true, "-128"},
        {"zt_int8", "128", false, ""},
        {"zt_uint8", "255", true, "255"},
        {"zt_uint8", "256", false, ""},
        {"zt_int16", "-32768", true, "-32768"},
        {"zt_int16", "32768", false, ""},
        {"zt_uint32", "4294967295", true, "4294967295"},
        {"zt_uint32", "4294967296", false, ""},
        {"zt_int64", "-9223372036854775808", true, "-9223372036854775808"},
        {"zt_int64", "9223372036854775808", false, ""},
        {"zt_uint64", "18446744073709551615", true, "18446744073709551615"},
        {"zt_uint64", "18446744073709551616", false, ""},
        {"bool", "true", true, "true"},
        {"bool", " FALSE ", true, "false"},
        {"bool", "1", true, "true"},
        {"bool", "0", true, "false"},
        {"bool", "yes", false, ""},
        {"bool", "2", false, ""},
        {"double", "2.5", true, "2.5"},
        {"double", "-1e3", true, "-1000"},
        {"double", "+0.25", true, "0.25"},
        {"double", "abc", false, ""},
        {"double", "1e999", false, ""},
        {"double", "nan", false, ""},
        {"double", "inf", false, ""},
        {"double", "--1", false, ""},
        {"float", "1e39", false, ""},
        {"float", "0.5", true, "0.5"},
        {"string", "any text", true, "any text"},
        {"string", "", true, ""},
        {"CMultiByteString", "bytes", true, "bytes"},
        {"zt_char", "A", true, "A"},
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
            EXPECT_EQ(CZTVariant::Invalid, v.type());
        }
    }
    EXPECT_FALSE(CZTVariant(CZTVariant::Int32, nullptr).isValid());
    EXPECT_FALSE(CZTVariant(-1, "1").isValid());
    EXPECT_FALSE(CZTVariant(99, "1").isValid());
    EXPECT_FALSE(CZTVariant(CZTVariant::Pointer, "0x1234").isValid());
}

TEST(ZTVariant, ConversionsBetweenKinds)
{
    struct Row {
        CZTVariant from;
        zt_int32 to;
        bool valid;
        CZTVariant expected;
    };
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
    };
    for (std::size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        const Row &row = rows[i];
        CZTVariant result = row.from.converted(row.to);
        EXPECT_EQ(row.valid, result.isValid()) << "row " << i;
        EXPECT_EQ(row.expected, result) << "row " << i;
    }
}

TEST(ZTVariant, ConvertToLeavesStorageAloneOnFailure)
{
    zt_uint16 number = 7;
    EXPECT_FALSE(CZTVariant("70000").convertTo(CZTVariant::UInt16, &number));
    EXPECT_EQ(7, number);
    EXPECT_TRUE(CZTVariant("8").convertTo(CZTVariant::UInt16, &number));
    EXPECT_EQ(8, number);

    std::string text = "old";
    EXPECT_FALSE(CZTVariant(static_cast<void *>(&text)).convertTo(CZTVariant::String, &text));
    EXPECT_EQ("old", text);
    EXPECT_TRUE(CZTVariant(42).convertTo(CZTVariant::String, &text));
    EXPECT_EQ("42", text);
    EXPECT_FALSE(CZTVariant(1).convertTo(CZTVariant::Int32, nullptr));
}

TEST(ZTVariant, StorageRoundTrip)
{
    for (zt_int32 type = CZTVariant::Bool; type <= CZTVariant::Pointer; ++type) {
        SCOPED_TRACE(CZTVariant::nameForType(type));
        CZTVariant value = type == CZTVariant::Pointer ? CZTVariant(static_cast<void *>(&type)) : CZTVariant(1).converted(type);
        ASSERT_TRUE(value.isValid());
        CZTVariantStorage storage(type);
        ASSERT_NE(nullptr, storage.data());
        ASSERT_TRUE(value.convertTo(type, storage.data()));
        EXPECT_EQ(value, CZTVariant::fromStorage(type, storage.data()));
    }
    CZTVariantStorage none(CZTVariant::Invalid);
    EXPECT_EQ(nullptr, none.data());
    EXPECT_FALSE(CZTVariant::fromStorage(CZTVariant::Int32, nullptr).isValid());
}

TEST(ZTVariant, AccessorsReportFailure)
{
    bool ok = true;
    EXPECT_EQ(0, CZTVariant("abc").toInt(&ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(12, CZTVariant("12").toInt(&ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(0u, CZTVariant(-3).toUInt(&ok));
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(1.5, CZTVariant("1.5").toDouble(&ok));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(CZTVariant("true").toBool(&ok));
    EXPECT_TRUE(ok);
    int target = 0;
    EXPECT_EQ(&target, CZTVariant(static_cast<void *>(&target)).toPointer(&ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(nullptr, CZTVariant(5).toPointer(&ok));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(CZTVariant("x").toMultiByteString(&ok) == "x");
    EXPECT_TRUE(ok);
    EXPECT_FALSE(CZTVariant(static_cast<const char *>(nullptr)).isValid());
}

TEST(ZTVariant, PointersOfAnyKindArePointers)
{
    int target = 0;
    const int *constant = &target;
    EXPECT_EQ(CZTVariant::Pointer, CZTVariant(&target).type());
    EXPECT_EQ(CZTVariant::Pointer, CZTVariant(constant).type());
    EXPECT_EQ(&target, CZTVariant(constant).toPointer());
    char buffer[] = "text";
    EXPECT_EQ(CZTVariant::String, CZTVariant(buffer).type());
    EXPECT_EQ(CZTVariant::String, CZTVariant("text").type());
    EXPECT_EQ(CZTVariant::Bool, CZTVariant(true).type());
}

} // namespace
