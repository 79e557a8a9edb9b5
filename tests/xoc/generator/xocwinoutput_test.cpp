// Runs the built xocwin on fixture headers and compares the whole output
// file, CR LF line ends included, with text written by hand.
#include "expectedtext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;
using expected::join;
using expected::Lines;

namespace {

std::string readBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string shellQuote(const std::string &text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

class XocwinOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() /
                ("xocgen-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "gen");
    }

    void TearDown() override { fs::remove_all(m_dir); }

    // Copies the fixture under the name typed on the command line (a name
    // with backslashes is one plain file name here), runs xocwin in the
    // temporary directory with output directory "gen" and returns the
    // bytes of <base>_xoc.cpp.
    std::string compile(const std::string &fixture, const std::string &typedPath, const std::string &baseName)
    {
        fs::copy_file(fs::path(FIXTURE_DIR) / fixture, m_dir / typedPath);
        const std::string command = "cd " + shellQuote(m_dir.string()) + " && " + shellQuote(XOCWIN_PATH) + " " +
                                    shellQuote(typedPath) + " gen > xocwin.log";
        const int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << command;

        // The output directory is joined with either separator.
        const std::string outputName = baseName + "_xoc.cpp";
        for (const fs::path &candidate : {m_dir / "gen" / outputName, m_dir / ("gen\\" + outputName)}) {
            if (fs::exists(candidate))
                return readBytes(candidate);
        }
        ADD_FAILURE() << "no " << outputName << " written";
        return {};
    }

    fs::path m_dir;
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
