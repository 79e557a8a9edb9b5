// Runs the built xocwin on fixture headers and compares the whole output
// file, CR LF line ends included, with text written by hand.
#include "tests/xoc/generator/expectedtext.h"

#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/runprogram.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using expected::join;
using expected::Lines;

namespace {

class XocwinOutput : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(m_dir.file("gen")); }

    // Copies the fixture under the name typed on the command line (a name
    // with backslashes is one plain file name here), runs xocwin in the
    // temporary directory with output directory "gen" and returns the
    // bytes of <base>_xoc.cpp.
    std::string compile(const std::string &fixture, const std::string &typedPath, const std::string &baseName)
    {
        fs::copy_file(fs::path(FIXTURE_DIR) / fixture, m_dir.file(typedPath));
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
    EXPECT_EQ(compile("foo.h", "C:\\work\\inc\\foo.h", "foo"), expected::crlf(file));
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
        {"const CMetaClass CStartupFlash::s_MetaObject = {",
         "\t&CThread::s_MetaObject, s_meta_str_CStartupFlash,",
         "\ts_meta_data_CStartupFlash};", ""},
        {"const CMetaClass *CStartupFlash::getMetaObject() const", "{", "\treturn &s_MetaObject;", "}", ""},
        {"void *CStartupFlash::getObjectbyName(const zt_char *strClassName)", "{", "\tif (!strClassName)",
         "\t\treturn 0;", "\tif (!strcmp(strClassName, s_meta_str_CStartupFlash))",
         "\t\treturn static_cast<void*>(const_cast< CStartupFlash*>(this));",
         "\treturn CThread::getObjectbyName(strClassName);", "}", ""},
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
        {"static const zt_uint32 s_meta_data_CObject[] = {", "\t0,\t\t//" GBK_VERSION, "\t0,\t\t//" GBK_CLASSNAME,
         "\t0,\t6,\t//" GBK_METHODS, "\t1,\t6,", "", "\t//signals: signature, flags", "\t",
         "\t//properties: name, type, flags", "\t13,\t9,\tCMetaClass::property,", "\t0\t\t//eof", "};", ""},
        {"const CMetaClass CObject::s_MetaObject = {", "\tNULL, s_meta_str_CObject,", "\ts_meta_data_CObject};", ""},
        {"const CMetaClass *CObject::getMetaObject() const", "{", "\treturn &s_MetaObject;", "}", ""},
        {"void *CObject::getObjectbyName(const zt_char *strClassName)", "{", "\tif (!strClassName)", "\t\treturn 0;",
         "\tif (!strcmp(strClassName, s_meta_str_CObject))",
         "\t\treturn static_cast<void*>(const_cast< CObject*>(this));", "\treturn 0;", "}", ""},
        {"zt_int32 CObject::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)", "{", "\tif (id < 0)",
         "\t\treturn id;", "\tif (_c == CMetaClass::InvokeMetaMethod)", "\t{", "\t\tswitch (id)", "\t\t{", "\t\t}",
         "\t\tid -= 0;", "\t}", "\telse if (_c == CMetaClass::ReadProperty)", "\t{", "\t\tvoid *_v = pp[0];",
         "\t\tswitch (id)", "\t\t{", "\t\t\tcase 0: *reinterpret_cast< int*>(_v) = level(); break;", "\t\t}",
         "\t\tid -= 1;", "\t}", "\telse if (_c == CMetaClass::WriteProperty)", "\t{", "\t\tvoid *_v = pp[0];",
         "\t\tswitch (id)", "\t\t{", "\t\t}", "\t\tid -= 1;", "\t}", "\treturn id;", "}", ""},
        {""},

        frame,
        {"static const zt_char s_meta_str_CKnob[] = {", "\t\"CKnob\\0\\0\"", "\t\"turned(int)\\0\"", "};", ""},
        {"static const zt_uint32 s_meta_data_CKnob[] = {", "\t0,\t\t//" GBK_VERSION, "\t0,\t\t//" GBK_CLASSNAME,
         "\t1,\t6,\t//" GBK_METHODS, "\t0,\t9,", "", "\t//signals: signature, flags",
         "\t7,\t0,\tCMetaClass::signal,\t//7:" GBK_SIG_HEAD "CKnob" GBK_SIG_TAIL, "\t0\t\t//eof", "};", ""},
        {"const CMetaClass CKnob::s_MetaObject = {", "\t&CObject::s_MetaObject, s_meta_str_CKnob,",
         "\ts_meta_data_CKnob};", ""},
        {"const CMetaClass *CKnob::getMetaObject() const", "{", "\treturn &s_MetaObject;", "}", ""},
        {"void *CKnob::getObjectbyName(const zt_char *strClassName)", "{", "\tif (!strClassName)", "\t\treturn 0;",
         "\tif (!strcmp(strClassName, s_meta_str_CKnob))", "\t\treturn static_cast<void*>(const_cast< CKnob*>(this));",
         "\treturn CObject::getObjectbyName(strClassName);", "}", ""},
        {"zt_int32 CKnob::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)", "{",
         "\tid = CObject::callTransmit(id, pp, _c);", "\tif (id < 0)", "\t\treturn id;",
         "\tif (_c == CMetaClass::InvokeMetaMethod)", "\t{", "\t\tswitch (id)", "\t\t{",
         "\t\t\tcase 0: turned((*reinterpret_cast<int(*)>(pp[1]))); break;", "\t\t}", "\t\tid -= 1;", "\t}",
         "\treturn id;", "}", ""},
        {"//SIGNAL 0", "void CKnob::turned(int _t1)", "{",
         "\tvoid *a[] = { 0, const_cast<void*>(reinterpret_cast<const void*>(&_t1)) };",
         "\tCMetaClass::activate(this, &s_MetaObject, 0, a);", "}", "", ""},

        frame,
        {"static const zt_char s_meta_str_CSink[] = {", "\t\"CSink\\0\\0\"", "\t\"onTurned(int)\\0\"", "};", ""},
        {"static const zt_uint32 s_meta_data_CSink[] = {", "\t0,\t\t//" GBK_VERSION, "\t0,\t\t//" GBK_CLASSNAME,
         "\t1,\t6,\t//" GBK_METHODS, "\t0,\t9,", "", "\t//signals: signature, flags", "\t",
         "\t//channels: signature, flags", "\t7,\t0,\tCMetaClass::channel,\t//7:" GBK_SIG_HEAD "CSink" GBK_SIG_TAIL,
         "\t0\t\t//eof", "};", ""},
        {"const CMetaClass CSink::s_MetaObject = {", "\t&CKnob::s_MetaObject, s_meta_str_CSink,",
         "\ts_meta_data_CSink};", ""},
        {"const CMetaClass *CSink::getMetaObject() const", "{", "\treturn &s_MetaObject;", "}", ""},
        {"void *CSink::getObjectbyName(const zt_char *strClassName)", "{", "\tif (!strClassName)", "\t\treturn 0;",
         "\tif (!strcmp(strClassName, s_meta_str_CSink))", "\t\treturn static_cast<void*>(const_cast< CSink*>(this));",
         "\treturn CKnob::getObjectbyName(strClassName);", "}", ""},
        {"zt_int32 CSink::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)", "{",
         "\tid = CKnob::callTransmit(id, pp, _c);", "\tif (id < 0)", "\t\treturn id;",
         "\tif (_c == CMetaClass::InvokeMetaMethod)", "\t{", "\t\tswitch (id)", "\t\t{",
         "\t\t\tcase 0: onTurned((*reinterpret_cast<int(*)>(pp[1]))); break;", "\t\t}", "\t\tid -= 1;", "\t}",
         "\treturn id;", "}", ""},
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
        {"static const zt_uint32 s_meta_data_CPanel[] = {", "\t0,\t\t//" GBK_VERSION, "\t0,\t\t//" GBK_CLASSNAME,
         "\t3,\t6,\t//" GBK_METHODS, "\t3,\t15,", "", "\t//signals: signature, flags",
         "\t8,\t0,\tCMetaClass::signal,\t//8:" GBK_SIG_HEAD "CPanel" GBK_SIG_TAIL,
         "\t37,\t0,\tCMetaClass::signal,\t//37:" GBK_SIG_HEAD "CPanel" GBK_SIG_TAIL, "\t",
         "\t//channels: signature, flags",
         "\t45,\t0,\tCMetaClass::channel,\t//45:" GBK_SIG_HEAD "CPanel" GBK_SIG_TAIL, "\t",
         "\t//properties: name, type, flags", "\t87,\t79,\tCMetaClass::property,", "\t97,\t93,\tCMetaClass::property,",
         "\t108,\t103,\tCMetaClass::property,", "\t0\t\t//eof", "};", ""},
        {"const CMetaClass CPanel::s_MetaObject = {", "\t&CBase::s_MetaObject, s_meta_str_CPanel,",
         "\ts_meta_data_CPanel};", ""},
        {"const CMetaClass *CPanel::getMetaObject() const", "{", "\treturn &s_MetaObject;", "}", ""},
        {"void *CPanel::getObjectbyName(const zt_char *strClassName)", "{", "\tif (!strClassName)", "\t\treturn 0;",
         "\tif (!strcmp(strClassName, s_meta_str_CPanel))",
         "\t\treturn static_cast<void*>(const_cast< CPanel*>(this));", "\treturn CBase::getObjectbyName(strClassName);",
         "}", ""},
        {"zt_int32 CPanel::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)", "{",
         "\tid = CBase::callTransmit(id, pp, _c);", "\tif (id < 0)", "\t\treturn id;",
         "\tif (_c == CMetaClass::InvokeMetaMethod)", "\t{", "\t\tswitch (id)", "\t\t{",
         "\t\t\tcase 0: clicked((*reinterpret_cast<CList < int , bool>(*)>(pp[1]))); break;",
         "\t\t\tcase 1: shown(); break;",
         "\t\t\tcase 2: apply((*reinterpret_cast<CString(*)>(pp[1])),(*reinterpret_cast<const char*(*)>(pp[2])),"
         "(*reinterpret_cast<int**(*)>(pp[3]))); break;",
         "\t\t}", "\t\tid -= 3;", "\t}", "\telse if (_c == CMetaClass::ReadProperty)", "\t{", "\t\tvoid *_v = pp[0];",
         "\t\tswitch (id)", "\t\t{", "\t\t\tcase 1: *reinterpret_cast< int*>(_v) = width(); break;", "\t\t}",
         "\t\tid -= 3;", "\t}", "\telse if (_c == CMetaClass::WriteProperty)", "\t{", "\t\tvoid *_v = pp[0];",
         "\t\tswitch (id)", "\t\t{", "\t\t\tcase 0: setTitle(*reinterpret_cast< CString*>(_v)); break;", "\t\t}",
         "\t\tid -= 3;", "\t}", "\treturn id;", "}", ""},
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
        {"static const zt_uint32 s_meta_data_CObject[] = {", "\t0,\t\t//" GBK_VERSION, "\t0,\t\t//" GBK_CLASSNAME,
         "\t0,\t6,\t//" GBK_METHODS, "\t2,\t6,", "", "\t//signals: signature, flags", "\t",
         "\t//properties: name, type, flags", "\t13,\t9,\tCMetaClass::property,", "\t19,\t15,\tCMetaClass::property,",
         "\t0\t\t//eof", "};", ""},
        {"const CMetaClass CObject::s_MetaObject = {", "\tNULL, s_meta_str_CObject,", "\ts_meta_data_CObject};", ""},
        {"const CMetaClass *CObject::getMetaObject() const", "{", "\treturn &s_MetaObject;", "}", ""},
        {"void *CObject::getObjectbyName(const zt_char *strClassName)", "{", "\tif (!strClassName)", "\t\treturn 0;",
         "\tif (!strcmp(strClassName, s_meta_str_CObject))",
         "\t\treturn static_cast<void*>(const_cast< CObject*>(this));", "\treturn 0;", "}", ""},
        {"zt_int32 CObject::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)", "{", "\tif (id < 0)",
         "\t\treturn id;", "\tif (_c == CMetaClass::InvokeMetaMethod)", "\t{", "\t\tswitch (id)", "\t\t{", "\t\t}",
         "\t\tid -= 0;", "\t}", "\telse if (_c == CMetaClass::ReadProperty)", "\t{", "\t\tvoid *_v = pp[0];",
         "\t\tswitch (id)", "\t\t{", "\t\t}", "\t\tid -= 2;", "\t}", "\telse if (_c == CMetaClass::WriteProperty)", "\t{",
         "\t\tvoid *_v = pp[0];", "\t\tswitch (id)", "\t\t{", "\t\t\tcase 0: setA(*reinterpret_cast< int*>(_v)); break;",
         "\t\t}", "\t\tid -= 2;", "\t}", "\treturn id;", "}", ""},
        {""},

        frame,
        {"static const zt_char s_meta_str_CHost[] = {", "\t\"CHost\\0\\0\"", "\t\"sent(CString&,char**)\\0\"",
         "\t\"ping()\\0\"", "\t\"pong()\\0\"", "\t\"take(const char*,CString)\\0\"", "};", ""},
        {"static const zt_uint32 s_meta_data_CHost[] = {", "\t0,\t\t//" GBK_VERSION, "\t0,\t\t//" GBK_CLASSNAME,
         "\t4,\t6,\t//" GBK_METHODS, "\t0,\t18,", "", "\t//signals: signature, flags",
         "\t7,\t0,\tCMetaClass::signal,\t//7:" GBK_SIG_HEAD "CHost" GBK_SIG_TAIL,
         "\t29,\t0,\tCMetaClass::signal,\t//29:" GBK_SIG_HEAD "CHost" GBK_SIG_TAIL,
         "\t36,\t0,\tCMetaClass::signal,\t//36:" GBK_SIG_HEAD "CHost" GBK_SIG_TAIL, "\t",
         "\t//channels: signature, flags", "\t43,\t0,\tCMetaClass::channel,\t//43:" GBK_SIG_HEAD "CHost" GBK_SIG_TAIL,
         "\t0\t\t//eof", "};", ""},
        {"const CMetaClass CHost::s_MetaObject = {", "\t&CObject::s_MetaObject, s_meta_str_CHost,",
         "\ts_meta_data_CHost};", ""},
        {"const CMetaClass *CHost::getMetaObject() const", "{", "\treturn &s_MetaObject;", "}", ""},
        {"void *CHost::getObjectbyName(const zt_char *strClassName)", "{", "\tif (!strClassName)", "\t\treturn 0;",
         "\tif (!strcmp(strClassName, s_meta_str_CHost))", "\t\treturn static_cast<void*>(const_cast< CHost*>(this));",
         "\treturn CObject::getObjectbyName(strClassName);", "}", ""},
        {"zt_int32 CHost::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)", "{",
         "\tid = CObject::callTransmit(id, pp, _c);", "\tif (id < 0)", "\t\treturn id;",
         "\tif (_c == CMetaClass::InvokeMetaMethod)", "\t{", "\t\tswitch (id)", "\t\t{",
         "\t\t\tcase 0: sent((*reinterpret_cast<CString(*)>(pp[1])),(*reinterpret_cast<char**(*)>(pp[2]))); break;",
         "\t\t\tcase 1: ping(); break;", "\t\t\tcase 2: pong(); break;",
         "\t\t\tcase 3: take((*reinterpret_cast<const char*(*)>(pp[1])),(*reinterpret_cast<CString(*)>(pp[2]))); break;",
         "\t\t}", "\t\tid -= 4;", "\t}", "\treturn id;", "}", ""},
        {"//SIGNAL 0", "void CHost::sent(CString& _t1,char** _t2)", "{",
         "\tvoid *a[] = { 0, const_cast<void*>(reinterpret_cast<const void*>(&_t1)),"
         "const_cast<void*>(reinterpret_cast<const void*>(&_t2)) };",
         "\tCMetaClass::activate(this, &s_MetaObject, 0, a);", "}", "", "//SIGNAL 1", "void CHost::ping()", "{",
         "\tCMetaClass::activate(this, &s_MetaObject, 1, NULL);", "}", "", "//SIGNAL 2", "void CHost::pong()", "{",
         "\tCMetaClass::activate(this, &s_MetaObject, 2, NULL);", "}", "", ""},

        frame,
        {"static const zt_char s_meta_str_CInner[] = {", "\t\"CInner\\0\\0\"", "\t};", ""},
        {"static const zt_uint32 s_meta_data_CInner[] = {", "\t0,\t\t//" GBK_VERSION, "\t0,\t\t//" GBK_CLASSNAME,
         "\t0,\t6,\t//" GBK_METHODS, "\t0,\t6,", "", "\t//signals: signature, flags", "\t0\t\t//eof", "};", ""},
        {"const CMetaClass CInner::s_MetaObject = {", "\t&CObject::s_MetaObject, s_meta_str_CInner,",
         "\ts_meta_data_CInner};", ""},
        {"const CMetaClass *CInner::getMetaObject() const", "{", "\treturn &s_MetaObject;", "}", ""},
        {"void *CInner::getObjectbyName(const zt_char *strClassName)", "{", "\tif (!strClassName)", "\t\treturn 0;",
         "\tif (!strcmp(strClassName, s_meta_str_CInner))",
         "\t\treturn static_cast<void*>(const_cast< CInner*>(this));", "\treturn CObject::getObjectbyName(strClassName);",
         "}", ""},
        {"zt_int32 CInner::callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode _c)", "{",
         "\tid = CObject::callTransmit(id, pp, _c);", "\tif (id < 0)", "\t\treturn id;",
         "\tif (_c == CMetaClass::InvokeMetaMethod)", "\t{", "\t\tswitch (id)", "\t\t{", "\t\t}", "\t\tid -= 0;", "\t}",
         "\treturn id;", "}", ""},
        {""},
    });
    EXPECT_EQ(compile("host.h", "host.h", "host"), expected::crlf(file));
}
