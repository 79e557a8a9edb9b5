/*
 * Checks how a header becomes tokens, cleaned tokens and class blocks. loadFile cuts the file at
 * its separators and keeps line feeds; stripComments needs those to end line comments and drops
 * them together with decoration macros; splitClasses records namespaces and cuts out the class
 * blocks, so the three must run in this order. The collect functions are also called directly, on
 * text that `words` splits. Two tests sit exactly on a limit for block tokens or bytes: beyond it
 * the scanner gives up the blocks and keeps the cleaned tokens.
 */
#include "tests/xoc/frontend/testsupport.h"

#include "xoc/decorationmacros.h"
#include "xoc/headerscanner.h"
#include "xoc/tokenmatch.h"

#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

using xoc::CHeaderScanner;
using xoc::TokenList;
using xoctest::joined;
using xoctest::words;

namespace {

struct TextCase {
    const char *name;
    std::string text;
    TokenList expected;
};

class ScannerFixture : public ::testing::Test {
protected:
    // Loads `text` through a real file, the only way the scanner reads.
    bool load(const std::string &text)
    {
        // Keeps m_scanner as it is, so a second load meets the tokens of the first;
        // LoadFileEmptiesEarlierTokens and UnreadableHeaders need that. scanned starts from a new
        // scanner instead.
        const std::string path = m_dir.file("header.h");
        zttest::writeFile(path, text);
        return m_scanner.loadFile(path);
    }
    // A fresh scanner through all three steps.
    CHeaderScanner &scanned(const std::string &text)
    {
        // The returned reference is m_scanner itself. A second call rewrites the object behind an
        // earlier reference, so checks on the first result must come before it, as in the budget
        // tests.
        m_scanner = CHeaderScanner();
        EXPECT_TRUE(load(text));
        m_scanner.stripComments();
        m_scanner.splitClasses();
        return m_scanner;
    }

    zttest::TempDir m_dir{"xocfront"};
    CHeaderScanner m_scanner;
};

// Parentheses, braces, colon, comma, semicolon, "<" and the line feed end a token and become
// tokens of their own; blank, tab and carriage return just end it. ">" and "*" are ordinary
// characters, hence "int>" and "*p". A token is stored when its separator arrives, so "#endif" at
// the end of a file without one is lost, while "};" is complete because both characters are
// separators.
TEST_F(ScannerFixture, LoadFileTokenizes)
{
    const TextCase cases[] = {
        {"blanks", "a b\n", {"a", "b", "\n"}},
        {"kept separators", "f(a):{},x;y<z\n",
         {"f", "(", "a", ")", ":", "{", "}", ",", "x", ";", "y", "<", "z", "\n"}},
        {"silent separators", "a\tb\r\nc \n", {"a", "b", "\n", "c", "\n"}},
        {"angle close is a token char", "CList<int> x\n", {"CList", "<", "int>", "x", "\n"}},
        {"star stays on the name", "const char *p\n", {"const", "char", "*p", "\n"}},
        {"other punctuation", "a>=b&c=d#e[f]~g/h'i\"j\n", {"a>=b&c=d#e[f]~g/h'i\"j", "\n"}},
        {"last token without separator dropped", "int x;\n#endif", {"int", "x", ";", "\n"}},
        {"ending in }; keeps both", "};", {"}", ";"}},
        {"empty file", "", {}},
        {"only separators", " \t\r", {}},
        {"high bytes", "\xA3\xBA\xFF x\n", {"\xA3\xBA\xFF", "x", "\n"}},
        {"NUL is a token char", std::string("a\0b;", 4), {std::string("a\0b", 3), ";"}},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load(c.text));
        EXPECT_EQ(m_scanner.tokens(), c.expected);
    }
}

TEST_F(ScannerFixture, LoadFileEmptiesEarlierTokens)
{
    ASSERT_TRUE(load("first second\n"));
    ASSERT_TRUE(load("third\n"));
    EXPECT_EQ(m_scanner.tokens(), (TokenList{"third", "\n"}));
}

TEST_F(ScannerFixture, TokenCarriesOverReadPieces)
{
    // Tokens that straddle one, two and many 1023-byte pieces.
    for (std::size_t length : {1022u, 1023u, 1024u, 2046u, 2047u, 5000u}) {
        // The token starts at offset 2, behind "x ". With 1022 characters it ends at offset 1023,
        // the first byte of the second piece; with 5000 it reaches into the fifth.
        SCOPED_TRACE(length);
        const std::string longToken(length, 'a');
        ASSERT_TRUE(load("x " + longToken + " y\n"));
        EXPECT_EQ(m_scanner.tokens(), (TokenList{"x", longToken, "y", "\n"}));
    }
    // A separator exactly at a piece boundary.
    const std::string head(1022, 'b');
    // 1022 characters put the ";" at offset 1022, the last byte of the first piece, so c opens the
    // second.
    ASSERT_TRUE(load(head + ";c\n"));
    EXPECT_EQ(m_scanner.tokens(), (TokenList{head, ";", "c", "\n"}));
}

TEST_F(ScannerFixture, TenMegabyteToken)
{
    const std::string big(10u * 1024u * 1024u, 'q');
    ASSERT_TRUE(load(big + "\n"));
    ASSERT_EQ(m_scanner.tokens().size(), 2u);
    EXPECT_EQ(m_scanner.tokens()[0].size(), big.size());

    // Without a separator after it, the one token is dropped.
    ASSERT_TRUE(load(big));
    EXPECT_TRUE(m_scanner.tokens().empty());
}

// Each after a header that did load, whose tokens must go too.
TEST_F(ScannerFixture, UnreadableHeaders)
{
    std::vector<std::string> paths = {
        m_dir.file("missing.h"),
        m_dir.path(), // a directory opens on some systems but cannot be read
    };
    // An endless stream: refused once it holds more than a header may.
    if (std::filesystem::exists("/dev/zero"))
        paths.push_back("/dev/zero");
    for (const std::string &path : paths) {
        SCOPED_TRACE(path);
        // Puts tokens into the scanner first; without them the emptiness check after the failed
        // load would prove nothing.
        ASSERT_TRUE(load("a b\n"));
        EXPECT_FALSE(m_scanner.loadFile(path));
        EXPECT_TRUE(m_scanner.tokens().empty());
    }
}

// Comments are looked for in a list already cut into tokens, which explains the odd rows. A line
// comment counts at the start of a token and reaches to the next line feed token, or to the end of
// the list. A block comment may also open inside a token, and if the same token holds a close, the
// text from its first open to its last close goes, with whatever stood between two comments: x, y
// and z around two of them leave "xz".
TEST_F(ScannerFixture, StripComments)
{
    // Macros are compared after the comment has been cut out and the rest of the token joined.
    // That is why ZT_DLL and _IMPORT with a comment glued between them form a macro and vanish,
    // while the same halves as two tokens stay, and a macro joined to CFoo becomes an ordinary
    // name.
    const TextCase cases[] = {
        {"decoration between class and name",
         "class ZT_DLL_EXPORT CPanel : public CWidget {\n",
         words("class CPanel : public CWidget {")},
        {"two macros in a row", "class ZT_DLL_IMPORT ZT_BASALT_DLL CPanel\n", words("class CPanel")},
        {"macros compare whole and case-sensitive", "ZT_DLL_EXPORTS zt_dll_export ZT_DLL\n",
         words("ZT_DLL_EXPORTS zt_dll_export ZT_DLL")},
        {"line comment to the line end", "int a; // note: class X {\nint b;\n", words("int a ; int b ;")},
        {"line comment only at a token start", "a//b c\n", words("a//b c")},
        {"line comment without a later line feed", "a // b c;", words("a")},
        {"block comment inside a token", "x/*one*/y\n", words("xy")},
        {"block comment on its own line", "/* a */\n", {}},
        {"block comment between tokens", "int /* a */ b\n", words("int b")},
        {"block comment across lines", "a/* one\n two */b c\n", words("a b c")},
        {"never closed", "a /* never closed\nclass X { };\n", words("a")},
        {"first open to last close in one token", "x/*a*/y/*b*/z\n", words("xz")},
        {"an opening after the last close in the token stays", "x/*a*/y/*b\nc\n", words("xy/*b c")},
        {"closing remainder is a macro", "/* c */ZT_DLL_EXPORT y\n", words("y")},
        {"macro after a comment in its token", "class /**/ZT_DLL_EXPORT CFoo : public CObject {\n",
         words("class CFoo : public CObject {")},
        {"macro before a comment in its token", "class ZT_DLL_EXPORT/**/ CFoo\n", words("class CFoo")},
        {"macro on both sides of comments", "class /*a*/ZT_NAVI_DLL_GPS/*b*/ CFoo\n", words("class CFoo")},
        {"macro joined around a comment", "class ZT_DLL/*x*/_IMPORT CFoo\n", words("class CFoo")},
        {"halves of a macro apart stay", "class ZT_DLL/* x */_IMPORT CFoo\n", words("class ZT_DLL _IMPORT CFoo")},
        {"macro joined to a name is none", "class ZT_DLL_EXPORT/**/CFoo\n", words("class ZT_DLL_EXPORTCFoo")},
        {"macro before a comment that runs on", "class ZT_BASALT_DLL/* x\n y */ CFoo\n", words("class CFoo")},
        {"macro before a comment closed by a line comment", "class ZT_PACKER_DLL/* x *///y\nCFoo\n",
         words("class CFoo")},
        {"text before a comment that runs on stays", "ab/* x */ CFoo\n", words("ab CFoo")},
        {"macro with a line comment glued on is none", "class ZT_DLL_EXPORT// x\nCFoo\n",
         words("class ZT_DLL_EXPORT// x CFoo")},
        {"closing remainder is a line comment", "/* c *///rest of line\nz\n", words("z")},
        {"closing remainder opens another comment", "/* a */b/* c */d\n", words("b d")},
        {"close must follow the open", "/*/ a */ b\n", words("b")},
        {"stray close is text", "a */ b\n", words("a */ b")},
        {"markers in quotes are not special", "\"a//b\" \"/*\" x */ y\n", {"\"a//b\"", "\"", "y"}},
        {"line feeds go", "a\n\n\nb\n", words("a b")},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load(c.text));
        m_scanner.stripComments();
        // Joined text gives the readable difference but cannot show where tokens end: {"a b"} and
        // {"a", "b"} join alike. The list comparison after it settles that.
        EXPECT_EQ(joined(m_scanner.tokens()), joined(c.expected));
        EXPECT_EQ(m_scanner.tokens(), c.expected);
    }
}

TEST_F(ScannerFixture, EveryDecorationMacroIsRemoved)
{
    // A macro added to the list needs this number changed too; the loop below picks up the new
    // entry by itself.
    ASSERT_EQ(xoc::kDecorationMacroCount, 15u);
    for (const char *macro : xoc::kDecorationMacros) {
        SCOPED_TRACE(macro);
        ASSERT_TRUE(load(std::string("class ") + macro + " CFoo\n"));
        m_scanner.stripComments();
        EXPECT_EQ(m_scanner.tokens(), words("class CFoo"));
    }
}

TEST_F(ScannerFixture, Namespaces)
{
    CHeaderScanner &s = scanned(
        "namespace ui {\nusing namespace ui;\nnamespace map {\n}\nnamespace ui {\nnamespace {\n");
    // Names come in header order with repeats kept. The using directive opens nothing and the
    // unnamed namespace has no name, so neither adds an entry.
    EXPECT_EQ(s.namespaces(), (std::vector<std::string>{"ui", "map", "ui"}));
}

struct BlockCase {
    const char *name;
    std::string text;
    std::vector<std::string> blocks; // each block's tokens, blank-joined
};

// A block starts at a class keyword and ends with the "}" that brings the brace depth, counted
// from that keyword, back to zero; the ";" behind it is left out. A "}" before the first "{" makes
// the depth negative: in "class B } { { } }" it runs -1, 0, 1, 0, so the block ends at the fourth
// brace. If no "}" brings it to zero, the block runs to the end of the list.
TEST_F(ScannerFixture, SplitClasses)
{
    // What follows the keyword decides whether a block opens: a name with ";" behind it is a
    // forward declaration, and a ":" in place of the name opens none either. Template parameters
    // get no such treatment, so "class T>" opens a block that reaches over the class after it,
    // which then has its own.
    const BlockCase cases[] = {
        {"forward declarations open none", "friend class CPeer;\nclass CPeer;\n", {}},
        {"class followed by colon opens none", "class : x {\n}\n", {}},
        {"struct is never seen", "struct S { int a; };\n", {}},
        {"one class", "class CFoo : public CBar {\nint a;\n};\n", {"class CFoo : public CBar { int a ; }"}},
        {"nested class gets its own block after the outer one",
         "class COuter : public CObject { class CInner : public CObject { }; };\n",
         {"class COuter : public CObject { class CInner : public CObject { } ; }",
          "class CInner : public CObject { }"}},
        {"class in a template parameter list",
         "template<class T> class CBox { };\n",
         {"class T> class CBox { }", "class CBox { }"}},
        {"unbalanced: block runs to the end", "class A { int x;\nvoid f();\n",
         {"class A { int x ; void f ( ) ;"}},
        {"close before open does not end the block", "class A } { } x;\n", {"class A } { } x ;"}},
        {"class as the last token", "int x; class\n", {"class"}},
        {"class two tokens before the end", "class CFoo\n", {"class CFoo"}},
        {"three levels, each its own block", "class A { class B { class C { }; }; };\n",
         {"class A { class B { class C { } ; } ; }", "class B { class C { } ; }", "class C { }"}},
        {"inner closed, outer runs to the end", "class A { class B { };\nint x;\n",
         {"class A { class B { } ; int x ;", "class B { }"}},
        {"outer never closed, inner ends at a stray close", "class A { { class B } x;\n",
         {"class A { { class B } x ;", "class B } x ;"}},
        {"inner outlives its outer", "class A { class B } { { } } ;\n",
         {"class A { class B }", "class B } { { }"}},
        {"depth counts from the class keyword", "} } class A { } ; } class B { { } } }\n",
         {"class A { }", "class B { { } }"}},
        {"block from a parameter list runs on", "class A { void f(class B *p); };\nclass C { int g() { } };\n",
         {"class A { void f ( class B *p ) ; }",
          "class B *p ) ; } ; class C { int g ( ) { }",
          "class C { int g ( ) { } }"}},
    };
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> got;
        // scanned returns a reference to the fixture's scanner, so the blocks stay alive for the
        // whole loop.
        for (const xoc::CClassBlock &b : scanned(c.text).blocks())
            got.push_back(joined(b.tokens));
        EXPECT_EQ(got, c.blocks);
    }
}

TEST_F(ScannerFixture, BlocksCarryTheirDeclarations)
{
    CHeaderScanner &s = scanned(
        "class CFoo : public CObject {\n"
        "ZT_OBJECT\n"
        "ZT_PROPERTY(int level READ level)\n"
        "signals:\nvoid a();\n"
        "public channels:\nvoid c(int v);\n"
        "};\n");
    ASSERT_EQ(s.blocks().size(), 1u);
    const xoc::CClassBlock &b = s.blocks()[0];
    // Signal and channel declarations end with their ";" and leave the label out, whereas a
    // property declaration starts with ZT_PROPERTY itself and ends at the ")".
    EXPECT_EQ(b.signalDecls, (std::vector<TokenList>{words("void a ( ) ;")}));
    EXPECT_EQ(b.channelDecls, (std::vector<TokenList>{words("void c ( int v ) ;")}));
    EXPECT_EQ(b.propertyDecls, (std::vector<TokenList>{words("ZT_PROPERTY ( int level READ level )")}));
}

// A repeated label inside a declaration leaves it in two pieces of the
// token list; the block's declaration holds both, without the label.
TEST_F(ScannerFixture, DeclarationAcrossARepeatedLabel)
{
    CHeaderScanner &s = scanned("class A {\nsignals:\nvoid signals: a(int v);\nvoid b();\n"
                                "public channels:\nint channels: c;\n};\n");
    ASSERT_EQ(s.blocks().size(), 1u);
    const xoc::CClassBlock &b = s.blocks()[0];
    EXPECT_EQ(b.signalDecls, (std::vector<TokenList>{words("void a ( int v ) ;"), words("void b ( ) ;")}));
    EXPECT_EQ(b.channelDecls, (std::vector<TokenList>{words("int c ;")}));
}

// "class a" k times, then f filler tokens: no braces, so block j runs from
// token 2j to the end, and the blocks hold k*n - k*(k-1) tokens for n = 2k + f.
std::string runawayClasses(int k, int f)
{
    std::string text;
    for (int i = 0; i < k; ++i)
        text += "class a ";
    for (int i = 0; i < f; ++i)
        text += "x ";
    return text + "\n";
}

TEST_F(ScannerFixture, BlockBudgetBoundary)
{
    // 1842 classes and 443 fillers: n = 4127, blocks 1842 * 2286 = 4210812
    // tokens, exactly 4 * 4127 + 4 * 2^20.
    ASSERT_EQ(CHeaderScanner::blockTokenBudget(4127), 4210812u);
    // A total equal to the budget is still accepted. The first block holds the whole list, the
    // last one its own two tokens and the 443 fillers.
    const CHeaderScanner &within = scanned(runawayClasses(1842, 443));
    EXPECT_FALSE(within.blocksRefused());
    ASSERT_EQ(within.blocks().size(), 1842u);
    EXPECT_EQ(within.blocks().front().tokens.size(), 4127u);
    EXPECT_EQ(within.blocks().back().tokens.size(), 445u);

    // One filler more adds 1842 block tokens but only 4 to the budget; the
    // namespace opening adds 12 to the budget, none to the blocks, and is
    // recorded all the same.
    const CHeaderScanner &over = scanned("namespace ui {\n" + runawayClasses(1842, 444));
    // Now 4212654 block tokens face a budget of 4 * 4131 + 4 * 2^20 = 4210828. Refusal drops the
    // blocks as a whole, while the token list keeps its 3 namespace tokens and the 4128 others.
    EXPECT_TRUE(over.blocksRefused());
    EXPECT_TRUE(over.blocks().empty());
    EXPECT_EQ(over.tokens().size(), 3u + 4128u);
    EXPECT_EQ(over.namespaces(), (std::vector<std::string>{"ui"}));
}

TEST_F(ScannerFixture, BlockByteBudgetBoundary)
{
    // "class a" three times, then one token of L bytes: 18 + L bytes in
    // seven tokens, and blocks of 18 + L, 12 + L and 6 + L bytes, in all
    // 36 + 3L: exactly the budget of 2 * (18 + L) + 16 MiB at L = 16 MiB.
    const std::size_t L = std::size_t(16) << 20;
    ASSERT_EQ(CHeaderScanner::blockByteBudget(18 + L), 36 + 3 * L);
    const CHeaderScanner &within = scanned("class a class a class a " + std::string(L, 'x') + "\n");
    EXPECT_FALSE(within.blocksRefused());
    ASSERT_EQ(within.blocks().size(), 3u);
    EXPECT_EQ(within.blocks().back().tokens, (TokenList{"class", "a", std::string(L, 'x')}));

    // One byte more adds 3 bytes to the blocks and 2 to the budget, which tips the balance by a
    // single byte.
    const CHeaderScanner &over = scanned("class a class a class a " + std::string(L + 1, 'x') + "\n");
    EXPECT_TRUE(over.blocksRefused());
    EXPECT_TRUE(over.blocks().empty());
    EXPECT_EQ(over.tokens().size(), 7u);
}

TEST_F(ScannerFixture, HostileHeadersAreRefused)
{
    std::string nested;
    for (int i = 0; i < 5000; ++i)
        nested += "class A : public CObject {\nZT_OBJECT\nsignals:\nvoid s();\n";
    // Property declarations share one ")", so they hold m(m+3)/2 tokens
    // although the block itself is short: 2910 of them are over budget.
    std::string properties = "class A {\n";
    for (int i = 0; i < 2910; ++i)
        properties += "ZT_PROPERTY\n";
    // The first declaration holds 2910 keywords and the ")", the last one keyword and the ")":
    // 2910 * 2913 / 2 = 4238415 tokens against a budget of 4 * 2916 + 4 * 2^20 = 4205968.
    properties += ")\n};\n";
    // Few tokens, one of them huge: every block that holds it copies it.
    std::string hugeToken;
    // A hundred blocks holding 4 MiB each come to 400 MiB, where the byte budget is about 24 MiB.
    for (int i = 0; i < 100; ++i)
        hugeToken += "class A {\n";
    hugeToken += std::string(std::size_t(4) << 20, 'x') + "\n";
    // The two blocks fit, but the signal declaration each of them collects
    // holds the huge token as well.
    const std::string hugeDeclarations =
        "class A {\nsignals:\nclass A {\nsignals:\n" + std::string(std::size_t(12) << 20, 'x') + " ;\n";
    // For the last text the budget is about 2 * 12 + 16 = 40 MiB: two blocks take 24, the two
    // declarations another 24, and 48 is too much. Either part alone would pass.
    for (const std::string &text : {nested, properties, hugeToken, hugeDeclarations}) {
        CHeaderScanner scanner;
        const std::string path = m_dir.file("hostile.h");
        zttest::writeFile(path, text);
        ASSERT_TRUE(scanner.loadFile(path));
        scanner.stripComments();
        // Taken before splitting, to show that a refused split leaves the cleaned tokens in place.
        const std::size_t cleaned = scanner.tokens().size();
        scanner.splitClasses();
        EXPECT_TRUE(scanner.blocksRefused());
        EXPECT_TRUE(scanner.blocks().empty());
        EXPECT_EQ(scanner.tokens().size(), cleaned);
    }
}

TEST_F(ScannerFixture, SharedPropertyCloseWithinBudget)
{
    std::string text = "class A {\n";
    for (int i = 0; i < 300; ++i)
        text += "ZT_PROPERTY\n";
    text += ")\n};\n";
    CHeaderScanner &s = scanned(text);
    EXPECT_FALSE(s.blocksRefused());
    ASSERT_EQ(s.blocks().size(), 1u);
    const auto &decls = s.blocks()[0].propertyDecls;
    ASSERT_EQ(decls.size(), 300u);
    // The declarations overlap: the first starts at the first keyword and holds the 299 others as
    // well as the ")", the last holds two tokens. Together they are 300 * 303 / 2 = 45450 tokens,
    // well within the budget.
    EXPECT_EQ(decls.front().size(), 301u);
    EXPECT_EQ(decls.back(), words("ZT_PROPERTY )"));
}

TEST_F(ScannerFixture, PropertyClosedOutsideItsBlock)
{
    // The brace behind x closes the block of class A before the ")" arrives, so its property stays
    // incomplete there and is dropped, although a ")" follows outside. The property of class B is
    // collected as usual.
    CHeaderScanner &s = scanned("class A { ZT_PROPERTY ( int x } ) ; class B { ZT_PROPERTY ( int y ) } ;\n");
    ASSERT_EQ(s.blocks().size(), 2u);
    EXPECT_EQ(joined(s.blocks()[0].tokens), "class A { ZT_PROPERTY ( int x }");
    EXPECT_TRUE(s.blocks()[0].propertyDecls.empty());
    EXPECT_EQ(s.blocks()[1].propertyDecls, (std::vector<TokenList>{words("ZT_PROPERTY ( int y )")}));
}

struct CollectCase {
    const char *name;
    const char *block;
    std::vector<std::string> signalDecls;
    std::vector<std::string> channelDecls;
};

// A signal section ends at an access keyword or a closing brace, yet not at a bare "channels :",
// which then becomes part of a signal declaration while its content is collected as a channel too.
// A channel section does end at "signals :". With the label written "public channels:" the
// difference does not show, as public already ends the signals. A declaration without its ";" is
// dropped.
TEST(HeaderScannerCollect, SignalsAndChannels)
{
    const CollectCase cases[] = {
        {"repeated signal label", "signals : void a ( ) ; signals : void b ( ) ; public :",
         {"void a ( ) ;", "void b ( ) ;"}, {}},
        {"signals end a channel section",
         "public channels : void s ( ) ; signals : void t ( ) ;",
         {"void t ( ) ;"}, {"void s ( ) ;"}},
        {"channels before signals", "channels : void c ( ) ; signals : void s ( ) ; }",
         {"void s ( ) ;"}, {"void c ( ) ;"}},
        {"repeated channel label", "channels : void a ( ) ; channels : void b ( ) ; protected :",
         {}, {"void a ( ) ;", "void b ( ) ;"}},
        {"access keywords end sections",
         "signals : void a ( ) ; private : void p ( ) ; signals : void b ( ) ; protected : int x ;",
         {"void a ( ) ;", "void b ( ) ;"}, {}},
        {"brace ends a section, unfinished declaration dropped", "signals : void a ( ) }", {}, {}},
        {"end of list drops an unfinished declaration", "signals : void a ( ) ; int b", {"void a ( ) ;"}, {}},
        {"leading ; joins the declaration", "signals : ; void a ( ) ;", {"; void a ( ) ;"}, {}},
        {"channels inside a signal section is collected",
         "signals : channels : void a ( ) ;", {"channels : void a ( ) ;"}, {"void a ( ) ;"}},
        {"label at the very end", "int x ; signals", {}, {}},
        {"label and colon at the very end", "channels :", {}, {}},
        {"label inside a declaration is skipped", "signals : void signals : a ( ) ; channels : int channels : b ;",
         {"void a ( ) ;", "channels : int channels : b ;"}, {"int b ;"}},
    };
    for (const CollectCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> signalDecls;
        for (const TokenList &d : CHeaderScanner::collectSignals(words(c.block)))
            signalDecls.push_back(joined(d));
        std::vector<std::string> channelDecls;
        for (const TokenList &d : CHeaderScanner::collectChannels(words(c.block)))
            channelDecls.push_back(joined(d));
        EXPECT_EQ(signalDecls, c.signalDecls);
        EXPECT_EQ(channelDecls, c.channelDecls);
    }
}

// A declaration runs from each ZT_PROPERTY to the next ")", and the search goes on right behind
// the keyword, not behind the ")". Two keywords before one ")" therefore give two overlapping
// declarations, and a keyword with no ")" after it gives none.
TEST(HeaderScannerCollect, Properties)
{
    const struct {
        const char *block;
        std::vector<std::string> decls;
    } cases[] = {
        {"ZT_PROPERTY ( int level READ level ) x", {"ZT_PROPERTY ( int level READ level )"}},
        {"ZT_PROPERTY ( a ) ZT_PROPERTY ( b )", {"ZT_PROPERTY ( a )", "ZT_PROPERTY ( b )"}},
        {"ZT_PROPERTY ZT_PROPERTY ( a )", {"ZT_PROPERTY ZT_PROPERTY ( a )", "ZT_PROPERTY ( a )"}},
        {"ZT_PROPERTY ( int level", {}},
        {"ZT_PROPERTY ( a ) ZT_PROPERTY ( b", {"ZT_PROPERTY ( a )"}},
        {"ZT_PROPERTY", {}},
        {") ZT_PROPERTY )", {"ZT_PROPERTY )"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.block);
        std::vector<std::string> decls;
        for (const TokenList &d : CHeaderScanner::collectProperties(words(c.block)))
            decls.push_back(joined(d));
        EXPECT_EQ(decls, c.decls);
    }
}

TEST(HeaderScannerCollect, PropertyIsSevenTokens)
{
    const auto decls = CHeaderScanner::collectProperties(words("ZT_PROPERTY ( int level READ level )"));
    ASSERT_EQ(decls.size(), 1u);
    EXPECT_EQ(decls[0].size(), 7u);
}

TEST_F(ScannerFixture, BinaryInputIsHandled)
{
    // A fixed seed and a generator whose sequence the standard defines give the same megabyte in
    // each run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::string bytes(1u << 20, '\0');
    for (char &c : bytes)
        c = static_cast<char>(random() & 0xFF);
    CHeaderScanner &s = scanned(bytes);
    // Every cleaned token is non-empty and holds no line feed.
    for (std::string_view t : s.tokens()) {
        ASSERT_FALSE(t.empty());
        ASSERT_EQ(t.find('\n'), std::string_view::npos);
    }
}

} // namespace

// Every keyword the scanner sorts, and texts that differ from one in a
// single byte at its start, middle or end, or in length.
TEST(TokenKinds, KeywordsAndNearMisses)
{
    using namespace xoc;
    // The three access keywords share one kind. ">" is OtherToken, in line with the scanner
    // leaving it inside tokens, and so is ZT_DLL_EXPORT: it is removed by its text, not by a kind
    // of its own.
    const struct {
        const char *text;
        TokenKind kind;
    } cases[] = {
        {"class", ClassToken},          {"clasS", OtherToken},        {"cl4ss", OtherToken},
        {"classes", OtherToken},        {"clas", OtherToken},         {"namespace", NamespaceToken},
        {"namespacf", OtherToken},      {"namEspace", OtherToken},    {"signals", SignalsToken},
        {"signalz", OtherToken},        {"sIgnals", OtherToken},      {"channels", ChannelsToken},
        {"channelz", OtherToken},       {"chanNels", OtherToken},     {"private", AccessToken},
        {"privata", OtherToken},        {"public", AccessToken},      {"publix", OtherToken},
        {"pUblic", OtherToken},         {"protected", AccessToken},   {"protecteD", OtherToken},
        {"protEcted", OtherToken},      {"ZT_PROPERTY", ZtPropertyToken}, {"ZT_PROPERTX", OtherToken},
        {"ZT_PRoPERTY", OtherToken},    {"ZT_PROPERTY_", OtherToken}, {"ZT_OBJECT", ZtObjectToken},
        {"ZT_OBJECt", OtherToken},      {"ZT_0BJECT", OtherToken},    {"CObject", CObjectToken},
        {"CObjecT", OtherToken},        {"COb ject", OtherToken},     {"{", OpenBraceToken},
        {"}", CloseBraceToken},         {"(", OpenParenToken},        {")", CloseParenToken},
        {",", CommaToken},              {";", SemicolonToken},        {":", ColonToken},
        {"<", LessToken},               {"\n", LineFeedToken},        {">", OtherToken},
        {"ZT_DLL_EXPORT", OtherToken},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kindOf(c.text), c.kind) << c.text;
}
