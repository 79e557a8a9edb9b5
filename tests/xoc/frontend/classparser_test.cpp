/*
 * Feeds token lists to the parser's static functions and checks the names, types, parameters and
 * accessors they fill in, then takes whole headers through scanner and parser together. The table
 * tests get their tokens from blank-separated text through `words` and need no scanner. The
 * fixture tests write a real file, load it, strip comments, split classes and parse the blocks, in
 * that order, since each step works on what the one before left behind. Scanner and parser stay in
 * the fixture, so a test can go back to the blocks afterwards.
 */
#include "tests/xoc/frontend/testsupport.h"

#include "xoc/classparser.h"
#include "xoc/headerscanner.h"
#include "xoc/tokenmatch.h"

#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

using xoc::CClassDesc;
using xoc::CClassParser;
using xoc::CFunctionDesc;
using xoc::CHeaderScanner;
using xoc::CParamDesc;
using xoc::CPropertyDesc;
using xoctest::words;

namespace {

struct Param {
    std::string type;
    std::string name;
    bool isReference;
};

// The operand types differ, so the expected value belongs on the left and the parsed one on the
// right, as the loop in ParseFunction writes it.
bool operator==(const Param &p, const CParamDesc &d)
{
    return p.type == d.type && p.name == d.name && p.isReference == d.isReference;
}

// For CParamDesc and Param alike.
template <class P>
std::string show(const std::vector<P> &params)
{
    std::string text;
    for (const P &p : params)
        text += "[" + p.type + "|" + p.name + (p.isReference ? "|&" : "") + "]";
    return text;
}

// A name is the token before the first "(" and the return type what precedes it, so a star written
// on the name stays there: "void *data ( )" gives "*data" and "void". In a parameter the last
// token is the name and the rest the type, which also receives the name's leading stars: "char
// **argv" becomes type "char**" and name "**argv", while "int a*b" adds none. By the same split
// "int size = 0" gives type "int size =" and name "0".
TEST(ClassParser, ParseFunction)
{
    // The short rows fix the edges. A parameter of one token, "int" or "void", is not recorded;
    // without "(" name and return type stay empty; and a list that is never closed, as in "void
    // open ( int a", keeps the function name but yields no parameters. The comma in "CMap < int ,
    // CString> m" does not split it.
    const struct {
        const char *decl;
        const char *name;
        const char *returnType;
        std::vector<Param> params;
    } cases[] = {
        {"virtual void shown ( ) ;", "shown", "virtual void", {}},
        {"void *data ( ) ;", "*data", "void", {}},
        {"void changed ( int index ) const ;", "changed", "void", {{"int", "index", false}}},
        {"void linked ( const char* from , int weight ) ;", "linked", "void",
         {{"const char*", "from", false}, {"int", "weight", false}}},
        {"void mapped ( CPair < int , int> p ) ;", "mapped", "void", {{"CPair < int , int>", "p", false}}},
        {"void fill ( CMap < int , CString> m ) ;", "fill", "void", {{"CMap < int , CString>", "m", false}}},
        {"void moved ( int x , int y ) ;", "moved", "void", {{"int", "x", false}, {"int", "y", false}}},
        {"void retitled ( const CString &text ) ;", "retitled", "void", {{"const CString", "&text", true}}},
        {"void opened ( char **argv ) ;", "opened", "void", {{"char**", "**argv", false}}},
        {"void bound ( const char *&p ) ;", "bound", "void", {{"const char*", "*&p", true}}},
        {"void odd ( int a*b ) ;", "odd", "void", {{"int", "a*b", false}}},
        {"void reset ( ) ;", "reset", "void", {}},
        {"void reset ( void ) ;", "reset", "void", {}},
        {"void pick ( int ) ;", "pick", "void", {}},
        {"void sized ( int size = 0 ) ;", "sized", "void", {{"int size =", "0", false}}},
        {"const CString & title ( ) const ;", "title", "const CString &", {}},
        {"int counter ;", "", "", {}},
        {"( int a ) ;", "", "", {{"int", "a", false}}},
        {"void cb ( void ( *f ) ( int x ) , int y ) ;", "cb", "void",
         {{"int", "x", false}, {"int", "y", false}}},
        {"void tail ( int a ) ( int b ) ;", "tail", "void", {{"int", "a", false}, {"int", "b", false}}},
        {"void open ( int a", "open", "void", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.decl);
        CFunctionDesc f;
        CClassParser::parseFunction(words(c.decl), f);
        EXPECT_EQ(f.name, c.name);
        EXPECT_EQ(f.returnType, c.returnType);
        EXPECT_EQ(show(f.params), show(c.params));
        // The text comparison above reports a readable difference; this one has to stop the test,
        // because the loop below indexes both lists by the expected length.
        ASSERT_EQ(f.params.size(), c.params.size());
        for (std::size_t i = 0; i < c.params.size(); ++i)
            EXPECT_TRUE(c.params[i] == f.params[i]);
    }
}

// The first token inside the parentheses is the type and the next the name; after them READ and
// WRITE may come in either order. The unknown word FOO and its argument change no accessor, a
// second READ overrides the first ("READ a READ b" gives "b"), and cut-off input fills the fields
// it reaches: "ZT_PROPERTY ( int" gives a type and no name.
TEST(ClassParser, ParseProperty)
{
    const struct {
        const char *decl;
        CPropertyDesc expected; // name, type, readAccessor, writeAccessor
    } cases[] = {
        {"ZT_PROPERTY ( int level READ level WRITE setLevel )", {"level", "int", "level", "setLevel"}},
        {"ZT_PROPERTY ( int level WRITE setLevel READ level )", {"level", "int", "level", "setLevel"}},
        {"ZT_PROPERTY ( int level READ level )", {"level", "int", "level", ""}},
        {"ZT_PROPERTY ( zt_uint16 switchtime WRITE setSwitchtime )",
         {"switchtime", "zt_uint16", "", "setSwitchtime"}},
        {"ZT_PROPERTY ( int level FOO x WRITE setLevel )", {"level", "int", "", "setLevel"}},
        {"ZT_PROPERTY ( int level READ a READ b )", {"level", "int", "b", ""}},
        {"ZT_PROPERTY ( int level )", {"level", "int", "", ""}},
        {"ZT_PROPERTY ( int", {"", "int", "", ""}},
        {"ZT_PROPERTY (", {"", "", "", ""}},
        {"ZT_PROPERTY", {"", "", "", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.decl);
        CPropertyDesc p;
        CClassParser::parseProperty(words(c.decl), p);
        EXPECT_EQ(p.name, c.expected.name);
        EXPECT_EQ(p.type, c.expected.type);
        EXPECT_EQ(p.readAccessor, c.expected.readAccessor);
        EXPECT_EQ(p.writeAccessor, c.expected.writeAccessor);
    }
}

// The rows expect true when ZT_OBJECT stands anywhere in the block and some class in it either has
// a ":" after its name or is called CObject. The two need not belong together: an outer class
// without a base is marked through its inner one, and "ZT_OBJECT class CFoo :" is marked although
// the macro comes first.
TEST(ClassParser, IsMetaClass)
{
    const struct {
        const char *block;
        bool marked;
    } cases[] = {
        {"class CFoo : public CObject { ZT_OBJECT }", true},
        {"class CObject { ZT_OBJECT }", true},
        {"class CFoo { ZT_OBJECT }", false},
        {"class CFoo : public CObject { }", false},
        {"class CFoo : CBar { ZT_OBJECT }", true},
        {"class COuter { class CInner : public CObject { ZT_OBJECT } ; }", true},
        {"class COuter : public CObject { class CInner { } ; ZT_OBJECT }", true},
        {"class", false},
        {"class CFoo", false},
        {"ZT_OBJECT class CFoo :", true},
        {"ZT_OBJECT class CFoo", false},
        {"class CFoo { } ; class CBar : CFoo { } ; ZT_OBJECT", true},
        {"class CFoo { } ; class CObject", false},
        {"ZT_OBJECT class CFoo { } class CObject", true},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.block);
        const xoc::TokenList list = words(c.block);
        EXPECT_EQ(CClassParser::isMetaClass(list), c.marked);
        // The same block as the scanner hands it over, its tokens sorted.
        std::vector<xoc::CToken> tokens;
        // Runs parallel to tokens: kinds[i] is the kind of tokens[i], and the range below takes
        // one size for both, so each word must add exactly one entry to each. For the empty block
        // both stay empty and data() may be null, with a size of zero.
        std::vector<xoc::TokenKind> kinds;
        for (const std::string &word : list) {
            tokens.emplace_back(word.data(), word.size());
            kinds.push_back(xoc::kindOf(word));
        }
        EXPECT_EQ(CClassParser::isMetaClass(xoc::CTokenRange(tokens.data(), tokens.size(), kinds.data())), c.marked);
    }
}

// Scans and parses `text` as xocwin would, with a fresh scanner and parser.
class ParserFixture : public ::testing::Test {
protected:
    // Returns a reference into m_parser, so the next call replaces what an earlier result refers
    // to; finish with one result before parsing again. The checks in here are EXPECT, as the fatal
    // ASSERT forms cannot be used in a function that returns a value.
    const std::vector<CClassDesc> &parse(const std::string &text)
    {
        m_scanner = CHeaderScanner();
        m_parser = CClassParser();
        const std::string path = m_dir.file("header.h");
        zttest::writeFile(path, text);
        EXPECT_TRUE(m_scanner.loadFile(path));
        m_scanner.stripComments();
        m_scanner.splitClasses();
        m_parser.parseClasses(m_scanner.blocks());
        // With one description per block, an index into classes() also serves for blocks();
        // ReusedDescriptionHoldsOnlyItsClass depends on that.
        EXPECT_EQ(m_parser.classes().size(), m_scanner.blocks().size());
        return m_parser.classes();
    }

    zttest::TempDir m_dir{"xocfront"};
    CHeaderScanner m_scanner;
    CClassParser m_parser;
};

// The class name is the token after "class", and a base is taken when the next token is ":".
// public, private and protected are skipped before it, virtual is not, so "virtual public CBar"
// gives "virtual". MYLIB_API is not removed with the comments and is taken for the name; CFoo then
// stands where a colon is looked for, hence "NULL". That text means no colon, an empty string a
// colon with no base behind it.
TEST_F(ParserFixture, ClassAndBaseNames)
{
    const struct {
        const char *header;
        const char *className;
        const char *baseClassName;
    } cases[] = {
        {"class CFoo {\n};\n", "CFoo", "NULL"},
        {"class CFoo : public CBar, public CBaz {\n};\n", "CFoo", "CBar"},
        {"class CFoo : CBar {\n};\n", "CFoo", "CBar"},
        {"class CFoo : private CBar {\n};\n", "CFoo", "CBar"},
        {"class CFoo : protected CBar {\n};\n", "CFoo", "CBar"},
        {"class CFoo : virtual public CBar {\n};\n", "CFoo", "virtual"},
        {"class MYLIB_API CFoo : public CBar {\n};\n", "MYLIB_API", "NULL"},
        {"class CFoo :\n", "CFoo", ""},
        {"class CFoo : public\n", "CFoo", ""},
        {"class\n", "", "NULL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.header);
        const std::vector<CClassDesc> &classes = parse(c.header);
        ASSERT_EQ(classes.size(), 1u);
        EXPECT_EQ(classes[0].className, c.className);
        EXPECT_EQ(classes[0].baseClassName, c.baseClassName);
    }
}

// Takes one class through the whole chain. ZT_DLL_EXPORT and the line comment are gone before the
// class is split off, so CDial follows "class" directly; the constructor sits under "public:" and
// is not listed among the functions.
TEST_F(ParserFixture, WorkedExample)
{
    const std::vector<CClassDesc> &classes = parse(
        "namespace ui {\n"
        "class ZT_DLL_EXPORT CDial : public CWidget\n"
        "{\n"
        "ZT_OBJECT\n"
        "ZT_PROPERTY(int level READ level WRITE setLevel)\n"
        "public:\n"
        "CDial();\n"
        "signals:\n"
        "void turned(int from, int to); // on change\n"
        "public channels:\n"
        "void setLevel(int value);\n"
        "};\n"
        "}\n");
    EXPECT_EQ(m_scanner.namespaces(), (std::vector<std::string>{"ui"}));
    ASSERT_EQ(classes.size(), 1u);
    const CClassDesc &d = classes[0];
    EXPECT_EQ(d.className, "CDial");
    EXPECT_EQ(d.baseClassName, "CWidget");

    ASSERT_EQ(d.functions.size(), 2u);
    EXPECT_EQ(d.functions[0].name, "turned");
    EXPECT_EQ(d.functions[0].kind, xoc::Signal);
    EXPECT_EQ(d.functions[0].returnType, "void");
    EXPECT_EQ(show(d.functions[0].params), "[int|from][int|to]");
    EXPECT_EQ(d.functions[1].name, "setLevel");
    EXPECT_EQ(d.functions[1].kind, xoc::Channel);
    EXPECT_EQ(d.functions[1].returnType, "void");
    EXPECT_EQ(show(d.functions[1].params), "[int|value]");

    ASSERT_EQ(d.properties.size(), 1u);
    EXPECT_EQ(d.properties[0].name, "level");
    EXPECT_EQ(d.properties[0].type, "int");
    EXPECT_EQ(d.properties[0].readAccessor, "level");
    EXPECT_EQ(d.properties[0].writeAccessor, "setLevel");

    EXPECT_TRUE(CClassParser::isMetaClass(m_scanner.blocks()[0].tokens));
}

// Functions are ordered by kind first and by position in the header second, so c1 and c2 follow s1
// although they are written earlier, and sections with a repeated label are joined.
TEST_F(ParserFixture, SignalsComeBeforeChannels)
{
    const std::vector<CClassDesc> &classes = parse(
        "class CFoo : public CObject {\n"
        "ZT_OBJECT\n"
        "public channels:\nvoid c1();\nvoid c2();\n"
        "signals:\nvoid s1();\n"
        "public channels:\nvoid c3();\n"
        "signals:\nint counter;\n"
        "};\n");
    ASSERT_EQ(classes.size(), 1u);
    // Kinds print as numbers, 0 for a signal and 1 for a channel, so "int counter;" shows as "0:"
    // with nothing behind it.
    std::string order;
    for (const CFunctionDesc &f : classes[0].functions)
        order += std::to_string(f.kind) + ":" + f.name + " ";
    // The declaration without parentheses keeps its place with an empty name.
    EXPECT_EQ(order, "0:s1 0: 1:c1 1:c2 1:c3 ");
}

// Blocks are ordered by where their class keyword stands, so CInner comes directly after the class
// around it and before CLast.
TEST_F(ParserFixture, OneDescriptionPerBlockInOrder)
{
    const std::vector<CClassDesc> &classes = parse(
        "class CFirst : public CObject { ZT_OBJECT };\n"
        "class COuter : public CObject { class CInner : public COuter { }; };\n"
        "class CLast { };\n");
    std::string names;
    for (const CClassDesc &d : classes)
        names += d.className + "<" + d.baseClassName + "> ";
    EXPECT_EQ(names, "CFirst<CObject> COuter<CObject> CInner<COuter> CLast<NULL> ");
}

TEST_F(ParserFixture, PropertyWithoutParenKeepsItsPlace)
{
    // A ZT_PROPERTY declaration holding no "(" still gives an empty entry.
    const std::vector<CClassDesc> &classes = parse(
        "class CFoo : public CObject {\nZT_OBJECT\nZT_PROPERTY )\nZT_PROPERTY(int a READ a)\n};\n");
    ASSERT_EQ(classes.size(), 1u);
    ASSERT_EQ(classes[0].properties.size(), 2u);
    EXPECT_EQ(classes[0].properties[0].name, "");
    EXPECT_EQ(classes[0].properties[0].type, "");
    EXPECT_EQ(classes[0].properties[1].name, "a");
}

// Every field of a description, for comparing two of them whole.
std::string describe(const CClassDesc &d)
{
    std::string text = d.className + "<" + d.baseClassName + ">";
    for (const CFunctionDesc &f : d.functions)
        text += " " + std::to_string(f.kind) + ":" + f.returnType + "|" + f.name + show(f.params);
    for (const CPropertyDesc &p : d.properties)
        text += " P:" + p.type + "|" + p.name + "|" + p.readAccessor + "|" + p.writeAccessor;
    return text;
}

// One description written over again for every block, largest first, as
// xocwin does: nothing of an earlier class may stay in it, also where a
// declaration has no "(" or a parameter no reference.
TEST_F(ParserFixture, ReusedDescriptionHoldsOnlyItsClass)
{
    const std::vector<CClassDesc> &fresh = parse(
        "class CBig : public CObject {\nZT_OBJECT\n"
        "ZT_PROPERTY(int level READ level WRITE setLevel)\nZT_PROPERTY(CString title READ title)\n"
        "signals:\nvoid moved(int x, const CPoint &to, char **argv);\nconst CString &named(const CString &a);\n"
        "public channels:\nvoid reset(void);\nvoid setLevel(int v);\n};\n"
        "class CSmall : CBase {\nZT_PROPERTY(int n)\nsignals:\nint counter;\nvoid one(int *p);\n};\n"
        "class CEmpty {\n};\n"
        "class\n");
    ASSERT_EQ(fresh.size(), 4u);
    CClassDesc reused;
    // The first pass goes from the largest class down to the empty ones. The second starts with
    // what the last block left and fills the description up again, so growing is covered as well
    // as shrinking.
    for (std::size_t pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            SCOPED_TRACE(fresh[i].className);
            CClassParser::parseClass(m_scanner.blocks()[i], reused);
            EXPECT_EQ(describe(reused), describe(fresh[i]));
        }
    }
    // Fresh descriptions as the text gives them, so the comparison above
    // compares something.
    EXPECT_EQ(describe(fresh[1]), "CSmall<CBase> 0:| 0:void|one[int*|*p] P:int|n||");
}

} // namespace
