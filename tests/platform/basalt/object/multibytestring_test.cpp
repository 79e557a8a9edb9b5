#include "platform/basalt/multibytestring.h"

#include <gtest/gtest.h>

#include <map>

ZT_USE_NAMESPACE

namespace {

TEST(MultiByteString, ConstructionAndComparison)
{
    CMultiByteString empty;
    CMultiByteString fromNull(static_cast<const char *>(nullptr));
    CMultiByteString text("abc");
    CMultiByteString copy(text);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(fromNull.isEmpty());
    EXPECT_EQ(0, empty.getLength());
    EXPECT_EQ(3, text.getLength());
    EXPECT_STREQ("", empty.getString());
    EXPECT_STREQ("abc", text.getString());
    EXPECT_TRUE(copy == text);
    EXPECT_TRUE(text == "abc");
    EXPECT_TRUE("abc" == text);
    EXPECT_TRUE(text != "abd");
    EXPECT_TRUE("abd" != text);
    // A null pointer compares equal to an empty string, in line with how construction and
    // assignment treat it.
    EXPECT_TRUE(empty == static_cast<const char *>(nullptr));
    EXPECT_FALSE(text == "ab");

    copy = "xyz";
    EXPECT_TRUE(text == "abc"); // the copy is independent
    copy = static_cast<const char *>(nullptr);
    EXPECT_TRUE(copy.isEmpty());
    CMultiByteString part("abcdef", 2);
    EXPECT_TRUE(part == "ab");
    // The length is an upper limit: a negative one gives an empty string, and one beyond the text
    // ends at the terminating NUL.
    EXPECT_TRUE(CMultiByteString("abc", -1).isEmpty());
    EXPECT_TRUE(CMultiByteString("abc", 100) == "abc"); // stops at the NUL
    EXPECT_TRUE(CMultiByteString(nullptr, 3).isEmpty());
}

// The byte 0xB0 is 176 and must sort after z, which is 122. Compared as signed char it would be
// -80 and come first. A shorter text sorts before a longer one that begins with it.
TEST(MultiByteString, OrdersAsUnsignedBytes)
{
    EXPECT_TRUE(CMultiByteString("a") < CMultiByteString("b"));
    EXPECT_TRUE(CMultiByteString("ab") < CMultiByteString("abc"));
    EXPECT_FALSE(CMultiByteString("abc") < CMultiByteString("abc"));
    EXPECT_TRUE(CMultiByteString("z") < CMultiByteString("\xB0\xE6"));
    EXPECT_TRUE(CMultiByteString("a") < "b");

    std::map<CMultiByteString, int> table;
    // The three assignments use two different keys, so the map ends with two entries, form1 comes
    // first, and it holds the later value 3.
    table[CMultiByteString("form2")] = 2;
    table[CMultiByteString("form1")] = 1;
    table[CMultiByteString("form1")] = 3;
    ASSERT_EQ(2u, table.size());
    EXPECT_EQ(3, table.begin()->second);
}

TEST(MultiByteString, AppendAndPlus)
{
    CMultiByteString s("ab");
    // Each append returns the string itself, so the calls can be chained and all change s. The
    // plus operators further down build a new string and leave a as it was.
    s.append(CChar('c')).append("de").append(CMultiByteString("f"));
    EXPECT_TRUE(s == "abcdef");
    s.append(static_cast<const char *>(nullptr));
    EXPECT_EQ(6, s.getLength());
    s += CChar('g');
    EXPECT_TRUE(s == "abcdefg");

    CMultiByteString a("res");
    EXPECT_TRUE(a + CMultiByteString("\\img") == "res\\img");
    EXPECT_TRUE(a + "/x" == "res/x");
    EXPECT_TRUE("0" + a == "0res");
    EXPECT_TRUE(a + CChar('!') == "res!");
    EXPECT_TRUE(a == "res");
}

TEST(MultiByteString, SubString)
{
    const CMultiByteString s("abcdef");
    struct Row {
        int start;
        int count;
        const char *expected;
    };
    // A count of -1 means up to the end, and a larger count than remains is cut off. A negative
    // start is moved to 0 without shortening the count, so {-2, 2} gives ab. A start at or past
    // the end gives an empty string.
    const Row rows[] = {
        {0, 3, "abc"}, {2, -1, "cdef"}, {4, 10, "ef"}, {6, 1, ""}, {10, 2, ""}, {-2, 2, "ab"}, {1, 0, ""}, {0, 6, "abcdef"},
    };
    for (const Row &row : rows)
        EXPECT_STREQ(row.expected, s.subString(row.start, row.count).getString()) << row.start << "," << row.count;
}

TEST(MultiByteString, Find)
{
    const CMultiByteString s("a/b/c.txt");
    struct Row {
        const char *text;
        int start;
        bool forward;
        int expected;
    };
    // Slashes are at 1 and 3 in this text of nine characters. Searching backward, start is the
    // last position where a match may begin, so 3 finds the slash at 3 and 2 finds the one at 1.
    // There -1 starts from the end, while -20 lies before the text and finds nothing. Searching
    // forward, a negative start counts as 0.
    const Row rows[] = {
        {"/", 0, true, 1},    {"/", 2, true, 3},     {"/", 4, true, -1},  {"x", 0, true, 7},   {"q", 0, true, -1},
        {"/", -5, true, 1},   {"/", 100, true, -1},  {"/", 8, false, 3},  {"/", 3, false, 3},  {"/", 2, false, 1},
        {"/", 0, false, -1},  {"/", -1, false, 3},   {".", 100, false, 5}, {"txt", -1, false, 6}, {"a/", 0, false, 0},
        {"/", -20, false, -1}, {"c.txt", 8, false, 4},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.expected, s.find(row.text, row.start, row.forward))
            << row.text << " from " << row.start << (row.forward ? " forward" : " backward");
    EXPECT_EQ(-1, CMultiByteString().find("/", 0, false));
}

TEST(MultiByteString, CharacterAccessAndConversion)
{
    CMultiByteString s("abc");
    EXPECT_EQ('b', s.getAt(1).toChar());
    EXPECT_EQ('\0', s.getAt(3).toChar());
    EXPECT_EQ('\0', s.getAt(-1).toChar());
    // The non-const conversion gives access to the string's own characters, so the write through
    // raw changes s. The const reference below selects the read-only conversion.
    char *raw = s;
    raw[0] = 'x';
    EXPECT_TRUE(s == "xbc");
    const CMultiByteString &view = s;
    const char *text = view;
    EXPECT_STREQ("xbc", text);
    s.clear();
    EXPECT_TRUE(s.isEmpty());
}

} // namespace
