// Runs the built xocwin on fixture headers and compares the whole output
// file, CR LF line ends included, with text written by hand.
#include "tests/xoc/generator/expectedtext.h"

#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/runprogram.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using expected::join;
using expected::Lines;
using expected::recordAndLookups;

namespace {

class XocwinOutput : public ::testing::Test {
protected:
    // The output directory is made before xocwin runs, so the tests do not depend on the program
    // creating it. m_dir is a member and so already exists at this point.
    void SetUp() override { fs::create_directories(m_dir.file("gen")); }

    // Copies the fixture under the name typed on the command line (a name
    // with backslashes is one plain file name on POSIX, a path on Windows),
    // runs xocwin in the temporary directory with output directory "gen"
    // and returns the bytes of <base>_xoc.cpp.
    std::string compile(const std::string &fixture, const std::string &typedPath, const std::string &baseName)
    {
        const fs::path header = fs::path(m_dir.path()) / typedPath;
        fs::create_directories(header.parent_path());
        fs::copy_file(fs::path(FIXTURE_DIR) / fixture, header);
        const zttest::ProgramResult run = zttest::runProgram(XOCWIN_PATH, {typedPath, "gen"}, m_dir.path());
        EXPECT_EQ(run.status, 0) << XOCWIN_PATH << " " << typedPath << " gen\n" << run.out << run.err;

        // The output directory is joined with either separator.
        const std::string outputName = baseName + "_xoc.cpp";
        for (const std::string &candidate : {m_dir.file("gen/" + outputName), m_dir.file("gen\\" + outputName)}) {
            if (fs::exists(candidate))
                return zttest::readFile(candidate);
        }
        ADD_FAILURE() << "no " << outputName << " written";
        return {};
    }

    // Declared protected so that the classes TEST_F derives from this fixture can reach it too.
    zttest::TempDir m_dir{"xocgen"};
};

} // namespace

TEST_F(XocwinOutput, WorkedExample)
{
    const Lines file = join({
        expected::fileHeader("foo"),
        {""},
        {"#include \"inc/foo.h\""},
        {"using namespace ui;", ""},
        {"ZT_USE_NAMESPACE"},
        expected::fooMetaStrings, {""},
        expected::fooMetaData, {""},
        expected::fooMetaObject, {""},
        expected::fooGetMetaObject, {""},
        expected::fooGetObjectbyName, {""},
        expected::fooCallTransmit, {""},
        expected::fooSignals, {""},
    });
    // On Windows the drive path is one into the temporary directory.
    const std::string typed = zttest::kWindows ? m_dir.path() + "\\work\\inc\\foo.h" : "C:\\work\\inc\\foo.h";
    EXPECT_EQ(compile("foo.h", typed, "foo"), expected::crlf(file));
}

TEST_F(XocwinOutput, StartupFlash)
{
    const Lines file = join({
        expected::fileHeader("startupflash"),
        {""},
        {"#include \"formloom/startupflash.h\""},
        {""},
        {"ZT_USE_NAMESPACE"},
        expected::flashMetaStrings, {""},
        expected::flashMetaData, {""},
        expected::metaObject("CStartupFlash", "CThread"), {""},
        expected::getMetaObject("CStartupFlash"), {""},
        expected::getObjectbyName("CStartupFlash", "CThread"), {""},
        expected::flashCallTransmit("CThread"), {""},
        {""},
    });
    EXPECT_EQ(compile("startupflash.h", "src\\navi\\formloom\\startupflash.h", "startupflash"),
              expected::crlf(file));
}

// CObject (root, read-only property), CPlain (unmarked), CKnob (one
// signal), CSink (one channel) under two namespaces.
TEST_F(XocwinOutput, ThreeMarkedClasses)
{
    const Lines frame = {"using namespace ui;", "using namespace core;", "", "ZT_USE_NAMESPACE"};
    const Lines file = join({
        expected::fileHeader("three"),
        {""},
        {"#include \"three.h\""},

        frame,
        {"static const zt_char s_meta_str_CObject[] = {", "\t\"CObject\\0\\0\"", "\t\"int\\0level\\0\"", "};", ""},
        expected::metaDataHead("CObject"),
        {"\t0,\t6,\t//" GBK_METHODS, "\t1,\t6,", "", "\t//signals: signature, flags", "\t",
         "\t//properties: name, type, flags", "\t13,\t9,\tCMetaClass::property,", "\t0\t\t//eof", "};", ""},
        recordAndLookups("CObject", "NULL"),
        expected::callTransmitHead("CObject", "NULL"),
        expected::invokeBlock({}, "0"),
        expected::propertyBlock("ReadProperty", {"\t\t\tcase 0: *reinterpret_cast< int*>(_v) = level(); break;"}, "1"),
        expected::propertyBlock("WriteProperty", {}, "1"),
        expected::callTransmitTail, {""},
        {""},

        frame,
        {"static const zt_char s_meta_str_CKnob[] = {", "\t\"CKnob\\0\\0\"", "\t\"turned(int)\\0\"", "};", ""},
        expected::metaDataHead("CKnob"),
        {"\t1,\t6,\t//" GBK_METHODS, "\t0,\t9,", "", "\t//signals: signature, flags",
         "\t7,\t0,\tCMetaClass::signal,\t//7:" GBK_SIG_HEAD "CKnob" GBK_SIG_TAIL, "\t0\t\t//eof", "};", ""},
        recordAndLookups("CKnob", "CObject"),
        expected::callTransmitHead("CKnob", "CObject"),
        expected::invokeBlock({"\t\t\tcase 0: turned((*reinterpret_cast<int(*)>(pp[1]))); break;"}, "1"),
        expected::callTransmitTail, {""},
        {"//SIGNAL 0", "void CKnob::turned(int _t1)", "{",
         "\tvoid *a[] = { 0, const_cast<void*>(reinterpret_cast<const void*>(&_t1)) };",
         "\tCMetaClass::activate(this, &s_MetaObject, 0, a);", "}", "", ""},

        frame,
        {"static const zt_char s_meta_str_CSink[] = {", "\t\"CSink\\0\\0\"", "\t\"onTurned(int)\\0\"", "};", ""},
        expected::metaDataHead("CSink"),
        {"\t1,\t6,\t//" GBK_METHODS, "\t0,\t9,", "", "\t//signals: signature, flags", "\t",
         "\t//channels: signature, flags", "\t7,\t0,\tCMetaClass::channel,\t//7:" GBK_SIG_HEAD "CSink" GBK_SIG_TAIL,
         "\t0\t\t//eof", "};", ""},
        recordAndLookups("CSink", "CKnob"),
        expected::callTransmitHead("CSink", "CKnob"),
        expected::invokeBlock({"\t\t\tcase 0: onTurned((*reinterpret_cast<int(*)>(pp[1]))); break;"}, "1"),
        expected::callTransmitTail, {""},
        {""},
    });
    EXPECT_EQ(compile("three.h", "three.h", "three"), expected::crlf(file));
}

// Two namespaces, a decoration macro, a protected first base of two,
// channels before signals, a comma inside a template argument list, an
// attached "&", stars, a virtual non-void signal, properties with WRITE
// only, READ only and no accessor; a header path with one backslash.
TEST_F(XocwinOutput, PanelWithTemplateAndPointerParameters)
{
    const Lines file = join({
        expected::fileHeader("panel"),
        {""},
        {"#include \"dir/panel.h\""},
        {"using namespace app;", "using namespace gfx;", ""},
        {"ZT_USE_NAMESPACE"},
        {"static const zt_char s_meta_str_CPanel[] = {", "\t\"CPanel\\0\\0\"", "\t\"clicked(CList < int , bool>)\\0\"",
         "\t\"shown()\\0\"", "\t\"apply(CString&,const char*,int**)\\0\"", "\t\"CString\\0title\\0\"",
         "\t\"int\\0width\\0\"", "\t\"bool\\0on\\0\"", "};", ""},
        expected::metaDataHead("CPanel"),
        {"\t3,\t6,\t//" GBK_METHODS, "\t3,\t15,", "", "\t//signals: signature, flags",
         "\t8,\t0,\tCMetaClass::signal,\t//8:" GBK_SIG_HEAD "CPanel" GBK_SIG_TAIL,
         "\t37,\t0,\tCMetaClass::signal,\t//37:" GBK_SIG_HEAD "CPanel" GBK_SIG_TAIL, "\t",
         "\t//channels: signature, flags",
         "\t45,\t0,\tCMetaClass::channel,\t//45:" GBK_SIG_HEAD "CPanel" GBK_SIG_TAIL, "\t",
         "\t//properties: name, type, flags", "\t87,\t79,\tCMetaClass::property,", "\t97,\t93,\tCMetaClass::property,",
         "\t108,\t103,\tCMetaClass::property,", "\t0\t\t//eof", "};", ""},
        recordAndLookups("CPanel", "CBase"),
        expected::callTransmitHead("CPanel", "CBase"),
        expected::invokeBlock(
            {"\t\t\tcase 0: clicked((*reinterpret_cast<CList < int , bool>(*)>(pp[1]))); break;",
             "\t\t\tcase 1: shown(); break;",
             "\t\t\tcase 2: apply((*reinterpret_cast<CString(*)>(pp[1])),(*reinterpret_cast<const char*(*)>(pp[2])),"
             "(*reinterpret_cast<int**(*)>(pp[3]))); break;"},
            "3"),
        expected::propertyBlock("ReadProperty", {"\t\t\tcase 1: *reinterpret_cast< int*>(_v) = width(); break;"}, "3"),
        expected::propertyBlock("WriteProperty", {"\t\t\tcase 0: setTitle(*reinterpret_cast< CString*>(_v)); break;"},
                                "3"),
        expected::callTransmitTail, {""},
        {"//SIGNAL 0", "void CPanel::clicked(CList < int , bool> _t1)", "{",
         "\tvoid *a[] = { 0, const_cast<void*>(reinterpret_cast<const void*>(&_t1)) };",
         "\tCMetaClass::activate(this, &s_MetaObject, 0, a);", "}", "", "//SIGNAL 1", "void CPanel::shown()", "{",
         "\tCMetaClass::activate(this, &s_MetaObject, 1, NULL);", "}", "", ""},
    });
    EXPECT_EQ(compile("panel.h", "dir\\panel.h", "panel"), expected::crlf(file));
}

// A block comment that opens on one line and closes in a token going on
// with "//", so the rest of that line goes too; a root CObject with an
// empty read switch; repeated signal labels, channels before signals,
// "(void)" and "(int)" without parameters, "*&" and "&" parameters; a
// class nested in a signal section, which ends that section and gets a
// block of its own; no namespace.
TEST_F(XocwinOutput, HostWithCommentsAndNestedClass)
{
    const Lines frame = {"", "ZT_USE_NAMESPACE"};
    const Lines file = join({
        expected::fileHeader("host"),
        {""},
        {"#include \"host.h\""},

        frame,
        {"static const zt_char s_meta_str_CObject[] = {", "\t\"CObject\\0\\0\"", "\t\"int\\0a\\0\"", "\t\"int\\0b\\0\"",
         "};", ""},
        expected::metaDataHead("CObject"),
        {"\t0,\t6,\t//" GBK_METHODS, "\t2,\t6,", "", "\t//signals: signature, flags", "\t",
         "\t//properties: name, type, flags", "\t13,\t9,\tCMetaClass::property,", "\t19,\t15,\tCMetaClass::property,",
         "\t0\t\t//eof", "};", ""},
        recordAndLookups("CObject", "NULL"),
        expected::callTransmitHead("CObject", "NULL"),
        expected::invokeBlock({}, "0"),
        expected::propertyBlock("ReadProperty", {}, "2"),
        expected::propertyBlock("WriteProperty", {"\t\t\tcase 0: setA(*reinterpret_cast< int*>(_v)); break;"}, "2"),
        expected::callTransmitTail, {""},
        {""},

        frame,
        {"static const zt_char s_meta_str_CHost[] = {", "\t\"CHost\\0\\0\"", "\t\"sent(CString&,char**)\\0\"",
         "\t\"ping()\\0\"", "\t\"pong()\\0\"", "\t\"take(const char*,CString)\\0\"", "};", ""},
        expected::metaDataHead("CHost"),
        {"\t4,\t6,\t//" GBK_METHODS, "\t0,\t18,", "", "\t//signals: signature, flags",
         "\t7,\t0,\tCMetaClass::signal,\t//7:" GBK_SIG_HEAD "CHost" GBK_SIG_TAIL,
         "\t29,\t0,\tCMetaClass::signal,\t//29:" GBK_SIG_HEAD "CHost" GBK_SIG_TAIL,
         "\t36,\t0,\tCMetaClass::signal,\t//36:" GBK_SIG_HEAD "CHost" GBK_SIG_TAIL, "\t",
         "\t//channels: signature, flags", "\t43,\t0,\tCMetaClass::channel,\t//43:" GBK_SIG_HEAD "CHost" GBK_SIG_TAIL,
         "\t0\t\t//eof", "};", ""},
        recordAndLookups("CHost", "CObject"),
        expected::callTransmitHead("CHost", "CObject"),
        expected::invokeBlock(
            {"\t\t\tcase 0: sent((*reinterpret_cast<CString(*)>(pp[1])),(*reinterpret_cast<char**(*)>(pp[2]))); break;",
             "\t\t\tcase 1: ping(); break;", "\t\t\tcase 2: pong(); break;",
             "\t\t\tcase 3: take((*reinterpret_cast<const char*(*)>(pp[1])),(*reinterpret_cast<CString(*)>(pp[2]))); "
             "break;"},
            "4"),
        expected::callTransmitTail, {""},
        {"//SIGNAL 0", "void CHost::sent(CString& _t1,char** _t2)", "{",
         "\tvoid *a[] = { 0, const_cast<void*>(reinterpret_cast<const void*>(&_t1)),"
         "const_cast<void*>(reinterpret_cast<const void*>(&_t2)) };",
         "\tCMetaClass::activate(this, &s_MetaObject, 0, a);", "}", "", "//SIGNAL 1", "void CHost::ping()", "{",
         "\tCMetaClass::activate(this, &s_MetaObject, 1, NULL);", "}", "", "//SIGNAL 2", "void CHost::pong()", "{",
         "\tCMetaClass::activate(this, &s_MetaObject, 2, NULL);", "}", "", ""},

        frame,
        {"static const zt_char s_meta_str_CInner[] = {", "\t\"CInner\\0\\0\"", "\t};", ""},
        expected::metaDataHead("CInner"),
        {"\t0,\t6,\t//" GBK_METHODS, "\t0,\t6,", "", "\t//signals: signature, flags", "\t0\t\t//eof", "};", ""},
        recordAndLookups("CInner", "CObject"),
        expected::callTransmitHead("CInner", "CObject"),
        expected::invokeBlock({}, "0"),
        expected::callTransmitTail, {""},
        {""},
    });
    EXPECT_EQ(compile("host.h", "host.h", "host"), expected::crlf(file));
}
