#include "xoc/compilerdriver.h"
#include "xoc/metacodegenerator.h"

#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using xoc::CChunkWriter;
using xoc::CCompilerDriver;

namespace {

TEST(CompilerDriver, OutputNames)
{
    const struct {
        const char *headerPath;
        const char *baseName;
    } cases[] = {
        {"src/ui\\panel.v2.h", "panel.v2"},
        {"src\\ui/panel.v2.h", "panel.v2"},
        {"panel.h", "panel"},
        {"src/README", "README"},
        {"a.b/c", "c"},
        {"a.b\\c", "c"},
        {"C:\\work\\inc\\foo.h", "foo"},
        {"archive.tar.gz", "archive.tar"},
        {".hidden", ""},
        {"dir/", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.headerPath);
        EXPECT_EQ(CCompilerDriver::baseNameOf(c.headerPath), c.baseName);
        EXPECT_EQ(CCompilerDriver::outputNameOf(c.headerPath), std::string(c.baseName) + "_xoc.cpp");
    }
}

std::string writtenBy(const std::string &chunk)
{
    const zttest::TempDir dir("xocfront");
    const std::string path = dir.file("chunk");
    std::FILE *out = std::fopen(path.c_str(), "wb");
    EXPECT_NE(out, nullptr);
    {
        CChunkWriter writer(out, stdout);
        writer.write(chunk);
    }
    std::fclose(out);
    return zttest::readFile(path);
}

TEST(CompilerDriver, ChunksAreWrittenWithCrLf)
{
    const struct {
        std::string chunk;
        std::string bytes;
    } cases[] = {
        {"", "\r\n"},
        {"ZT_USE_NAMESPACE", "ZT_USE_NAMESPACE\r\n"},
        {"a\nb", "a\r\nb\r\n"},
        {"using namespace ui;\n", "using namespace ui;\r\n\r\n"},
        {"\n\n", "\r\n\r\n\r\n"},
        {std::string("\xA3\xBA\0x", 4), std::string("\xA3\xBA\0x\r\n", 6)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(writtenBy(c.chunk), c.bytes);
}

// Runs the driver in-process; the console text is read back from a file.
struct InProcessRun {
    std::string console;
    int status = -1;
};

InProcessRun runDriver(const std::vector<std::string> &args)
{
    InProcessRun result;
    std::FILE *console = std::tmpfile();
    EXPECT_NE(console, nullptr);
    std::vector<const char *> argv;
    for (const std::string &a : args)
        argv.push_back(a.c_str());
    CCompilerDriver driver(console);
    result.status = driver.run(static_cast<int>(argv.size()), argv.data());
    std::rewind(console);
    char piece[256];
    std::size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof piece, console)) > 0)
        result.console.append(piece, got);
    std::fclose(console);
    return result;
}

TEST(CompilerDriver, EmptyArgumentVector)
{
    std::FILE *console = std::tmpfile();
    ASSERT_NE(console, nullptr);
    CCompilerDriver driver(console);
    EXPECT_EQ(driver.run(0, nullptr), 0);
    std::rewind(console);
    char text[64] = {};
    std::fread(text, 1, sizeof text - 1, console);
    EXPECT_STREQ(text, "Usage: src-file-name outputPath\n");
    std::fclose(console);
}

// The chunk sequence the driver must write, taken from a generator of its
// own so the test follows whatever the generator's chunks hold.
std::string expectedFile(const CCompilerDriver &driver, const std::string &headerPath)
{
    xoc::CMetaCodeGenerator gen;
    std::vector<std::string> chunks;
    bool first = true;
    const auto &classes = driver.parser().classes();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (!xoc::CClassParser::isMetaClass(driver.scanner().blocks()[i].tokens))
            continue;
        if (first) {
            gen.makeFileHeader(CCompilerDriver::baseNameOf(headerPath));
            chunks.push_back(gen.fileHeaderText());
            gen.makeIncludeLine(headerPath);
            chunks.push_back(gen.includeText());
            first = false;
        }
        gen.makeNamespaceLines(driver.scanner().namespaces());
        chunks.push_back(gen.namespaceText());
        chunks.push_back("ZT_USE_NAMESPACE");
        gen.makeMetaStrings(classes[i]);
        chunks.push_back(gen.metaStringText());
        gen.makeMetaData(classes[i]);
        chunks.push_back(gen.metaDataText());
        gen.makeMetaObject(classes[i]);
        chunks.push_back(gen.metaObjectText());
        gen.makeGetMetaObject(classes[i]);
        chunks.push_back(gen.getMetaObjectText());
        gen.makeGetObjectbyName(classes[i]);
        chunks.push_back(gen.getObjectbyNameText());
        gen.makeCallTransmit(classes[i]);
        chunks.push_back(gen.callTransmitText());
        gen.makeSignals(classes[i]);
        chunks.push_back(gen.signalText());
    }
    std::string bytes;
    for (const std::string &chunk : chunks) {
        for (char c : chunk + "\n") {
            if (c == '\n')
                bytes += '\r';
            bytes += c;
        }
    }
    return bytes;
}

TEST(CompilerDriver, WritesHeadOnceThenEveryMarkedClass)
{
    const zttest::TempDir dir("xocfront");
    const std::string header = dir.file("two.h");
    zttest::writeFile(header,
                      "namespace ui {\n"
                      "class CFirst : public CObject {\nZT_OBJECT\nsignals:\nvoid a(int x);\n};\n"
                      "class CPlain : public CObject {\n};\n"
                      "class CSecond : public CFirst {\nZT_OBJECT\nZT_PROPERTY(int v READ v)\n};\n"
                      "}\n");
    const std::string outDir = dir.path();

    const std::vector<std::string> args = {"xocwin", header, outDir};
    std::vector<const char *> argv;
    for (const std::string &a : args)
        argv.push_back(a.c_str());
    std::FILE *console = std::tmpfile();
    ASSERT_NE(console, nullptr);
    CCompilerDriver driver(console);
    EXPECT_EQ(driver.run(3, argv.data()), 0);
    std::fclose(console);

    const std::string written = zttest::readFile(outDir + "/two_xoc.cpp");
    EXPECT_EQ(written, expectedFile(driver, header));

    // Independent of the generator: one ZT_USE_NAMESPACE line per marked
    // class, and no line feed without its carriage return.
    std::size_t uses = 0;
    for (std::size_t at = written.find("\r\nZT_USE_NAMESPACE\r\n"); at != std::string::npos;
         at = written.find("\r\nZT_USE_NAMESPACE\r\n", at + 1))
        ++uses;
    EXPECT_EQ(uses, 2u);
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '\n') {
            ASSERT_TRUE(i > 0 && written[i - 1] == '\r') << "bare line feed at " << i;
        }
    }
}

TEST(CompilerDriver, ConsoleTextOfAFullRun)
{
    const zttest::TempDir dir("xocfront");
    const std::string header = dir.file("panel.h");
    zttest::writeFile(header, "class CPanel {\n};\n");
    const InProcessRun run = runDriver({"xocwin", header, dir.path()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, "xoc compiling...please wait!\n"
                           "output path is: " + dir.file("panel_xoc.cpp") + "\n"
                           "xoc compile completed!/n");
    EXPECT_EQ(zttest::readFile(dir.file("panel_xoc.cpp")), "");
}

std::size_t markedClassesIn(const std::string &written)
{
    std::size_t uses = 0;
    for (std::size_t at = written.find("\r\nZT_USE_NAMESPACE\r\n"); at != std::string::npos;
         at = written.find("\r\nZT_USE_NAMESPACE\r\n", at + 1))
        ++uses;
    return uses;
}

// Enough classes that the output goes out in several batches.
std::string manyClassesHeader(int count)
{
    std::string text = "namespace ui {\n";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        text += "class CMany" + n + " : public CObject {\nZT_OBJECT\nZT_PROPERTY(int v" + n + " READ v WRITE setV)\n"
                "signals:\nvoid moved" + n + "(int x, int y);\npublic channels:\nvoid reset" + n + "();\n};\n";
    }
    return text + "}\n";
}

TEST(CompilerDriver, OutputOfSeveralBatchesIsWhole)
{
    const zttest::TempDir dir("xocfront");
    const std::string header = dir.file("many.h");
    zttest::writeFile(header, manyClassesHeader(3000));
    std::FILE *console = std::tmpfile();
    ASSERT_NE(console, nullptr);
    const std::string outDir = dir.path();
    const char *argv[] = {"xocwin", header.c_str(), outDir.c_str()};
    CCompilerDriver driver(console);
    EXPECT_EQ(driver.run(3, argv), 0);
    std::fclose(console);

    const std::string written = zttest::readFile(outDir + "/many_xoc.cpp");
    EXPECT_GT(written.size(), 2 * CChunkWriter::kBatchBytes);
    EXPECT_EQ(markedClassesIn(written), 3000u);
    EXPECT_EQ(written, expectedFile(driver, header));
}

TEST(CompilerDriver, EveryChunkOfFailedBatchesIsReported)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full to make writes fail";
    const zttest::TempDir dir("xocfront");
    const std::string header = dir.file("many.h");
    zttest::writeFile(header, manyClassesHeader(3000));
    std::filesystem::create_symlink("/dev/full", dir.file("many_xoc.cpp"));
    const InProcessRun run = runDriver({"xocwin", header, dir.path()});
    std::string expected = "xoc compiling...please wait!\n";
    for (int i = 0; i < 2 + 3000 * 9; ++i)
        expected += "file write error\n";
    expected += "output path is: " + dir.file("many_xoc.cpp") + "\nxoc compile completed!/n";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, expected);
}

// Bad headers end normally and leave an output file.
TEST(CompilerDriver, BadHeadersEndNormally)
{
    std::string binary;
    for (unsigned i = 0; i < 300000; ++i)
        binary += static_cast<char>((i * 2654435761u) >> 24);
    std::string nested;
    for (int i = 0; i < 200; ++i)
        nested += "class C" + std::to_string(i) + " : public CObject { ZT_OBJECT signals: void s(); ";
    const struct {
        const char *name;
        std::string text;
        std::size_t marked;
    } cases[] = {
        {"binary", binary, 0},
        {"no newline at all", "class CFoo : public CObject { ZT_OBJECT };", 1},
        {"ten megabyte token", std::string(10u * 1024u * 1024u, 'x'), 0},
        {"unbalanced open braces", "class CFoo : public CObject { ZT_OBJECT { { {\n", 1},
        {"unbalanced close braces", "} } class CFoo : public CObject } } ZT_OBJECT ;\n", 1},
        {"class as the last token", "class CFoo : public CObject { ZT_OBJECT }; class\n", 1},
        {"nested and never closed", nested + "\n", 200},
        {"unterminated comment", "class CFoo /* : public CObject { ZT_OBJECT };\n", 0},
        {"separators only", "signals : channels : ( ( ) ) , , < < ZT_PROPERTY ( ( ;\n", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const zttest::TempDir dir("xocfront");
        const std::string header = dir.file("bad.h");
        zttest::writeFile(header, c.text);
        const InProcessRun run = runDriver({"xocwin", header, dir.path()});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.console, "xoc compiling...please wait!\n"
                               "output path is: " + dir.file("bad_xoc.cpp") + "\n"
                               "xoc compile completed!/n");
        ASSERT_TRUE(std::filesystem::is_regular_file(dir.file("bad_xoc.cpp")));
        const std::string written = zttest::readFile(dir.file("bad_xoc.cpp"));
        EXPECT_EQ(markedClassesIn(written), c.marked);
        if (c.marked == 0) {
            EXPECT_EQ(written, "");
        }
    }
}

// Every class block would hold all classes after it: refused, and the run
// ends like one without marked classes.
TEST(CompilerDriver, HostileNestingIsRefused)
{
    std::string nested;
    for (int i = 0; i < 5000; ++i)
        nested += "class A : public CObject {\nZT_OBJECT\nsignals:\nvoid s();\n";
    const zttest::TempDir dir("xocfront");
    const std::string header = dir.file("nested.h");
    zttest::writeFile(header, nested);
    const InProcessRun run = runDriver({"xocwin", header, dir.path()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, "xoc compiling...please wait!\n"
                           "class declarations nested too deeply or never closed: no class generated\n"
                           "output path is: " + dir.file("nested_xoc.cpp") + "\n"
                           "xoc compile completed!/n");
    ASSERT_TRUE(std::filesystem::is_regular_file(dir.file("nested_xoc.cpp")));
    EXPECT_EQ(zttest::readFile(dir.file("nested_xoc.cpp")), "");
}

} // namespace
