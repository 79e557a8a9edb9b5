/*
 * Checks CMetaCodeGenerator by feeding it hand-built class descriptions and comparing each chunk
 * of generated text, byte for byte or by a telling fragment, with the lines from expectedtext.h or
 * with literals. Each make call fills one chunk that a getter returns; only makeMetaData depends
 * on an earlier call, since it uses the string offsets makeMetaStrings leaves behind. With a sink
 * attached the same chunks go to the sink in pieces and the getters stay empty. The sinks at the
 * end put the pieces together again, so both ways can be compared.
 */
#include "xoc/metacodegenerator.h"

#include "tests/xoc/generator/expectedtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace xoc;
using expected::lf;
using expected::Lines;

namespace {

// A reference can be described in two ways: with the flag set and the '&' at the front of the
// name, as in "&text", or with the '&' left at the end of the type. The name itself appears in no
// expected text, because generated signals call their parameters _t1, _t2 and so on.
CParamDesc param(const std::string &type, const std::string &name, bool isReference = false)
{
    CParamDesc p;
    p.type = type;
    p.name = name;
    p.isReference = isReference;
    return p;
}

// The return type is a fixed "void"; the Signals test overwrites it to show that it does not
// influence the output.
CFunctionDesc function(const std::string &name, FunctionKind kind, std::vector<CParamDesc> params = {})
{
    CFunctionDesc f;
    f.name = name;
    f.kind = kind;
    f.returnType = "void";
    f.params = std::move(params);
    return f;
}

// An empty accessor text means the property lacks that accessor. It then gets no case in the
// matching block but still counts as a property.
CPropertyDesc property(const std::string &type, const std::string &name, const std::string &readAccessor,
                       const std::string &writeAccessor)
{
    CPropertyDesc p;
    p.type = type;
    p.name = name;
    p.readAccessor = readAccessor;
    p.writeAccessor = writeAccessor;
    return p;
}

// A class without base is described by the text "NULL", not by an empty string. Functions and
// properties keep the order given here, and their positions become the indices in the generated
// code.
CClassDesc classDesc(const std::string &name, const std::string &base, std::vector<CFunctionDesc> functions = {},
                     std::vector<CPropertyDesc> properties = {})
{
    CClassDesc d;
    d.className = name;
    d.baseClassName = base;
    d.functions = std::move(functions);
    d.properties = std::move(properties);
    return d;
}

// Describes the class whose output is spelled out in the foo blocks of expectedtext.h. A change
// here has to be made in all of those blocks, string offsets included.
CClassDesc foo()
{
    return classDesc("CFoo", "CBar",
                     {function("moved", Signal, {param("int", "x"), param("int", "y")}),
                      function("retitled", Signal, {param("const CString", "&text", true)}),
                      function("reset", Channel)},
                     {property("int", "level", "level", "setLevel")});
}

CClassDesc startupFlash(const std::string &base)
{
    return classDesc("CStartupFlash", base, {},
                     {property("string", "images", "", "addImage"),
                      property("zt_uint16", "switchtime", "", "setSwitchtime"),
                      property("zt_uint16", "sticktime", "", "setSticktime"),
                      property("zt_uint16", "screenWidth", "", "setscreenWidth"),
                      property("zt_uint16", "screenHeight", "", "setscreenHeight")});
}

// Runs the seven class chunks in the driver's order.
void makeClass(CMetaCodeGenerator &gen, const CClassDesc &desc)
{
    // Has to run before makeMetaData, which writes the offsets collected here into its table. The
    // other chunks do not need this order, but the sink tests expect to receive the chunks in
    // exactly this sequence.
    gen.makeMetaStrings(desc);
    gen.makeMetaData(desc);
    gen.makeMetaObject(desc);
    gen.makeGetMetaObject(desc);
    gen.makeGetObjectbyName(desc);
    gen.makeCallTransmit(desc);
    gen.makeSignals(desc);
}

std::string dataHead(const std::string &cls)
{
    return lf(expected::metaDataHead(cls));
}

} // namespace

// ---- file frame ----

TEST(FileHeader, TwelveLinesWithGbkPunctuation)
{
    CMetaCodeGenerator gen;
    gen.makeFileHeader("foo");
    // Written out here instead of using expected::fileHeader(), so that the helper is not the only
    // measure. The literals are split after \xBA and \xAC where the next character is a hex digit,
    // as the f of foo, the d of don't and the 0 of the version are; otherwise the escape would
    // swallow it.
    EXPECT_EQ(gen.fileHeaderText(),
              "/**\n"
              "* Copyright (C) The ZT Framework Project. All rights reserved.\n"
              "* \n"
              "* File\xA3\xBA" "foo_xoc.cpp\n"
              "* Content\xA3\xBAXOC auto generated file\xA3\xAC" "don't change it!\n"
              "* \n"
              "* Version\xA3\xBA" "0 \n"
              "* Author\xA3\xBAZT Framework Team \n"
              "* \n"
              "* Change History\xA3\xBA \n"
              "* \n"
              "**/ \n");
    // Both getters return the bare text, without the leading "* ", the label or the space and line
    // feed that end the line in the header.
    EXPECT_EQ(gen.ownerNoticeText(), "Copyright (C) The ZT Framework Project. All rights reserved.");
    EXPECT_EQ(gen.authorText(), "ZT Framework Team");
}

TEST(FileHeader, BaseNameIsCopiedWhole)
{
    // The dot shows that the name is not cut at what looks like an extension, and the 100000
    // further bytes that no fixed buffer limits its length.
    const std::string base = "panel.v2" + std::string(100000, 'x');
    CMetaCodeGenerator gen;
    gen.makeFileHeader(base);
    EXPECT_EQ(gen.fileHeaderText(), lf(expected::fileHeader(base)));
}

TEST(IncludeLine, PathRules)
{
    struct Row {
        const char *path;
        const char *line;
    };
    // Only backslashes separate parts: the text after the last but one backslash is kept and the
    // remaining backslash becomes '/'. So C:\work\inc\foo.h gives inc/foo.h, while src/ui/foo.h
    // has no backslash and stays whole, and in C:\src/ui\panel.h the part src/ui counts as one
    // directory. A single backslash at the very start is dropped, but with two of them the second
    // one remains as '/', giving /foo.h. The resulting line has no line feed at its end, unlike
    // the other chunks.
    const Row rows[] = {
        {"C:\\work\\inc\\foo.h", "#include \"inc/foo.h\""},
        {"inc\\foo.h", "#include \"inc/foo.h\""},
        {"foo.h", "#include \"foo.h\""},
        {"src/ui/foo.h", "#include \"src/ui/foo.h\""},
        {"\\foo.h", "#include \"foo.h\""},
        {"\\inc\\foo.h", "#include \"inc/foo.h\""},
        {"\\\\foo.h", "#include \"/foo.h\""},
        {"a\\b\\c\\d\\foo.h", "#include \"d/foo.h\""},
        {"src/ui\\panel.h", "#include \"src/ui/panel.h\""},
        {"C:\\src/ui\\panel.h", "#include \"src/ui/panel.h\""},
        {"inc\\", "#include \"inc/\""},
        {"", "#include \"\""},
    };
    CMetaCodeGenerator gen;
    // One generator serves all rows, so each call also has to replace the line left by the row
    // before.
    for (const Row &row : rows) {
        gen.makeIncludeLine(row.path);
        EXPECT_EQ(gen.includeText(), row.line) << row.path;
    }
}

TEST(IncludeLine, LongPathWrittenInFull)
{
    const std::string dir(70000, 'd');
    CMetaCodeGenerator gen;
    // The directory is the last one before the file name, so all 70000 bytes of it belong in the
    // line; only C:\root is dropped.
    gen.makeIncludeLine("C:\\root\\" + dir + "\\foo.h");
    EXPECT_EQ(gen.includeText(), "#include \"" + dir + "/foo.h\"");
}

TEST(NamespaceLines, OneLinePerOpening)
{
    CMetaCodeGenerator gen;
    gen.makeNamespaceLines({});
    EXPECT_EQ(gen.namespaceText(), "");
    gen.makeNamespaceLines({"ui"});
    EXPECT_EQ(gen.namespaceText(), "using namespace ui;\n");
    // Order and duplicates are kept, and the text replaces that of the call before instead of
    // adding to it. The empty list further down therefore has to clear what this call leaves.
    gen.makeNamespaceLines({"ui", "core", "ui"});
    EXPECT_EQ(gen.namespaceText(), "using namespace ui;\nusing namespace core;\nusing namespace ui;\n");
    gen.makeNamespaceLines({});
    EXPECT_EQ(gen.namespaceText(), "");
}

// ---- worked example ----

TEST(WorkedExample, EveryClassChunk)
{
    CMetaCodeGenerator gen;
    makeClass(gen, foo());
    EXPECT_EQ(gen.metaStringText(), lf(expected::fooMetaStrings));
    EXPECT_EQ(gen.metaDataText(), lf(expected::fooMetaData));
    EXPECT_EQ(gen.metaObjectText(), lf(expected::fooMetaObject));
    EXPECT_EQ(gen.getMetaObjectText(), lf(expected::fooGetMetaObject));
    EXPECT_EQ(gen.getObjectbyNameText(), lf(expected::fooGetObjectbyName));
    EXPECT_EQ(gen.callTransmitText(), lf(expected::fooCallTransmit));
    EXPECT_EQ(gen.signalText(), lf(expected::fooSignals));
}

TEST(WorkedExample, StringOffsets)
{
    CMetaCodeGenerator gen;
    gen.makeMetaStrings(foo());
    // Only makeMetaStrings has run, so these values come from it alone. There is one offset for
    // each function, channels included.
    EXPECT_EQ(gen.signatureOffsets(), (std::vector<StringOffset>{6, 21, 45}));
    // An ASSERT and not an EXPECT, because the lines below index element 0 and must not run on an
    // empty list.
    ASSERT_EQ(gen.propertyEntries().size(), 1u);
    EXPECT_EQ(gen.propertyEntries()[0].typeOffset, 53u);
    EXPECT_EQ(gen.propertyEntries()[0].nameOffset, 57u);
    // The end of the table: the name level starts at 57 and takes 5 + 1 bytes.
    EXPECT_EQ(gen.stringOffset(), 63u);
}

// ---- tables ----

// The two tables for each mix of functions and properties, with the
// offsets makeMetaStrings leaves for makeMetaData.
TEST(MetaTables, ShapesAndOffsets)
{
    // One class with everything its two tables should hold. metaDataAfterHead begins at the line
    // with the function count, as dataHead() supplies the three lines before it. typeOffsets and
    // nameOffsets run in parallel, one entry for each property.
    struct Row {
        const char *what;
        CClassDesc desc;
        Lines metaStrings;
        Lines metaDataAfterHead;
        std::vector<StringOffset> signatureOffsets;
        std::vector<StringOffset> typeOffsets;
        std::vector<StringOffset> nameOffsets;
        StringOffset stringOffset;
    };
    // The property position is 6 + 3 * functions even if there are no properties: 6 without
    // functions, 12 for the two channels of CSink, 15 for the three functions of CPad. The signals
    // heading is written for classes without signals too, while the other two headings appear only
    // with entries below them, after a line holding a single tab. Only a class with neither
    // functions nor properties closes its string table with a tab before the brace. Spaces inside
    // a type are copied and counted: pressed(CMap < int , CString>) takes 30 + 1 bytes, from 6 to
    // 37.
    const Row rows[] = {
        {"no function, no property",
         classDesc("CFoo", "CBar"),
         {"static const zt_char s_meta_str_CFoo[] = {", "\t\"CFoo\\0\\0\"", "\t};"},
         {"\t0,\t6,\t//" GBK_METHODS, "\t0,\t6,", "", "\t//signals: signature, flags", "\t0\t\t//eof", "};"},
         {}, {}, {}, 6},
        // CDial 0, int 7, level 11, CString& 17, title 26, bool 32, on 37.
        {"properties only",
         classDesc("CDial", "CWidget", {},
                   {property("int", "level", "level", "setLevel"), property("CString&", "title", "title", ""),
                    property("bool", "on", "", "setOn")}),
         {"static const zt_char s_meta_str_CDial[] = {", "\t\"CDial\\0\\0\"", "\t\"int\\0level\\0\"",
          "\t\"CString&\\0title\\0\"", "\t\"bool\\0on\\0\"", "};"},
         {"\t0,\t6,\t//" GBK_METHODS, "\t3,\t6,", "", "\t//signals: signature, flags", "\t",
          "\t//properties: name, type, flags", "\t11,\t7,\tCMetaClass::property,", "\t26,\t17,\tCMetaClass::property,",
          "\t37,\t32,\tCMetaClass::property,", "\t0\t\t//eof", "};"},
         {}, {7, 17, 32}, {11, 26, 37}, 40},
        // CPad 0, pressed(...) 6, opened(char**) 37, retitled(CString&) 52.
        {"functions only",
         classDesc("CPad", "CObject",
                   {function("pressed", Signal, {param("CMap < int , CString>", "m")}),
                    function("opened", Signal, {param("char**", "**argv")}),
                    function("retitled", Channel, {param("CString&", "s", true)})}),
         {"static const zt_char s_meta_str_CPad[] = {", "\t\"CPad\\0\\0\"", "\t\"pressed(CMap < int , CString>)\\0\"",
          "\t\"opened(char**)\\0\"", "\t\"retitled(CString&)\\0\"", "};"},
         {"\t3,\t6,\t//" GBK_METHODS, "\t0,\t15,", "", "\t//signals: signature, flags",
          "\t6,\t0,\tCMetaClass::signal,\t//6:" GBK_SIG_HEAD "CPad" GBK_SIG_TAIL,
          "\t37,\t0,\tCMetaClass::signal,\t//37:" GBK_SIG_HEAD "CPad" GBK_SIG_TAIL, "\t",
          "\t//channels: signature, flags",
          "\t52,\t0,\tCMetaClass::channel,\t//52:" GBK_SIG_HEAD "CPad" GBK_SIG_TAIL, "\t0\t\t//eof", "};"},
         {6, 37, 52}, {}, {}, 71},
        {"channels only",
         classDesc("CSink", "CObject", {function("reset", Channel), function("pick", Channel)}),
         {"static const zt_char s_meta_str_CSink[] = {", "\t\"CSink\\0\\0\"", "\t\"reset()\\0\"", "\t\"pick()\\0\"",
          "};"},
         {"\t2,\t6,\t//" GBK_METHODS, "\t0,\t12,", "", "\t//signals: signature, flags", "\t",
          "\t//channels: signature, flags", "\t7,\t0,\tCMetaClass::channel,\t//7:" GBK_SIG_HEAD "CSink" GBK_SIG_TAIL,
          "\t15,\t0,\tCMetaClass::channel,\t//15:" GBK_SIG_HEAD "CSink" GBK_SIG_TAIL, "\t0\t\t//eof", "};"},
         {7, 15}, {}, {}, 22},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        CMetaCodeGenerator gen;
        makeClass(gen, row.desc);
        EXPECT_EQ(gen.metaStringText(), lf(row.metaStrings));
        EXPECT_EQ(gen.metaDataText(), dataHead(row.desc.className) + lf(row.metaDataAfterHead));
        EXPECT_EQ(gen.signatureOffsets(), row.signatureOffsets);
        // The entries are split into two plain lists so that they can be compared with the row as
        // a whole, which covers their number as well.
        std::vector<StringOffset> typeOffsets;
        std::vector<StringOffset> nameOffsets;
        for (const PropertyEntry &entry : gen.propertyEntries()) {
            typeOffsets.push_back(entry.typeOffset);
            nameOffsets.push_back(entry.nameOffset);
        }
        EXPECT_EQ(typeOffsets, row.typeOffsets);
        EXPECT_EQ(nameOffsets, row.nameOffsets);
        EXPECT_EQ(gen.stringOffset(), row.stringOffset);
        // A class without signals gets no signal bodies.
        if (row.desc.functions.empty() || row.desc.functions[0].kind == Channel) {
            // Looking at the first function is enough only while the rows list signals before
            // channels. A row with a channel first and a signal after it would wrongly be expected
            // to have no signal text.
            EXPECT_EQ(gen.signalText(), "");
        }
    }
}

TEST(MetaTables, UnnamedFunctionKeepsItsPlace)
{
    // "int counter;" in a signal section: empty name, still index 0.
    CMetaCodeGenerator gen;
    // The default description has neither name nor parameters, so its signature is "()" and takes
    // 2 + 1 bytes after the 4 of CA, which puts go() at 7. Leaving the entry out would move go to
    // index 0.
    makeClass(gen, classDesc("CA", "CObject", {CFunctionDesc(), function("go", Signal)}));
    EXPECT_EQ(gen.metaStringText(),
              lf({"static const zt_char s_meta_str_CA[] = {", "\t\"CA\\0\\0\"", "\t\"()\\0\"", "\t\"go()\\0\"", "};"}));
    EXPECT_EQ(gen.signatureOffsets(), (std::vector<StringOffset>{4, 7}));
}

TEST(MetaTables, SecondClassStartsAfresh)
{
    CMetaCodeGenerator gen;
    makeClass(gen, foo());
    // Everything counted for CFoo has to be gone: the offset is 6 again and does not go on from
    // 63, the property list is empty, and signal numbers restart at 0. The property position is 6
    // + 3 * 1 = 9. As tick has no parameters, no array is built and activate gets NULL.
    makeClass(gen, classDesc("CBaz", "CFoo", {function("tick", Signal)}));
    EXPECT_EQ(gen.signatureOffsets(), (std::vector<StringOffset>{6}));
    EXPECT_TRUE(gen.propertyEntries().empty());
    EXPECT_EQ(gen.metaStringText(),
              lf({"static const zt_char s_meta_str_CBaz[] = {", "\t\"CBaz\\0\\0\"", "\t\"tick()\\0\"", "};"}));
    EXPECT_EQ(gen.metaDataText(),
              dataHead("CBaz") + lf({"\t1,\t6,\t//" GBK_METHODS, "\t0,\t9,", "", "\t//signals: signature, flags",
                                     "\t6,\t0,\tCMetaClass::signal,\t//6:" GBK_SIG_HEAD "CBaz" GBK_SIG_TAIL,
                                     "\t0\t\t//eof", "};"}));
    EXPECT_EQ(gen.signalText(), lf({"//SIGNAL 0", "void CBaz::tick()", "{",
                                    "\tCMetaClass::activate(this, &s_MetaObject, 0, NULL);", "}", ""}));
}

TEST(MetaTables, LongNamesGiveLargeOffsetsInFull)
{
    const std::string name(100000, 'n');
    const std::string type(70000, 't');
    CMetaCodeGenerator gen;
    // The same long name serves as function and property name, and the class has one letter more.
    // All resulting offsets are above 65535, so a 16-bit offset or a number buffer that is too
    // short would show.
    const CClassDesc desc = classDesc("C" + name, "CObject", {function(name, Signal, {param(type, "v")})},
                                      {property(type, name, name, "")});
    makeClass(gen, desc);
    // Class 100001 + 2; signature 100000 + 70000 + 3; type 70001; name 100001.
    EXPECT_EQ(gen.signatureOffsets(), (std::vector<StringOffset>{100003}));
    ASSERT_EQ(gen.propertyEntries().size(), 1u);
    EXPECT_EQ(gen.propertyEntries()[0].typeOffset, 270006u);
    EXPECT_EQ(gen.propertyEntries()[0].nameOffset, 340007u);
    EXPECT_EQ(gen.stringOffset(), 440008u);
    // The full table would be unwieldy to spell out, so only the two record lines are searched
    // for. The "\n\t" at the front ties each number to the start of its line, so that the tail of
    // a longer number cannot match.
    const std::string metaData = gen.metaDataText();
    EXPECT_NE(metaData.find("\n\t100003,\t0,\tCMetaClass::signal,\t//100003:" GBK_SIG_HEAD + desc.className +
                            GBK_SIG_TAIL "\n"),
              std::string::npos);
    EXPECT_NE(metaData.find("\n\t340007,\t270006,\tCMetaClass::property,\n"), std::string::npos);
}

TEST(MetaTables, ManyFunctionsCountInFull)
{
    // The count exceeds 65535, as does the property position of 6 + 3 * 70000 = 210006. All
    // functions share the name f, so their signatures are equal and yet each one gets its own
    // offset and case.
    std::vector<CFunctionDesc> functions(70000, function("f", Channel));
    CMetaCodeGenerator gen;
    makeClass(gen, classDesc("CMany", "CObject", functions));
    const std::string metaData = gen.metaDataText();
    EXPECT_NE(metaData.find("\n\t70000,\t6,\t//"), std::string::npos);
    EXPECT_NE(metaData.find("\n\t0,\t210006,\n"), std::string::npos);
    // Last signature: 7 + 69999 * 4.
    EXPECT_NE(metaData.find("\n\t280003,\t0,\tCMetaClass::channel,\t//280003:"), std::string::npos);
    EXPECT_NE(gen.callTransmitText().find("\n\t\t\tcase 69999: f(); break;\n\t\t}\n\t\tid -= 70000;\n"),
              std::string::npos);
}

// Counts and indices at each width of one to four digits, and either side
// of where a width ends.
TEST(MetaTables, NumbersOfEveryWidth)
{
    // With 10 functions, for example, the table has to show the count 10, the property position 6
    // + 3 * 10 = 36 and the last signature at 7 + 4 * 9 = 43, while the dispatcher ends with case
    // 9 and id -= 10. The neighbours 9 and 11 cover the step from one digit to two.
    for (std::size_t count : {1u, 2u, 9u, 10u, 11u, 99u, 100u, 101u, 999u, 1000u, 1001u}) {
        CMetaCodeGenerator gen;
        makeClass(gen, classDesc("CMany", "CObject", std::vector<CFunctionDesc>(count, function("f", Channel))));
        const std::string n = std::to_string(count);
        const std::string last = std::to_string(count - 1);
        // Signatures "f()" take four bytes each after "CMany\0\0".
        const std::string lastOffset = std::to_string(7 + 4 * (count - 1));
        const std::string metaData = gen.metaDataText();
        EXPECT_NE(metaData.find("\n\t" + n + ",\t6,\t//"), std::string::npos) << count;
        EXPECT_NE(metaData.find("\n\t0,\t" + std::to_string(6 + 3 * count) + ",\n"), std::string::npos) << count;
        EXPECT_NE(metaData.find("\n\t" + lastOffset + ",\t0,\tCMetaClass::channel,\t//" + lastOffset + ":"),
                  std::string::npos)
            << count;
        EXPECT_NE(gen.callTransmitText().find("\n\t\t\tcase " + last + ": f(); break;\n\t\t}\n\t\tid -= " + n +
                                              ";\n"),
                  std::string::npos)
            << count;
    }
}

TEST(MetaTables, MetaDataWithoutMatchingOffsetsStaysInBounds)
{
    // Out of the required order: offsets of a smaller class are still in
    // place. The table must not read past them.
    CMetaCodeGenerator gen;
    // CA has no functions and no properties, so it leaves no offsets at all, while foo() asks for
    // three signatures and one property. An entry without an offset is written as 0, which the
    // property line below shows for both name and type.
    gen.makeMetaStrings(classDesc("CA", "CObject"));
    gen.makeMetaData(foo());
    EXPECT_NE(gen.metaDataText().find("\t//properties: name, type, flags\n\t0,\t0,\tCMetaClass::property,\n"),
              std::string::npos);
}

// ---- record and lookups ----

TEST(MetaObject, WithoutBase)
{
    CMetaCodeGenerator gen;
    // Only the record and the name lookup react to a missing base. The getMetaObject text is the
    // same as for CFoo with the base CBar, hence the comparison with the shared block.
    makeClass(gen, classDesc("CFoo", "NULL"));
    EXPECT_EQ(gen.metaObjectText(),
              lf({"const CMetaClass CFoo::s_MetaObject = {", "\tNULL, s_meta_str_CFoo,", "\ts_meta_data_CFoo};"}));
    EXPECT_EQ(gen.getMetaObjectText(), lf(expected::fooGetMetaObject));
    EXPECT_EQ(gen.getObjectbyNameText(),
              lf({"void *CFoo::getObjectbyName(const zt_char *strClassName)", "{", "\tif (!strClassName)",
                  "\t\treturn 0;", "\tif (!strcmp(strClassName, s_meta_str_CFoo))",
                  "\t\treturn static_cast<void*>(const_cast< CFoo*>(this));", "\treturn 0;", "}"}));
    // The shared expectations of the file tests agree with these lines.
    EXPECT_EQ(gen.metaObjectText(), lf(expected::metaObject("CFoo", "NULL")));
    EXPECT_EQ(gen.getObjectbyNameText(), lf(expected::getObjectbyName("CFoo", "NULL")));
}

// ---- callTransmit ----

TEST(CallTransmit, NoFunctionNoPropertyNoBase)
{
    CMetaCodeGenerator gen;
    // makeCallTransmit works from the description alone, so it can be called without
    // makeMetaStrings before it. Without properties both property blocks are absent, but the
    // invoke block stays, with an empty switch and id -= 0.
    gen.makeCallTransmit(classDesc("CObject", "NULL"));
    EXPECT_EQ(gen.callTransmitText(),
              lf({"zt_int32 CObject::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)", "{",
                  "\tif (id < 0)", "\t\treturn id;", "\tif (_c == CMetaClass::InvokeMetaMethod)", "\t{",
                  "\t\tswitch (id)", "\t\t{", "\t\t}", "\t\tid -= 0;", "\t}", "\treturn id;", "}"}));
}

TEST(CallTransmit, FunctionsOnlyArgumentTypes)
{
    CMetaCodeGenerator gen;
    // Covers how a parameter type turns into a cast. For these reference parameters one '&' at the
    // end of the type is dropped: CString& is read as CString(*) and int&& as int&(*), since a
    // pointer to a reference is not allowed in C++. Stars belong to the type and stay, so char**
    // becomes char**(*). The pp index starts at 1 again for every function.
    gen.makeCallTransmit(classDesc("CPad", "CWidget",
                                   {function("retitled", Signal, {param("CString&", "s", true)}),
                                    function("opened", Signal, {param("char**", "**argv")}),
                                    function("linked", Channel,
                                             {param("const char*", "from"), param("const CString", "&to", true),
                                              param("int&&", "n", true)})}));
    EXPECT_EQ(gen.callTransmitText(),
              lf({"zt_int32 CPad::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)", "{",
                  "\tid = CWidget::callTransmit(id, pp, _c);", "\tif (id < 0)", "\t\treturn id;",
                  "\tif (_c == CMetaClass::InvokeMetaMethod)", "\t{", "\t\tswitch (id)", "\t\t{",
                  "\t\t\tcase 0: retitled((*reinterpret_cast<CString(*)>(pp[1]))); break;",
                  "\t\t\tcase 1: opened((*reinterpret_cast<char**(*)>(pp[1]))); break;",
                  "\t\t\tcase 2: linked((*reinterpret_cast<const char*(*)>(pp[1])),"
                  "(*reinterpret_cast<const CString(*)>(pp[2])),(*reinterpret_cast<int&(*)>(pp[3]))); break;",
                  "\t\t}", "\t\tid -= 3;", "\t}", "\treturn id;", "}"}));
}

// The property blocks for each mix of accessors. Whenever a class has a
// property, both blocks are written and both subtract the number of all
// properties; a block without accessor keeps an empty switch.
TEST(CallTransmit, PropertyBlockShapes)
{
    // readCases and writeCases hold only the case lines; the frame around them and the count come
    // from the builders in expectedtext.h.
    struct Row {
        const char *what;
        std::vector<CPropertyDesc> properties;
        Lines readCases;
        Lines writeCases;
    };
    // A case label is the property's position among all properties, not among those with the
    // accessor. In the last row a, b and c have the positions 0, 1 and 2; a cannot be written, so
    // the write block starts at case 1. Numbering the cases of each block on their own would make
    // index 1 write c instead of b.
    const std::vector<Row> rows = {
        {"read and write",
         {property("int", "level", "level", "setLevel")},
         {"\t\t\tcase 0: *reinterpret_cast< int*>(_v) = level(); break;"},
         {"\t\t\tcase 0: setLevel(*reinterpret_cast< int*>(_v)); break;"}},
        {"read only",
         {property("int", "level", "level", ""), property("CString", "title", "title", "")},
         {"\t\t\tcase 0: *reinterpret_cast< int*>(_v) = level(); break;",
          "\t\t\tcase 1: *reinterpret_cast< CString*>(_v) = title(); break;"},
         {}},
        {"write only",
         {property("int", "level", "", "setLevel"), property("bool", "on", "", "setOn")},
         {},
         {"\t\t\tcase 0: setLevel(*reinterpret_cast< int*>(_v)); break;",
          "\t\t\tcase 1: setOn(*reinterpret_cast< bool*>(_v)); break;"}},
        {"no accessor at all", {property("int", "level", "", ""), property("int", "depth", "", "")}, {}, {}},
        {"labels keep the position",
         {property("int", "a", "a", ""), property("int", "b", "b", "setB"), property("int", "c", "", "setC")},
         {"\t\t\tcase 0: *reinterpret_cast< int*>(_v) = a(); break;",
          "\t\t\tcase 1: *reinterpret_cast< int*>(_v) = b(); break;"},
         {"\t\t\tcase 1: setB(*reinterpret_cast< int*>(_v)); break;",
          "\t\t\tcase 2: setC(*reinterpret_cast< int*>(_v)); break;"}},
    };
    // Each mix runs with and without a base, because the base's call at the top must not change
    // the blocks below it.
    for (const char *base : {"CBar", "NULL"}) {
        for (const Row &row : rows) {
            const std::string count = std::to_string(row.properties.size());
            const Lines text = expected::join({
                expected::callTransmitHead("CFoo", base),
                expected::invokeBlock({"\t\t\tcase 0: reset(); break;"}, "1"),
                expected::propertyBlock("ReadProperty", row.readCases, count),
                expected::propertyBlock("WriteProperty", row.writeCases, count),
                expected::callTransmitTail,
            });
            CMetaCodeGenerator gen;
            // The one channel gives the invoke block a count of 1, which differs from the property
            // count in the rows with two or three properties, so mixing up the two counts would be
            // noticed there.
            gen.makeCallTransmit(classDesc("CFoo", base, {function("reset", Channel)}, row.properties));
            EXPECT_EQ(gen.callTransmitText(), lf(text)) << row.what << ", base " << base;
        }
    }
}

// ---- signals ----

// Signal bodies for each form of parameter list; channels get none.
TEST(Signals, ParameterForms)
{
    // This and the next description carry return types other than plain void; the generated bodies
    // are expected to begin with void all the same.
    CFunctionDesc shown = function("shown", Signal);
    shown.returnType = "virtual void";
    CFunctionDesc sized = function("sized", Signal, {param("int", "w")});
    sized.returnType = "int";
    struct Row {
        const char *what;
        std::vector<CFunctionDesc> functions;
        Lines lines;
    };
    // A signal keeps the type text as it is and puts '&' before the name when the flag is set, so
    // CString& with the flag gives CString& &_t1, unlike the dispatcher, which drops the '&'.
    // Stars in a parameter name are ignored, since char** already holds them. Every parameter goes
    // into the array by address, from a[1] on, after a leading 0. The channel at the end of the
    // first row adds neither a body nor an empty line.
    const Row rows[] = {
        {"reference flag, stars, no parameter, return types dropped, a channel",
         {function("retitled", Signal, {param("CString&", "s", true)}),
          function("opened", Signal, {param("char**", "**argv")}), shown, sized,
          function("reset", Channel, {param("int", "x")})},
         {"//SIGNAL 0", "void CFoo::retitled(CString& &_t1)", "{",
          "\tvoid *a[] = { 0, const_cast<void*>(reinterpret_cast<const void*>(&_t1)) };",
          "\tCMetaClass::activate(this, &s_MetaObject, 0, a);", "}", "",
          "//SIGNAL 1", "void CFoo::opened(char** _t1)", "{",
          "\tvoid *a[] = { 0, const_cast<void*>(reinterpret_cast<const void*>(&_t1)) };",
          "\tCMetaClass::activate(this, &s_MetaObject, 1, a);", "}", "",
          "//SIGNAL 2", "void CFoo::shown()", "{", "\tCMetaClass::activate(this, &s_MetaObject, 2, NULL);", "}", "",
          "//SIGNAL 3", "void CFoo::sized(int _t1)", "{",
          "\tvoid *a[] = { 0, const_cast<void*>(reinterpret_cast<const void*>(&_t1)) };",
          "\tCMetaClass::activate(this, &s_MetaObject, 3, a);", "}", ""}},
        // "CString& s": the parser leaves the '&' in the type and sets no flag.
        {"attached reference keeps the type text",
         {function("retitled", Signal, {param("CString&", "s")})},
         {"//SIGNAL 0", "void CFoo::retitled(CString& _t1)", "{",
          "\tvoid *a[] = { 0, const_cast<void*>(reinterpret_cast<const void*>(&_t1)) };",
          "\tCMetaClass::activate(this, &s_MetaObject, 0, a);", "}", ""}},
        {"three parameters",
         {function("moved", Signal, {param("int", "x"), param("const CPoint", "&p", true), param("char*", "*s")})},
         {"//SIGNAL 0", "void CFoo::moved(int _t1,const CPoint &_t2,char* _t3)", "{",
          "\tvoid *a[] = { 0, const_cast<void*>(reinterpret_cast<const void*>(&_t1)),"
          "const_cast<void*>(reinterpret_cast<const void*>(&_t2)),"
          "const_cast<void*>(reinterpret_cast<const void*>(&_t3)) };",
          "\tCMetaClass::activate(this, &s_MetaObject, 0, a);", "}", ""}},
    };
    for (const Row &row : rows) {
        CMetaCodeGenerator gen;
        // makeSignals needs no other call before it, as the signal number is the position in the
        // function list and not a string offset.
        gen.makeSignals(classDesc("CFoo", "CBar", row.functions));
        EXPECT_EQ(gen.signalText(), lf(row.lines)) << row.what;
    }
}

// ---- CStartupFlash ----

TEST(StartupFlash, TablesRecordLookupDispatcher)
{
    CMetaCodeGenerator gen;
    // The first offset is 13 + 2 = 15 for the class name. Then string takes 6 + 1, so images
    // starts at 22; images takes 6 + 1, so the next type starts at 29; zt_uint16 takes 9 + 1, so
    // switchtime starts at 39. A type that occurs again is stored again and not shared, which is
    // why every property has a type offset of its own.
    makeClass(gen, startupFlash("CObject"));
    EXPECT_EQ(gen.metaStringText(), lf(expected::flashMetaStrings));
    EXPECT_EQ(gen.metaDataText(), lf(expected::flashMetaData));
    EXPECT_EQ(gen.metaObjectText(), lf(expected::metaObject("CStartupFlash", "CObject")));
    EXPECT_EQ(gen.getObjectbyNameText(), lf(expected::getObjectbyName("CStartupFlash", "CObject")));
    EXPECT_EQ(gen.callTransmitText(), lf(expected::flashCallTransmit("CObject")));
    EXPECT_EQ(gen.signalText(), "");
}

// ---- chunks handed over as they are made ----

namespace {

// Puts the pieces of each chunk together and keeps count of them. It does not override takesCrLf()
// and is given plain line feeds, so its chunks compare directly with the kept texts.
class RecordingSink : public IChunkSink {
public:
    void append(const char *data, std::size_t size) override
    {
        m_current.append(data, size);
        ++pieces;
        largestPiece = std::max(largestPiece, size);
    }
    void endChunk() override
    {
        // Only this call closes a chunk, so an append() without it would never show up in chunks.
        // Clearing the buffer keeps the next chunk from starting with this text.
        chunks.push_back(m_current);
        m_current.clear();
    }

    std::vector<std::string> chunks;
    std::size_t pieces = 0;
    // Measured over all chunks together, as is the number of pieces; endChunk() resets neither.
    std::size_t largestPiece = 0;

private:
    std::string m_current;
};

} // namespace

TEST(ChunkSink, EveryChunkReachesTheSinkAndNoneIsKept)
{
    // Declared before the generator, which is given a pointer to it, so that the sink is destroyed
    // after the generator.
    RecordingSink sink;
    CMetaCodeGenerator gen;
    gen.setChunkSink(&sink);
    gen.makeFileHeader("foo");
    gen.makeIncludeLine("C:\\work\\inc\\foo.h");
    gen.makeNamespaceLines({"ui"});
    makeClass(gen, foo());
    // Ten chunks in the order of the calls: three for the file frame and seven for the class. The
    // include line arrives without a line feed here as well.
    EXPECT_EQ(sink.chunks, (std::vector<std::string>{
                               lf(expected::fileHeader("foo")), "#include \"inc/foo.h\"", "using namespace ui;\n",
                               lf(expected::fooMetaStrings), lf(expected::fooMetaData), lf(expected::fooMetaObject),
                               lf(expected::fooGetMetaObject), lf(expected::fooGetObjectbyName),
                               lf(expected::fooCallTransmit), lf(expected::fooSignals)}));
    // With a sink attached nothing is stored in the generator, so all ten getters return empty
    // text although every chunk has been made.
    for (const std::string &kept :
         {gen.fileHeaderText(), gen.includeText(), gen.namespaceText(), gen.metaStringText(), gen.metaDataText(),
          gen.metaObjectText(), gen.getMetaObjectText(), gen.getObjectbyNameText(), gen.callTransmitText(),
          gen.signalText()})
        EXPECT_EQ(kept, "");
    // The offsets are kept as without a sink.
    EXPECT_EQ(gen.signatureOffsets(), (std::vector<StringOffset>{6, 21, 45}));

    // Detached again, chunks are kept whole.
    gen.setChunkSink(nullptr);
    gen.makeSignals(foo());
    EXPECT_EQ(gen.signalText(), lf(expected::fooSignals));
    // The count is still ten, so the makeSignals call after detaching did not reach the sink.
    EXPECT_EQ(sink.chunks.size(), 10u);
}

TEST(ChunkSink, LargeChunksArriveInPieces)
{
    // 70000 channels and a 100000-byte signal name.
    std::vector<CFunctionDesc> functions(70000, function("f", Channel));
    // Put in front of the channels, so the long name is function 0 and the only signal. It occurs
    // in the string table, the dispatcher and the signal text.
    functions.insert(functions.begin(), function(std::string(100000, 's'), Signal, {param("int", "v")}));
    const CClassDesc desc = classDesc("CMany", "CObject", functions);
    CMetaCodeGenerator kept;
    makeClass(kept, desc);

    RecordingSink sink;
    CMetaCodeGenerator streamed;
    streamed.setChunkSink(&sink);
    makeClass(streamed, desc);
    // The pieces put together must equal the text a generator without a sink keeps, so cutting a
    // chunk into pieces may neither lose, repeat nor reorder a byte.
    EXPECT_EQ(sink.chunks, (std::vector<std::string>{kept.metaStringText(), kept.metaDataText(),
                                                      kept.metaObjectText(), kept.getMetaObjectText(),
                                                      kept.getObjectbyNameText(), kept.callTransmitText(),
                                                      kept.signalText()}));
    // The dispatcher alone is some 2 MB; no piece but the long name is
    // larger than a few dozen kilobytes and some.
    EXPECT_GT(sink.pieces, 20u);
    // Exactly the length of the long name: it is handed over as one piece of its own, neither cut
    // nor joined with the text around it, and no other piece is larger.
    EXPECT_EQ(sink.largestPiece, 100000u);
}

namespace {

// Every line feed of `text` preceded by a carriage return.
std::string withCrLf(const std::string &text)
{
    std::string out;
    // Adds a carriage return without looking at the character before, so the input must have bare
    // line feeds; text that already has CR LF would end up with two carriage returns.
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// A sink that stores line feeds as CR LF, as the output file does: pieces
// that come with CR LF are kept as they are, the others converted.
class CrLfSink : public IChunkSink {
public:
    // Converts what comes with bare line feeds and does not count it, so bareLineFeeds speaks only
    // about pieces passed to appendCrLf().
    void append(const char *data, std::size_t size) override { m_current += withCrLf(std::string(data, size)); }
    void appendCrLf(const char *data, std::size_t size) override
    {
        const std::string piece(data, size);
        for (std::size_t k = 0; k < size; ++k) {
            // A CR LF pair may be split between two pieces, so for the first byte the character
            // before it is the last one collected so far. At the start of a chunk there is none,
            // and '\0' makes a leading line feed count as bare.
            const char before = k != 0 ? piece[k - 1] : m_current.empty() ? '\0' : m_current.back();
            if (piece[k] == '\n' && before != '\r')
                ++bareLineFeeds;
        }
        // Has to follow the loop: the check of the first byte needs m_current to end with the
        // piece before, not with this one.
        m_current += piece;
    }
    // Tells the generator that it may pass text with CR LF already in place through appendCrLf().
    bool takesCrLf() const override { return true; }
    void endChunk() override
    {
        chunks.push_back(m_current);
        m_current.clear();
    }

    std::vector<std::string> chunks;
    // Runs on over all chunks, since endChunk() clears only the text; a single check at the end
    // covers everything the sink received.
    std::size_t bareLineFeeds = 0;

private:
    std::string m_current;
};

std::vector<std::string> keptChunksWithCrLf(const CMetaCodeGenerator &gen)
{
    // The order is that of the calls in makeClass(), so the result lines up with a sink's chunks.
    // The generator must have run without a sink, because its texts are empty otherwise.
    return {withCrLf(gen.metaStringText()),     withCrLf(gen.metaDataText()),
            withCrLf(gen.metaObjectText()),     withCrLf(gen.getMetaObjectText()),
            withCrLf(gen.getObjectbyNameText()), withCrLf(gen.callTransmitText()),
            withCrLf(gen.signalText())};
}

} // namespace

// A sink that takes CR LF gets every line break so, also those inside
// texts of the description, at every length a text is copied at, and in
// a text too large for one piece.
TEST(ChunkSink, CrLfSinkGetsEveryLineBreakAsCrLf)
{
    CrLfSink sink;
    CMetaCodeGenerator gen;
    gen.setChunkSink(&sink);
    gen.makeFileHeader("foo");
    gen.makeNamespaceLines({"ui"});
    makeClass(gen, foo());
    EXPECT_EQ(sink.chunks, (std::vector<std::string>{
                               withCrLf(lf(expected::fileHeader("foo"))), "using namespace ui;\r\n",
                               withCrLf(lf(expected::fooMetaStrings)), withCrLf(lf(expected::fooMetaData)),
                               withCrLf(lf(expected::fooMetaObject)), withCrLf(lf(expected::fooGetMetaObject)),
                               withCrLf(lf(expected::fooGetObjectbyName)), withCrLf(lf(expected::fooCallTransmit)),
                               withCrLf(lf(expected::fooSignals))}));
    // Compared on its own because a piece with a bare line feed breaks the promise of appendCrLf()
    // wherever it occurs.
    EXPECT_EQ(sink.bareLineFeeds, 0u);

    // A line feed first, in the middle or last, in texts of 1 to 40 bytes.
    std::vector<std::string> names;
    for (std::size_t size = 1; size <= 40; ++size) {
        // For size 1 all three positions are 0 and for size 2 the last two are the same, so a few
        // names occur twice, which does no harm. A size of 5 gives the positions 0, 2 and 4.
        for (std::size_t at : {std::size_t(0), size / 2, size - 1}) {
            std::string name(size, 'n');
            name[at] = '\n';
            names.push_back(name);
        }
    }
    // The line feed stands at position 70000 with 100 bytes after it, so a conversion that stopped
    // early would lose or miss it.
    names.push_back(std::string(70000, 'n') + "\n" + std::string(100, 'm'));
    for (const std::string &name : names) {
        // The name with the line feed is used as class, base, function, parameter type, property
        // type, property name and both accessors, so the break turns up in every place where a
        // description text is copied. The int parameter makes sure that text follows the first
        // one.
        const CClassDesc desc =
            classDesc(name, name, {function(name, Signal, {param(name, "v", true), param("int", "w")})},
                      {property(name, name, name, name)});
        CMetaCodeGenerator kept;
        makeClass(kept, desc);
        CrLfSink crLf;
        CMetaCodeGenerator streamed;
        streamed.setChunkSink(&crLf);
        makeClass(streamed, desc);
        // The kept text holds bare line feeds and is converted afterwards, so it serves as the
        // measure for the text made with CR LF. A carriage return that is missing or doubled makes
        // the two differ.
        EXPECT_EQ(crLf.chunks, keptChunksWithCrLf(kept)) << name.size();
        EXPECT_EQ(crLf.bareLineFeeds, 0u) << name.size();
    }
}
