#include "platform/basalt/metaclass.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

ZT_USE_NAMESPACE

namespace {

// The normalised form read step by step from its rules, with strings
// throughout: blanks squeezed, the text split into name and parameters,
// one final '&' taken off each parameter, joined again.
std::string plainlyNormalized(const std::string &text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    const auto isWord = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
    };
    std::string squeezed;
    bool blank = false;
    for (char c : text) {
        if (isSpace(c)) {
            blank = true;
            continue;
        }
        if (blank && !squeezed.empty() && isWord(squeezed.back()) && isWord(c))
            squeezed += ' ';
        blank = false;
        squeezed += c;
    }
    const std::size_t open = squeezed.find('(');
    const std::size_t close = squeezed.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open || close + 1 != squeezed.size())
        return squeezed;
    std::vector<std::string> params;
    std::string current;
    int depth = 0;
    for (std::size_t i = open + 1; i < close; ++i) {
        const char c = squeezed[i];
        if (c == '<' || c == '(' || c == '[')
            ++depth;
        else if ((c == '>' || c == ')' || c == ']') && depth > 0)
            --depth;
        if (c == ',' && depth == 0) {
            params.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty() || !params.empty())
        params.push_back(current);
    std::string out = squeezed.substr(0, open) + "(";
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (!params[i].empty() && params[i].back() == '&')
            params[i].pop_back();
        out += (i ? "," : "") + params[i];
    }
    return out + ")";
}

TEST(MetaClass, NormalizedSignature)
{
    struct Row {
        const char *text;
        const char *expected;
    };
    const Row rows[] = {
        {"clicked( int )", "clicked(int)"},
        {" moved ( int , int ) ", "moved(int,int)"},
        {"f(unsigned   int)", "f(unsigned int)"},
        {"f(const CMultiByteString &)", "f(const CMultiByteString)"},
        {"f(CString&)", "f(CString)"},
        {"f(const char *)", "f(const char*)"},
        {"f(char * *)", "f(char**)"},
        {"f(CPair < int , int>)", "f(CPair<int,int>)"},
        {"f()", "f()"},
        {"f( )", "f()"},
        {"\tf(\r\nint)", "f(int)"},
        {"noparens", "noparens"},
        {"f(int) x", "f(int)x"}, // kept whole, so it matches no member
        {"", ""},
        {"f(int&&)", "f(int&)"},
        {"f(&)", "f()"},
        {"f(a&,,b &)", "f(a,,b)"},
        {"f(a,)", "f(a,)"},
        {"f(g(int&),x&)", "f(g(int&),x)"},
        {"f(CPair<int&,int&>&)", "f(CPair<int&,int&>)"},
        {"f)(", "f)("},
        {"(&)", "()"},
        {" \v\f", ""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.expected, CMetaClass::normalizedSignature(row.text)) << row.text;
    EXPECT_EQ("", CMetaClass::normalizedSignature(nullptr));
}

// Every text of up to five characters of those that matter to the reading.
TEST(MetaClass, NormalizedSignatureOfEveryShortText)
{
    const std::string alphabet = "a (),&<";
    std::vector<std::string> texts = {""};
    for (std::size_t from = 0, length = 0; length < 5; ++length) {
        const std::size_t to = texts.size();
        for (std::size_t i = from; i < to; ++i)
            for (char c : alphabet)
                texts.push_back(texts[i] + c);
        from = to;
    }
    for (const std::string &text : texts)
        ASSERT_EQ(plainlyNormalized(text), CMetaClass::normalizedSignature(text.c_str())) << '"' << text << '"';
}

// The member's parameters must equal the leading parameters of the signal, compared as normalized
// text without type conversion. A comma inside angle brackets does not separate parameters:
// CPair<int,int> counts as one, so a member wanting a further int is refused. A text lacking a
// proper parameter list on either side gives no match.
TEST(MetaClass, ArgumentsMatch)
{
    struct Row {
        const char *signal;
        const char *member;
        bool match;
    };
    const Row rows[] = {
        {"moved(int,int)", "a(int,int)", true},
        {"moved(int,int)", "a(int)", true},
        {"moved(int,int)", "a()", true},
        {"moved(int)", "a(int,int)", false},
        {"moved()", "a(int)", false},
        {"moved(int,double)", "a(double)", false},
        {"m(int)", "a(double)", false},
        {"m(CPair<int,int>)", "a(CPair < int , int>)", true},
        {"m(CPair<int,int>,int)", "a(CPair<int,int>)", true},
        {"m(CPair<int,int>)", "a(CPair<int,int>,int)", false},
        {"m(const CString)", "a(CString)", false},
        {"m(CString&)", "a(CString)", true},
        {"m", "a()", false},
        {"m()", "a", false},
        {"m(int)", "a(int)x", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.match, CMetaClass::argumentsMatch(row.signal, row.member)) << row.signal << " -> " << row.member;
}

// A record written as generated code writes it, with a base.
const zt_char baseStrings[] = "CBaseX\0\0"
                              "ping()\0"
                              "int\0size\0";
// Names are stored as positions in baseStrings: ping() starts at 8, size at 19 and its type int at
// 15. A change to the strings therefore means counting these again.
const zt_uint32 baseData[] = {0, 0, 1, 6, 1, 9, 8, 0, CMetaClass::signal, 19, 15, CMetaClass::property, 0};
const CMetaClass baseMeta = {NULL, baseStrings, baseData};
const zt_char derivedStrings[] = "CDerivedX\0\0"
                                 "ping()\0"
                                 "pong(int)\0"
                                 "bool\0on\0";
// Two methods come first, then one property. The positions point into derivedStrings: ping() at
// 11, pong(int) at 18, on at 33 and its type bool at 28.
const zt_uint32 derivedData[] = {0,  0, 2,  6, 1, 12, 11, 0, CMetaClass::signal, 18, 0, CMetaClass::channel,
                                 33, 28, CMetaClass::property, 0};
const CMetaClass derivedMeta = {&baseMeta, derivedStrings, derivedData};

// The base contributes one method and one property, so the derived record's own entries start at
// id 1. For example, pong(int) is the second method of its record, localIndex 1, and gets id 1 + 1
// = 2.
TEST(MetaClass, LookupsFollowTheChain)
{
    EXPECT_STREQ("CDerivedX", derivedMeta.className());
    EXPECT_EQ(&baseMeta, derivedMeta.superClass());
    EXPECT_EQ(1, derivedMeta.methodOffset());
    EXPECT_EQ(3, derivedMeta.methodCount());
    EXPECT_EQ(1, derivedMeta.propertyOffset());
    EXPECT_EQ(2, derivedMeta.propertyCount());

    // The derived class's own ping() hides the base's.
    EXPECT_EQ(1, derivedMeta.indexOfSignal("ping()"));
    EXPECT_EQ(0, baseMeta.indexOfSignal("ping()"));
    EXPECT_EQ(2, derivedMeta.indexOfChannel("pong( int )"));
    EXPECT_EQ(-1, derivedMeta.indexOfSignal("pong(int)"));
    EXPECT_EQ(-1, derivedMeta.indexOfChannel(nullptr));
    EXPECT_EQ(0, derivedMeta.indexOfProperty("size"));
    EXPECT_EQ(1, derivedMeta.indexOfProperty("on"));
    EXPECT_EQ(-1, baseMeta.indexOfProperty("on"));

    CMetaMethod method;
    // Going from an id back to an entry has to pick the right record: id 0 belongs to the base
    // although the search starts at the derived class. The first id past the end and a negative
    // one both give false.
    ASSERT_TRUE(derivedMeta.methodAt(0, &method));
    EXPECT_EQ(&baseMeta, method.owner);
    EXPECT_EQ(0, method.localIndex);
    ASSERT_TRUE(derivedMeta.methodAt(2, &method));
    EXPECT_EQ(&derivedMeta, method.owner);
    EXPECT_EQ(1, method.localIndex);
    EXPECT_EQ(static_cast<zt_uint32>(CMetaClass::channel), method.flag);
    EXPECT_STREQ("pong(int)", method.signature);
    EXPECT_FALSE(derivedMeta.methodAt(3, &method));
    EXPECT_FALSE(derivedMeta.methodAt(-1, &method));

    CMetaProperty prop;
    ASSERT_TRUE(derivedMeta.propertyAt(1, &prop));
    EXPECT_STREQ("on", prop.name);
    EXPECT_STREQ("bool", prop.type);
    EXPECT_EQ(0, prop.localIndex);
    ASSERT_TRUE(derivedMeta.propertyAt(0, &prop));
    EXPECT_STREQ("size", prop.name);
    EXPECT_STREQ("int", prop.type);
    EXPECT_FALSE(derivedMeta.propertyAt(2, &prop));
}

// A record with null strings and null data counts as having no entries. Placed below derivedData
// as a base, it adds nothing to the ids, so ping() gets 0 here instead of the 1 it has in
// derivedMeta. The failed search for nosuch() also has to pass through the empty record.
TEST(MetaClass, EmptyRecordFindsNothing)
{
    const CMetaClass empty = {NULL, NULL, NULL};
    const CMetaClass above = {&empty, derivedStrings, derivedData};
    CMetaMethod method;
    CMetaProperty prop;
    EXPECT_STREQ("", empty.className());
    EXPECT_EQ(-1, empty.indexOfSignal("ping()"));
    EXPECT_EQ(-1, empty.indexOfProperty("on"));
    EXPECT_FALSE(empty.methodAt(0, &method));
    EXPECT_FALSE(empty.propertyAt(0, &prop));
    EXPECT_EQ(0, above.indexOfSignal("ping()"));
    EXPECT_EQ(-1, above.indexOfSignal("nosuch()"));
}

// Pins the numeric values, because metadata tables store them as plain numbers; a changed enum
// value would make existing tables mean something else.
TEST(MetaClass, FlagValues)
{
    EXPECT_EQ(0, CMetaClass::InvokeMetaMethod);
    EXPECT_EQ(2, CMetaClass::WriteProperty);
    EXPECT_EQ(2, CMetaClass::property);
    EXPECT_EQ(0, CMetaClass::signal);
    EXPECT_EQ(1, CMetaClass::channel);
}

} // namespace
