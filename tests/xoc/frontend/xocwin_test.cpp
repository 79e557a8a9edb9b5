// Runs the built xocwin in a fresh working directory and checks what it
// prints, its status and the files it leaves.
#include "tests/xoc/frontend/testsupport.h"
#include "tests/xoc/generator/expectedtext.h"

#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/runprogram.h"
#include "tests/support/zttest/sanitizer.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using zttest::ProgramResult;

// Relative paths with '/' between directories, on Windows too.
std::set<std::string> filesUnder(const fs::path &root)
{
    std::set<std::string> files;
    for (const auto &entry : fs::recursive_directory_iterator(root))
        files.insert(fs::relative(entry.path(), root).generic_string());
    return files;
}

const std::string kCompiling = "xoc compiling...please wait!\n";
const std::string kCompleted = "xoc compile completed!/n";
const std::string kCannotOpenOutput = "xoc compiling...please wait!\ncan't open the output file!!!";

std::string finished(const std::string &outputPath)
{
    return kCompiling + "output path is: " + outputPath + "\n" + kCompleted;
}

// The output directory and the output name as xocwin joins them: with a
// backslash on Windows, with '/' elsewhere.
std::string inDir(const std::string &dir, const std::string &name)
{
    return dir + (zttest::kWindows ? "\\" : "/") + name;
}

struct DriverCase {
    const char *name;
    std::vector<std::string> args;
    std::string stdoutText;
    std::vector<std::string> created; // new files in the working directory, all empty
};

// A working directory holding headers without marked classes, the output
// directory gen/, and a directory that passes for a header.
class XocwinProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string plain = "class CPanel : public CWidget {\npublic:\nCPanel();\n};\n";
        fs::create_directories(m_work.file("gen"));
        fs::create_directories(m_work.file("src"));
        fs::create_directories(m_work.file("src\\ui"));
        fs::create_directories(m_work.file("srcdir"));
        zttest::writeFile(m_work.file("panel.h"), plain);
        // On this system "\" is an ordinary file name character.
        zttest::writeFile(m_work.file("src/ui\\panel.v2.h"), plain);
        zttest::writeFile(m_work.file("src\\ui/panel.v2.h"), plain);
        zttest::writeFile(m_work.file("src/README"), plain);
    }

    // Runs xocwin in the working directory. argv[0] is "xocwin" so the usage
    // text is fixed. A non-zero addressLimit caps the program's address
    // space, in bytes.
    ProgramResult run(const std::vector<std::string> &args, std::size_t addressLimit = 0)
    {
        zttest::RunOptions options;
        options.cwd = m_work.path();
        options.argv0 = "xocwin";
        options.addressLimit = addressLimit;
        return zttest::runProgram(XOCWIN_PATH, args, options);
    }

    zttest::TempDir m_work{"xocfront"};
};

TEST_F(XocwinProgram, MessagesStatusAndOutputPaths)
{
    const std::string usage = "Usage:xocwin src-file-name outputPath\n";
    const DriverCase cases[] = {
        {"no arguments", {}, usage, {}},
        {"one argument", {"panel.h"}, usage, {}},
        {"header cannot be opened", {"missing.h", "gen"}, "Can not open source file\"missing.h\"!", {}},
        {"header is a directory", {"srcdir", "gen"}, "Can not open source file\"srcdir\"!", {}},
        {"both separators, last wins", {"src/ui\\panel.v2.h", "gen"}, finished(inDir("gen", "panel.v2_xoc.cpp")),
         {"gen/panel.v2_xoc.cpp"}},
        {"separators the other way round", {"src\\ui/panel.v2.h", "gen"},
         finished(inDir("gen", "panel.v2_xoc.cpp")), {"gen/panel.v2_xoc.cpp"}},
        {"no separator", {"panel.h", "gen"}, finished(inDir("gen", "panel_xoc.cpp")), {"gen/panel_xoc.cpp"}},
        {"no extension", {"src/README", "gen"}, finished(inDir("gen", "README_xoc.cpp")), {"gen/README_xoc.cpp"}},
        {"trailing separator stays", {"panel.h", "gen/"}, finished(inDir("gen/", "panel_xoc.cpp")),
         {"gen/panel_xoc.cpp"}},
        {"three arguments: working directory", {"panel.h", "gen", "extra"}, finished("panel_xoc.cpp"),
         {"panel_xoc.cpp"}},
        {"four arguments: working directory", {"panel.h", "nodir", "a", "b"}, finished("panel_xoc.cpp"),
         {"panel_xoc.cpp"}},
        {"empty output directory", {"panel.h", ""}, kCannotOpenOutput, {}},
        {"single-blank output directory", {"panel.h", " "}, kCannotOpenOutput, {}},
        {"two blanks are a directory name", {"panel.h", "  "}, kCannotOpenOutput, {}},
        {"missing output directory", {"panel.h", "nodir"}, kCannotOpenOutput, {}},
    };
    for (const DriverCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::set<std::string> before = filesUnder(m_work.path());
        const ProgramResult r = run(c.args);
        EXPECT_EQ(r.out, zttest::consoleText(c.stdoutText));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);

        std::set<std::string> expected = before;
        expected.insert(c.created.begin(), c.created.end());
        EXPECT_EQ(filesUnder(m_work.path()), expected);
        for (const std::string &file : c.created) {
            EXPECT_EQ(zttest::readFile(m_work.file(file)), "") << file;
            fs::remove(m_work.file(file));
        }
    }
}

// Where '/' alone separates directories, a header path with backslashes
// that is not found as typed is opened with them as '/'. Everything else
// still uses the path as typed: messages, output name and include line.
TEST_F(XocwinProgram, BackslashesInTheHeaderPath)
{
    auto marked = [](const std::string &cls) { return "class " + cls + " : public CObject {\nZT_OBJECT\n};\n"; };
    fs::create_directories(m_work.file("one"));
    fs::create_directories(m_work.file("two"));
    fs::create_directories(m_work.file("a/b"));
    zttest::writeFile(m_work.file("one/dial.h"), marked("CSlashed"));
    zttest::writeFile(m_work.file("two/dial.h"), marked("CSlashed"));
    zttest::writeFile(m_work.file("two\\dial.h"), marked("CTyped"));
    zttest::writeFile(m_work.file("a/b/mixed.h"), marked("CMixed"));
    const struct {
        const char *typed;
        std::string stdoutText;
        const char *output;  // written file, empty for none
        const char *cls;     // the class it holds
        const char *include; // its include line
    } cases[] = {
        {"one\\dial.h", finished(inDir("gen", "dial_xoc.cpp")), "gen/dial_xoc.cpp", "CSlashed",
         "#include \"one/dial.h\""},
        {"two\\dial.h", finished(inDir("gen", "dial_xoc.cpp")), "gen/dial_xoc.cpp", "CTyped",
         "#include \"two/dial.h\""},
        {"a\\b/mixed.h", finished(inDir("gen", "mixed_xoc.cpp")), "gen/mixed_xoc.cpp", "CMixed",
         "#include \"a/b/mixed.h\""},
        {"missing\\dial.h", "Can not open source file\"missing\\dial.h\"!", "", "", ""},
        {"one\\nodir\\dial.h", "Can not open source file\"one\\nodir\\dial.h\"!", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const std::set<std::string> before = filesUnder(m_work.path());
        const ProgramResult r = run({c.typed, "gen"});
        EXPECT_EQ(r.out, zttest::consoleText(c.stdoutText));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
        std::set<std::string> expected = before;
        if (*c.output != '\0')
            expected.insert(c.output);
        EXPECT_EQ(filesUnder(m_work.path()), expected);
        if (*c.output == '\0')
            continue;
        const std::string written = zttest::readFile(m_work.file(c.output));
        EXPECT_NE(written.find("\r\n" + std::string(c.include) + "\r\n"), std::string::npos);
        EXPECT_NE(written.find("s_meta_str_" + std::string(c.cls) + "[]"), std::string::npos);
        fs::remove(m_work.file(c.output));
    }
}

TEST_F(XocwinProgram, ExistingOutputFileIsEmptied)
{
    zttest::writeFile(m_work.file("gen/panel_xoc.cpp"), "old text\n");
    const ProgramResult r = run({"panel.h", "gen"});
    EXPECT_EQ(r.out, zttest::consoleText(finished(inDir("gen", "panel_xoc.cpp"))));
    EXPECT_EQ(zttest::readFile(m_work.file("gen/panel_xoc.cpp")), "");
}

TEST_F(XocwinProgram, MarkedClassesAreWrittenWithCrLf)
{
    zttest::writeFile(m_work.file("dial.h"),
                       "namespace ui {\n"
                       "class ZT_DLL_EXPORT CDial : public CWidget\n{\nZT_OBJECT\n"
                       "ZT_PROPERTY(int level READ level WRITE setLevel)\n"
                       "public:\nCDial();\nsignals:\nvoid turned(int from, int to); // on change\n"
                       "public channels:\nvoid setLevel(int value);\n};\n"
                       "class CKnob : public CDial {\nZT_OBJECT\n};\n"
                       "}\n");
    const ProgramResult r = run({"dial.h", "gen"});
    EXPECT_EQ(r.out, zttest::consoleText(finished(inDir("gen", "dial_xoc.cpp"))));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    const std::string written = zttest::readFile(m_work.file("gen/dial_xoc.cpp"));
    EXPECT_EQ(xoctest::markedClassesIn(written), 2u);
    ASSERT_GE(written.size(), 2u);
    EXPECT_EQ(written.substr(written.size() - 2), "\r\n");
    EXPECT_EQ(xoctest::bareLineFeedIn(written), std::string::npos);
}

TEST_F(XocwinProgram, EveryFailedChunkIsReported)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full to make writes fail";
    // Two marked classes with an unmarked one between: two head chunks,
    // then namespace chunk, ZT_USE_NAMESPACE and seven chunks per class.
    zttest::writeFile(m_work.file("two.h"),
                       "class CFirst : public CObject {\nZT_OBJECT\n};\n"
                       "class CPlain : public CObject {\n};\n"
                       "class CSecond : public CObject {\nZT_OBJECT\n};\n");
    fs::create_symlink("/dev/full", m_work.file("gen/two_xoc.cpp"));
    const ProgramResult r = run({"two.h", "gen"});
    std::string expected = kCompiling;
    for (int i = 0; i < 2 + 9 + 9; ++i)
        expected += "file write error\n";
    expected += "output path is: gen/two_xoc.cpp\n" + kCompleted;
    EXPECT_EQ(r.out, zttest::consoleText(expected));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// /dev/zero is one endless token. With a small address space the program
// runs out of memory while reading it; with room to spare it stops at the
// limit of what a stream may hold, so it ends within that room as well.
// AddressSanitizer cannot run in a limited address space: there only the
// limit ends the run.
TEST_F(XocwinProgram, HeaderLargerThanMemoryIsNotRead)
{
    if (!fs::exists("/dev/zero"))
        GTEST_SKIP() << "no /dev/zero";
#if ZTTEST_NO_ADDRESS_LIMIT
    const std::size_t addressLimits[] = {0};
#else
    const std::size_t addressLimits[] = {std::size_t(64) << 20, std::size_t(2560) << 20};
#endif
    const std::set<std::string> before = filesUnder(m_work.path());
    for (std::size_t limit : addressLimits) {
        SCOPED_TRACE(limit);
        const ProgramResult r = run({"/dev/zero", "gen"}, limit);
        EXPECT_EQ(r.out, "Can not open source file\"/dev/zero\"!");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(filesUnder(m_work.path()), before);
    }
}

TEST_F(XocwinProgram, HostileNestingIsRefused)
{
    std::string nested;
    for (int i = 0; i < 5000; ++i)
        nested += "class A : public CObject {\nZT_OBJECT\nsignals:\nvoid s();\n";
    zttest::writeFile(m_work.file("nested.h"), nested);
    const ProgramResult r = run({"nested.h", "gen"});
    EXPECT_EQ(r.out, zttest::consoleText(kCompiling +
                                         "class declarations nested too deeply or never closed: no class generated\n"
                                         "output path is: " + inDir("gen", "nested_xoc.cpp") + "\n" + kCompleted));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(fs::is_regular_file(m_work.file("gen/nested_xoc.cpp")));
    EXPECT_EQ(zttest::readFile(m_work.file("gen/nested_xoc.cpp")), "");
}

// Headers of a few huge tokens in nested blocks, run with an address space
// of four times the header's size and 64 MiB (none under AddressSanitizer,
// which cannot run in one, nor on Windows, which has no such limit):
// refused, or compiled, within it.
TEST_F(XocwinProgram, NestedBlocksOfHugeTokens)
{
    const std::string refused = "class declarations nested too deeply or never closed: no class generated\n";
    std::string hundredBlocks;
    for (int i = 0; i < 100; ++i)
        hundredBlocks += "class A {\n";
    hundredBlocks += std::string(std::size_t(8) << 20, 'x') + "\n";
    const struct {
        const char *name;
        std::string text;
        std::string extraMessage;
    } cases[] = {
        {"a hundred blocks hold the token", hundredBlocks, refused},
        {"two blocks and their signal declarations hold it",
         "class A {\nsignals:\nclass A {\nsignals:\n" + std::string(std::size_t(12) << 20, 'x') + " ;\n", refused},
        {"two blocks hold it", "class A {\nclass A {\n" + std::string(std::size_t(4) << 20, 'x') + "\n", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        zttest::writeFile(m_work.file("huge.h"), c.text);
#if ZTTEST_NO_ADDRESS_LIMIT
        const std::size_t limit = 0;
#else
        const std::size_t limit = zttest::kWindows ? 0 : 4 * c.text.size() + (std::size_t(64) << 20);
#endif
        const ProgramResult r = run({"huge.h", "gen"}, limit);
        EXPECT_EQ(r.out, zttest::consoleText(kCompiling + c.extraMessage + "output path is: " +
                                             inDir("gen", "huge_xoc.cpp") + "\n" + kCompleted));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(zttest::readFile(m_work.file("gen/huge_xoc.cpp")), "");
    }
}

// What xocwin writes for header `base`.h holding one class `cls`, derived
// from CObject, with `signals` signals "void a(int x);", written straight
// into the bytes: "a(int)" stands at the class name's length + 2, each next
// one 7 bytes on.
std::string manySignalsFile(const std::string &base, const std::string &cls, int signals)
{
    std::string metaStrings;
    std::string metaData;
    std::string cases;
    std::string bodies;
    for (int i = 0; i < signals; ++i) {
        const std::string offset = std::to_string(cls.size() + 2 + 7 * std::size_t(i));
        const std::string index = std::to_string(i);
        metaStrings += "\t\"a(int)\\0\"\r\n";
        metaData += "\t" + offset + ",\t0,\tCMetaClass::signal,\t//" + offset + ":" GBK_SIG_HEAD + cls +
                    GBK_SIG_TAIL "\r\n";
        cases += "\t\t\tcase " + index + ": a((*reinterpret_cast<int(*)>(pp[1]))); break;\r\n";
        bodies += "//SIGNAL " + index + "\r\nvoid " + cls + "::a(int _t1)\r\n{\r\n"
                  "\tvoid *a[] = { 0, const_cast<void*>(reinterpret_cast<const void*>(&_t1)) };\r\n"
                  "\tCMetaClass::activate(this, &s_MetaObject, " + index + ", a);\r\n}\r\n\r\n";
    }
    using expected::crlf;
    return crlf(expected::join({expected::fileHeader(base), {""}, {"#include \"" + base + ".h\""}, {"", "ZT_USE_NAMESPACE"},
                                {"static const zt_char s_meta_str_" + cls + "[] = {", "\t\"" + cls + "\\0\\0\""}})) +
           metaStrings + crlf({"};", ""}) +
           crlf(expected::join({expected::metaDataHead(cls),
                                {"\t" + std::to_string(signals) + ",\t6,\t//" GBK_METHODS,
                                 "\t0,\t" + std::to_string(6 + 3 * signals) + ",", "", "\t//signals: signature, flags"}})) +
           metaData + crlf({"\t0\t\t//eof", "};", ""}) +
           crlf(expected::join({expected::recordAndLookups(cls, "CObject"), expected::callTransmitHead(cls, "CObject"),
                                {"\tif (_c == CMetaClass::InvokeMetaMethod)", "\t{", "\t\tswitch (id)", "\t\t{"}})) +
           cases + crlf({"\t\t}", "\t\tid -= " + std::to_string(signals) + ";", "\t}", "\treturn id;", "}", ""}) +
           bodies + crlf({""});
}

// Large classes run in a limited address space (none under
// AddressSanitizer, which cannot run in one, nor on Windows, which has no
// such limit):
// - a 16 KiB class name and 400 signals: its meta data table and its signal
//   bodies repeat the name for every signal, over 6 MiB together, in 16 MiB.
//   Chunks held whole, copied out and converted for writing need three
//   times that, while chunks handed to the file in pieces need the same few
//   megabytes at any size;
// - 100 000 signals, a 1.5 MB header and 34 MB of output, in 32 MiB and 512
//   bytes a signal, the bound that keeps 2 million signals under 1 GB: the
//   blocks and declarations view the header's tokens instead of copying
//   them, and the generator reads each description where it is. Copies of
//   the tokens per block and of the description per chunk took over twice
//   as much.
TEST_F(XocwinProgram, LargeClassesInBoundedMemory)
{
    const struct {
        const char *name;
        std::string cls;
        int signals;
        std::size_t limit;
    } cases[] = {
        {"huge chunks are written in pieces", "C" + std::string((std::size_t(16) << 10) - 1, 'n'), 400,
         std::size_t(16) << 20},
        {"many signals are held once", "CBig", 100000, (std::size_t(32) << 20) + 512 * std::size_t(100000)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string header = "class " + c.cls + " : public CObject {\nZT_OBJECT\nsignals:\n";
        for (int i = 0; i < c.signals; ++i)
            header += "void a(int x);\n";
        zttest::writeFile(m_work.file("big.h"), header + "};\n");
#if ZTTEST_NO_ADDRESS_LIMIT
        const std::size_t limit = 0;
#else
        const std::size_t limit = zttest::kWindows ? 0 : c.limit;
#endif
        const ProgramResult r = run({"big.h", "gen"}, limit);
        EXPECT_EQ(r.out, zttest::consoleText(finished(inDir("gen", "big_xoc.cpp"))));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
        const std::string written = zttest::readFile(m_work.file("gen/big_xoc.cpp"));
        EXPECT_GT(written.size(), std::size_t(6) << 20);
        EXPECT_TRUE(written == manySignalsFile("big", c.cls, c.signals)); // too large to print
    }
}

// A decoration macro that touches a comment goes as a free-standing one
// does: each header gives the file of `class CFoo : public CObject {`.
TEST_F(XocwinProgram, DecorationTouchingACommentIsDropped)
{
    const char *const heads[] = {
        "class /**/ZT_DLL_EXPORT CFoo : public CObject {\n",
        "class ZT_DLL_EXPORT/**/ CFoo : public CObject {\n",
        "class /* a */ZT_DLL_IMPORT/* b */ CFoo : public CObject {\n",
        "class ZT_DLL/**/_EXPORT CFoo : public CObject {\n",
        "class ZT_DLL_EXPORT/* runs\non */CFoo : public CObject {\n",
        "class ZT_NAVI_DLL_HMI/* a *///line\nCFoo : public CObject {\n",
        "class // line\n/* a */ZT_VITRINE_DLL CFoo : public CObject {\n",
    };
    const std::string expectedFile = manySignalsFile("deco", "CFoo", 1);
    for (const char *head : heads) {
        SCOPED_TRACE(head);
        zttest::writeFile(m_work.file("deco.h"), std::string(head) + "ZT_OBJECT\nsignals:\nvoid a(int x);\n};\n");
        const ProgramResult r = run({"deco.h", "gen"});
        EXPECT_EQ(r.out, zttest::consoleText(finished(inDir("gen", "deco_xoc.cpp"))));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(zttest::readFile(m_work.file("gen/deco_xoc.cpp")), expectedFile);
    }
}

} // namespace
