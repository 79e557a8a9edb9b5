#include "src/navi/formloom/compacttext.h"

#include <gtest/gtest.h>

#include <string>

ZT_USE_NAMESPACE

namespace {

CCompactText textOf(const std::string &s)
{
    return CCompactText(s.data(), s.size());
}

TEST(CompactText, QuotedFieldsAreCutAtTheirCapacity)
{
    struct Row {
        std::string text;
        std::string field; // as read with capacity 4
        std::size_t next;  // where reading goes on
    } rows[] = {
        {"\"abc\" x", "abc", 5},
        {"\"abcd\" x", "abcd", 6},        // at capacity
        {"\"abcdefgh\" x", "abcd", 10},   // over: cut, and on after the closing quote
        {"  \"a b\"", "a b", 7},          // blanks inside belong to the value
        {"\"\"", "", 2},
        {"no quote", "", 8},
        {"\"open", "open", 5},            // no closing quote: up to the end
        {std::string("\"ab\0cd\"", 7), "ab", 3}, // reading stops at the first NUL
    };
    for (const Row &row : rows) {
        const CCompactText text = textOf(row.text);
        CCompactField<4> field;
        EXPECT_EQ(row.next, text.readQuoted(0, field)) << row.text;
        EXPECT_EQ(row.field, std::string(field.text, field.length)) << row.text;
        EXPECT_EQ('\0', field.text[field.length]);
    }
}

TEST(CompactText, ValuesRunToTheirStopAndKeepOtherBytes)
{
    const std::string bytes = "<b>a<b</b>";
    const CCompactText text = textOf(bytes); // refers to bytes, which must outlive it
    CCompactField<79> value;
    EXPECT_EQ(6u, text.readUntil(3, "</", value));
    EXPECT_STREQ("a<b", value.text);
    CCompactField<2> cut;
    EXPECT_EQ(6u, text.readUntil(3, "</", cut));
    EXPECT_STREQ("a<", cut.text);
    EXPECT_EQ(text.size(), text.find(0, "</x"));
    EXPECT_TRUE(text.startsWith(6, "</b>"));
    EXPECT_FALSE(text.startsWith(7, "</b>"));
    EXPECT_TRUE(CCompactField<4>() == "");
}

TEST(CompactText, ValuesUpToOneByteOrAClosingTag)
{
    struct Row {
        std::string text;
        const char *stop;
        std::string field; // as read from 0 with capacity 4
        std::size_t next;  // the stop's position
    } rows[] = {
        {"ab<c", "<", "ab", 2},
        {"abcd<", "<", "abcd", 4},       // at capacity
        {"abcdefg<x", "<", "abcd", 7},   // over: cut, and on to the stop
        {"abcdefg", "<", "abcd", 7},     // no stop: to the end
        {"<", "<", "", 0},
        {"", "<", "", 0},
        {"a<b</c", "</", "a<b", 3},
        {"abcdef</", "</", "abcd", 6},   // over: cut, and on to the stop
        {"ab<", "</", "ab<", 3},         // a last "<" alone is no stop
        {"a<bcdefg<", "</", "a<bc", 9},
        {std::string("ab\0<", 4), "<", "ab", 2}, // the end is the first NUL
    };
    for (const Row &row : rows) {
        const CCompactText text = textOf(row.text);
        CCompactField<4> field;
        EXPECT_EQ(row.next, text.readUntil(0, row.stop, field)) << row.text;
        EXPECT_EQ(row.field, std::string(field.text, field.length)) << row.text;
        EXPECT_EQ('\0', field.text[field.length]);
    }
    // Past the end: nothing read.
    const std::string bytes = "abc";
    const CCompactText text = textOf(bytes); // refers to bytes
    CCompactField<4> field;
    EXPECT_EQ(3u, text.readUntil(5, "<", field));
    EXPECT_EQ(0u, field.length);
    EXPECT_EQ(3u, text.find(5, "<"));
    EXPECT_EQ(1u, text.find(0, "b"));
    EXPECT_EQ(3u, text.find(0, ""));
}

} // namespace
