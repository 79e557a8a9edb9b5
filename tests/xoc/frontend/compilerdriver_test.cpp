/*
 * Runs the driver inside the test process on headers written to a temporary directory and compares
 * output file and console text with text built here. Smaller tests cover its parts: the naming of
 * output files, and the chunk writer that turns line feeds into CR LF and gathers chunks in
 * batches. The larger headers come from manyClassesHeader and their expected lines from
 * manyClassLines, so the two must be changed together. The runs end with status 0 even for
 * unusable headers or failing writes, so the tests tell outcomes apart by file and console.
 */
#include "tests/xoc/frontend/testsupport.h"
#include "tests/xoc/generator/expectedtext.h"

#include "xoc/compilerdriver.h"

#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using expected::join;
using expected::Lines;
using xoc::CChunkWriter;
using xoc::CCompilerDriver;
using xoctest::bareLineFeedIn;
using xoctest::markedClassesIn;

namespace {

// The name starts behind the last "/" or "\", whichever comes later, and ends before its last dot:
// "archive.tar.gz" gives "archive.tar". A dot in a directory does not count, so "a.b/c" gives "c".
// A path without a file name, or a name with its sole dot in front, leaves an empty base and the
// output name "_xoc.cpp".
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

// The bytes a writer stores for one chunk, handed over whole or, with
// pieceSize, in pieces of that many bytes.
std::string writtenBy(const std::string &chunk, std::size_t pieceSize = 0)
{
    const zttest::TempDir dir("xocfront");
    const std::string path = dir.file("chunk");
    std::FILE *out = std::fopen(path.c_str(), "wb");
    EXPECT_NE(out, nullptr);
    {
        // The inner scope destroys the writer before fclose, so bytes it writes out on destruction
        // still find the stream open.
        CChunkWriter writer(out, stdout);
        if (pieceSize == 0) {
            writer.write(chunk);
        } else {
            // The last piece is shorter when the size does not divide the chunk: 16 bytes in
            // threes are five full pieces and one of a single byte. An empty chunk skips the loop,
            // and endChunk alone stores its line end.
            for (std::size_t at = 0; at < chunk.size(); at += pieceSize)
                writer.append(chunk.data() + at, std::min(pieceSize, chunk.size() - at));
            writer.endChunk();
        }
    }
    std::fclose(out);
    return zttest::readFile(path);
}

// Each line feed gains a carriage return and the chunk itself is closed by one more CR LF, so a
// chunk of two line feeds is stored as three line ends. The last row gives its lengths explicitly,
// since a string built from the bare literal would stop at the NUL.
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
    for (const auto &c : cases) {
        EXPECT_EQ(writtenBy(c.chunk), c.bytes);
        // Line feeds at the ends and in the middle of pieces alike.
        for (std::size_t pieceSize : {1u, 2u, 3u})
            EXPECT_EQ(writtenBy(c.chunk, pieceSize), c.bytes) << "pieces of " << pieceSize;
    }
}

// A chunk larger than a batch, in pieces: written out in several batches
// and whole.
TEST(CompilerDriver, ChunkSpanningBatches)
{
    std::string chunk;
    std::string bytes;
    // The numbered lines make a lost, repeated or swapped batch show up. The loop stops once three
    // batches' worth is reached, and pieces of 4096 bytes cut the lines at varying places.
    for (std::size_t i = 0; chunk.size() < 3 * CChunkWriter::kBatchBytes; ++i) {
        const std::string line = "line " + std::to_string(i);
        chunk += line + "\n";
        bytes += line + "\r\n";
    }
    EXPECT_EQ(writtenBy(chunk, 4096), bytes + "\r\n");
}

// The output path the driver prints for name in dir: joined with a
// backslash on Windows, with '/' elsewhere.
std::string outputPathIn(const zttest::TempDir &dir, const std::string &name)
{
    return dir.path() + (zttest::kWindows ? "\\" : "/") + name;
}

// What the include line names dir.file(name) as: the path behind its
// second-last backslash, the one left turned into '/'. The temporary
// directory holds no backslash but on Windows, where it is a path of them.
std::string includedAs(const zttest::TempDir &dir, const std::string &name)
{
    if (!zttest::kWindows)
        return dir.file(name);
    const std::filesystem::path path(dir.path());
    return path.parent_path().filename().string() + "/" + path.filename().string() + "/" + name;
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
    // The pointers refer to the strings in args, which outlive the call. No null pointer follows
    // the last one, so the count passed to run is the sole bound.
    std::vector<const char *> argv;
    for (const std::string &a : args)
        argv.push_back(a.c_str());
    CCompilerDriver driver(console);
    result.status = driver.run(static_cast<int>(argv.size()), argv.data());
    // A stream open for update must be repositioned between writing and reading; rewind does that
    // and starts at the first byte.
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
    // With a count of zero the vector may be null, so the count has to be checked before argv is
    // read; the run prints the usage line and returns 0.
    EXPECT_EQ(driver.run(0, nullptr), 0);
    std::rewind(console);
    char text[64] = {};
    std::fread(text, 1, sizeof text - 1, console);
    EXPECT_STREQ(text, "Usage: src-file-name outputPath\n");
    std::fclose(console);
}

// The file frame and the chunks of each marked class below are written
// out by hand, so these tests hold the driver to the order of the chunks
// rather than repeating it.
const Lines kUiFrame = {"using namespace ui;", "", "ZT_USE_NAMESPACE"};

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
    const InProcessRun run = runDriver({"xocwin", header, dir.path()});
    EXPECT_EQ(run.status, 0);

    // Offsets count characters in the string table, NULs included. "CFirst" and two NULs take 8,
    // so a(int) starts at 8. In CSecond the name takes 9, "int" starts there and, 4 characters
    // later, "v" at 13. The second number of the property count line is 6 plus 3 for each method:
    // 9 with one signal, 6 with none. CPlain has no ZT_OBJECT and leaves no trace; CSecond has no
    // WRITE, so its WriteProperty block lists no case but still counts one property.
    const Lines file = join({
        expected::fileHeader("two"),
        {""},
        {"#include \"" + includedAs(dir, "two.h") + "\""},

        kUiFrame,
        {"static const zt_char s_meta_str_CFirst[] = {", "\t\"CFirst\\0\\0\"", "\t\"a(int)\\0\"", "};", ""},
        expected::metaDataHead("CFirst"),
        {"\t1,\t6,\t//" GBK_METHODS, "\t0,\t9,", "", "\t//signals: signature, flags",
         "\t8,\t0,\tCMetaClass::signal,\t//8:" GBK_SIG_HEAD "CFirst" GBK_SIG_TAIL, "\t0\t\t//eof", "};", ""},
        expected::recordAndLookups("CFirst", "CObject"),
        expected::callTransmitHead("CFirst", "CObject"),
        expected::invokeBlock({"\t\t\tcase 0: a((*reinterpret_cast<int(*)>(pp[1]))); break;"}, "1"),
        expected::callTransmitTail, {""},
        {"//SIGNAL 0", "void CFirst::a(int _t1)", "{",
         "\tvoid *a[] = { 0, const_cast<void*>(reinterpret_cast<const void*>(&_t1)) };",
         "\tCMetaClass::activate(this, &s_MetaObject, 0, a);", "}", "", ""},

        kUiFrame,
        {"static const zt_char s_meta_str_CSecond[] = {", "\t\"CSecond\\0\\0\"", "\t\"int\\0v\\0\"", "};", ""},
        expected::metaDataHead("CSecond"),
        {"\t0,\t6,\t//" GBK_METHODS, "\t1,\t6,", "", "\t//signals: signature, flags", "\t",
         "\t//properties: name, type, flags", "\t13,\t9,\tCMetaClass::property,", "\t0\t\t//eof", "};", ""},
        expected::recordAndLookups("CSecond", "CFirst"),
        expected::callTransmitHead("CSecond", "CFirst"),
        expected::invokeBlock({}, "0"),
        expected::propertyBlock("ReadProperty", {"\t\t\tcase 0: *reinterpret_cast< int*>(_v) = v(); break;"}, "1"),
        expected::propertyBlock("WriteProperty", {}, "1"),
        expected::callTransmitTail, {""},
        {""},
    });
    const std::string written = zttest::readFile(dir.file("two_xoc.cpp"));
    EXPECT_EQ(written, expected::crlf(file));

    // Independent of the expected text: one ZT_USE_NAMESPACE line per
    // marked class, and no line feed without its carriage return.
    EXPECT_EQ(markedClassesIn(written), 2u);
    EXPECT_EQ(bareLineFeedIn(written), std::string::npos);
}

TEST(CompilerDriver, ConsoleTextOfAFullRun)
{
    const zttest::TempDir dir("xocfront");
    const std::string header = dir.file("panel.h");
    zttest::writeFile(header, "class CPanel {\n};\n");
    const InProcessRun run = runDriver({"xocwin", header, dir.path()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, "xoc compiling...please wait!\n"
                           "output path is: " + outputPathIn(dir, "panel_xoc.cpp") + "\n"
                           "xoc compile completed!/n");
    // An unmarked class alone produces not even the file header, yet the file is created.
    EXPECT_EQ(zttest::readFile(dir.file("panel_xoc.cpp")), "");
}

// Enough classes that the output goes out in several batches. The numbers
// are four digits wide, so every class has the same offsets.
std::string fourDigits(int i)
{
    // i must lie between 0 and 9999: 7 gives "0007", while a fifth digit would make the unsigned
    // subtraction wrap around.
    std::string n = std::to_string(i);
    return std::string(4 - n.size(), '0') + n;
}

// Each class has one property, one signal and one channel, and the text "class " occurs once in
// it; ManyClassesAmongUnmarkedOnesKeepTheirOrder cuts the header apart at that text.
std::string manyClassesHeader(int count)
{
    std::string text = "namespace ui {\n";
    for (int i = 0; i < count; ++i) {
        const std::string n = fourDigits(i);
        text += "class CMany" + n + " : public CObject {\nZT_OBJECT\nZT_PROPERTY(int v" + n + " READ v WRITE setV)\n"
                "signals:\nvoid moved" + n + "(int x, int y);\npublic channels:\nvoid reset" + n + "();\n};\n";
    }
    return text + "}\n";
}

// CMany0000 0, moved0000(int,int) 11, reset0000() 30, int 42, v0000 46.
Lines manyClassLines(int i)
{
    // The offsets add up the strings with their NULs: 9 characters and 2 NULs put the signal at
    // 11, its 18 characters and one NUL put the channel at 30, 12 more put "int" at 42 and 4 more
    // put the property name at 46. The signal is method 0 and the channel method 1, and the signal
    // is the one that gets a body at the end.
    const std::string n = fourDigits(i);
    const std::string cls = "CMany" + n;
    return join({
        kUiFrame,
        {"static const zt_char s_meta_str_" + cls + "[] = {", "\t\"" + cls + "\\0\\0\"",
         "\t\"moved" + n + "(int,int)\\0\"", "\t\"reset" + n + "()\\0\"", "\t\"int\\0v" + n + "\\0\"", "};", ""},
        expected::metaDataHead(cls),
        {"\t2,\t6,\t//" GBK_METHODS, "\t1,\t12,", "", "\t//signals: signature, flags",
         "\t11,\t0,\tCMetaClass::signal,\t//11:" GBK_SIG_HEAD + cls + GBK_SIG_TAIL, "\t",
         "\t//channels: signature, flags", "\t30,\t0,\tCMetaClass::channel,\t//30:" GBK_SIG_HEAD + cls + GBK_SIG_TAIL,
         "\t", "\t//properties: name, type, flags", "\t46,\t42,\tCMetaClass::property,", "\t0\t\t//eof", "};", ""},
        expected::recordAndLookups(cls, "CObject"),
        expected::callTransmitHead(cls, "CObject"),
        expected::invokeBlock({"\t\t\tcase 0: moved" + n +
                                   "((*reinterpret_cast<int(*)>(pp[1])),(*reinterpret_cast<int(*)>(pp[2]))); break;",
                               "\t\t\tcase 1: reset" + n + "(); break;"},
                              "2"),
        expected::propertyBlock("ReadProperty", {"\t\t\tcase 0: *reinterpret_cast< int*>(_v) = v(); break;"}, "1"),
        expected::propertyBlock("WriteProperty", {"\t\t\tcase 0: setV(*reinterpret_cast< int*>(_v)); break;"}, "1"),
        expected::callTransmitTail, {""},
        {"//SIGNAL 0", "void " + cls + "::moved" + n + "(int _t1,int _t2)", "{",
         "\tvoid *a[] = { 0, const_cast<void*>(reinterpret_cast<const void*>(&_t1)),"
         "const_cast<void*>(reinterpret_cast<const void*>(&_t2)) };",
         "\tCMetaClass::activate(this, &s_MetaObject, 0, a);", "}", "", ""},
    });
}

TEST(CompilerDriver, OutputOfSeveralBatchesIsWhole)
{
    const zttest::TempDir dir("xocfront");
    const std::string header = dir.file("many.h");
    zttest::writeFile(header, manyClassesHeader(3000));
    const InProcessRun run = runDriver({"xocwin", header, dir.path()});
    EXPECT_EQ(run.status, 0);

    Lines file = join({expected::fileHeader("many"), {""}, {"#include \"" + includedAs(dir, "many.h") + "\""}});
    for (int i = 0; i < 3000; ++i) {
        const Lines lines = manyClassLines(i);
        file.insert(file.end(), lines.begin(), lines.end());
    }
    const std::string written = zttest::readFile(dir.file("many_xoc.cpp"));
    // Guards the test itself: with less output than this the borders between batches would go
    // untested.
    EXPECT_GT(written.size(), 2 * CChunkWriter::kBatchBytes);
    EXPECT_EQ(markedClassesIn(written), 3000u);
    // Not EXPECT_EQ: gtest's line diff of two texts this long needs memory
    // by the product of their line counts.
    EXPECT_TRUE(written == expected::crlf(file));
}

// Unmarked classes before the first marked one, among the others and in
// long runs: the file header comes once, before the first marked class,
// and the marked classes follow in header order.
TEST(CompilerDriver, ManyClassesAmongUnmarkedOnesKeepTheirOrder)
{
    const zttest::TempDir dir("xocfront");
    const std::string header = dir.file("mixed.h");
    std::string text = "namespace ui {\n";
    auto unmarked = [&](int i) {
        text += "class CPlain" + std::to_string(i) + " : public CObject {\nint v;\nvoid moved(int x);\n};\n";
    };
    // The number ranges of the unmarked classes do not meet: 0 to 299 here, 1003 to 2998 between
    // the marked ones, 5000 to 5599 in the middle run and 9000 to 9299 at the end.
    for (int i = 0; i < 300; ++i)
        unmarked(i);
    const std::string marked = manyClassesHeader(2000);
    // manyClassesHeader's classes, one by one, each after `i % 7 == 3`
    // unmarked ones, and a run of 600 unmarked ones in the middle.
    std::vector<int> written;
    std::size_t at = marked.find("class ");
    for (int i = 0; at != std::string::npos; ++i) {
        const std::size_t next = marked.find("class ", at + 1);
        // A class reaches up to the next "class ", the last one up to the brace and line feed that
        // close the namespace; its own closing brace has a ";" behind it and does not match. The
        // namespace's brace is left out of the slices and added once when the file is written.
        const std::size_t end = next == std::string::npos ? marked.rfind("}\n") : next;
        if (i % 7 == 3)
            unmarked(1000 + i);
        if (i == 1000) {
            for (int k = 0; k < 600; ++k)
                unmarked(5000 + k);
        }
        text += marked.substr(at, end - at);
        written.push_back(i);
        at = next;
    }
    for (int i = 0; i < 300; ++i)
        unmarked(9000 + i);
    zttest::writeFile(header, text + "}\n");
    const InProcessRun run = runDriver({"xocwin", header, dir.path()});
    EXPECT_EQ(run.status, 0);

    Lines file = join({expected::fileHeader("mixed"), {""}, {"#include \"" + includedAs(dir, "mixed.h") + "\""}});
    for (int i : written) {
        const Lines lines = manyClassLines(i);
        file.insert(file.end(), lines.begin(), lines.end());
    }
    const std::string output = zttest::readFile(dir.file("mixed_xoc.cpp"));
    EXPECT_EQ(written.size(), 2000u);
    EXPECT_EQ(markedClassesIn(output), 2000u);
    EXPECT_TRUE(output == expected::crlf(file));
}

TEST(CompilerDriver, EveryChunkOfFailedBatchesIsReported)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full to make writes fail";
    const zttest::TempDir dir("xocfront");
    const std::string header = dir.file("many.h");
    zttest::writeFile(header, manyClassesHeader(3000));
    // The driver opens its usual output path and reaches a device that refuses writes for lack of
    // space, so opening succeeds and writing fails.
    std::filesystem::create_symlink("/dev/full", dir.file("many_xoc.cpp"));
    const InProcessRun run = runDriver({"xocwin", header, dir.path()});
    std::string expected = "xoc compiling...please wait!\n";
    // One message for each chunk, not for each batch: 2 chunks for the head of the file and 9 for
    // each class make 27002.
    for (int i = 0; i < 2 + 3000 * 9; ++i)
        expected += "file write error\n";
    expected += "output path is: " + dir.file("many_xoc.cpp") + "\nxoc compile completed!/n";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, expected);
}

// Bad headers end normally and leave an output file. A header whose every
// class block would hold all classes after it is refused, and the run ends
// like one without marked classes.
TEST(CompilerDriver, BadHeadersEndNormally)
{
    std::string binary;
    for (unsigned i = 0; i < 300000; ++i)
        binary += static_cast<char>((i * 2654435761u) >> 24);
    std::string nested;
    for (int i = 0; i < 200; ++i)
        nested += "class C" + std::to_string(i) + " : public CObject { ZT_OBJECT signals: void s(); ";
    // A class here has 14 tokens and its block runs to the end of the file. The 200 nested ones
    // above make 14 * 20100 = 281400 block tokens, below the budget of 4 * 2800 + 4 * 2^20 =
    // 4205504; these 5000 make 14 * 12502500 = 175035000 and are far above theirs.
    std::string hostile;
    for (int i = 0; i < 5000; ++i)
        hostile += "class A : public CObject {\nZT_OBJECT\nsignals:\nvoid s();\n";
    const std::string refused = "class declarations nested too deeply or never closed: no class generated\n";
    // A class counts as soon as its block holds a base and ZT_OBJECT, closed or not, so both
    // unbalanced rows yield one class. The comment that never ends swallows the rest of its header
    // and with it the marker.
    const struct {
        const char *name;
        std::string text;
        std::size_t marked;
        std::string extraMessage;
    } cases[] = {
        {"binary", binary, 0, ""},
        {"no newline at all", "class CFoo : public CObject { ZT_OBJECT };", 1, ""},
        {"ten megabyte token", std::string(10u * 1024u * 1024u, 'x'), 0, ""},
        {"unbalanced open braces", "class CFoo : public CObject { ZT_OBJECT { { {\n", 1, ""},
        {"unbalanced close braces", "} } class CFoo : public CObject } } ZT_OBJECT ;\n", 1, ""},
        {"class as the last token", "class CFoo : public CObject { ZT_OBJECT }; class\n", 1, ""},
        {"nested and never closed", nested + "\n", 200, ""},
        {"unterminated comment", "class CFoo /* : public CObject { ZT_OBJECT };\n", 0, ""},
        {"separators only", "signals : channels : ( ( ) ) , , < < ZT_PROPERTY ( ( ;\n", 0, ""},
        {"hostile nesting is refused", hostile, 0, refused},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new directory, so an output file of the row before cannot stand in for a
        // missing one.
        const zttest::TempDir dir("xocfront");
        const std::string header = dir.file("bad.h");
        zttest::writeFile(header, c.text);
        const InProcessRun run = runDriver({"xocwin", header, dir.path()});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.console, "xoc compiling...please wait!\n" + c.extraMessage +
                                   "output path is: " + outputPathIn(dir, "bad_xoc.cpp") + "\n"
                                   "xoc compile completed!/n");
        ASSERT_TRUE(std::filesystem::is_regular_file(dir.file("bad_xoc.cpp")));
        const std::string written = zttest::readFile(dir.file("bad_xoc.cpp"));
        EXPECT_EQ(markedClassesIn(written), c.marked);
        if (c.marked == 0) {
            EXPECT_EQ(written, "");
        }
    }
}

} // namespace
