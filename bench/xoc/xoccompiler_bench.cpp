// Throughput of the compiler over a ~20 MB header with ~100 000 comments and
// thousands of marked classes: scan + parse alone, and the whole in-process
// run including generation into a temporary file.
#include "xoc/classparser.h"
#include "xoc/compilerdriver.h"
#include "xoc/headerscanner.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kClasses = 5000;
constexpr int kCommentsPerClass = 20;

void appendClass(std::string &h, int n)
{
    const std::string name = "CWidget" + std::to_string(n);
    h += "/* " + name + ": a generated widget with a long block comment that runs\n"
         "   over two lines, the way class documentation usually does. */\n";
    h += "class ZT_DLL_EXPORT " + name + " : public CWidget // derived from the widget base\n{\n";
    h += "ZT_OBJECT\n";
    h += "ZT_PROPERTY(int level READ level WRITE setLevel) // the current level\n";
    h += "ZT_PROPERTY(CString title READ title WRITE setTitle) /* shown in the title bar */\n";
    h += "ZT_PROPERTY(zt_uint16 percent WRITE setPercent)\n";
    h += "public:\n";
    h += "    " + name + "(); // constructor\n";
    h += "    virtual ~" + name + "(); // destructor\n";
    h += "    int level() const; /* read accessor */\n";
    h += "    const CString &title() const; // read accessor\n";
    h += "    // helpers that keep the widget's internal state in step\n";
    for (int i = 0; i < 28; ++i) {
        h += "    virtual void helper" + std::to_string(i) +
             "(int a, const char *b, CMap<int, CString> m, const CRect &bounds) const;\n";
    }
    h += "signals:\n";
    h += "    void turned(int from, int to); // emitted on every change\n";
    h += "    void retitled(const CString &text); /* after setTitle */\n";
    h += "    void mapped(CPair<int, int> p, char **argv);\n";
    h += "public channels:\n";
    h += "    void setLevel(int value); // clamps to the range\n";
    h += "    void setTitle(const CString &text); /* copies the text */\n";
    h += "    void setPercent(zt_uint16 value);\n";
    h += "    void reset(void); // back to defaults\n";
    h += "private:\n";
    h += "    int m_level; /* cached */ int m_flags/*bits*/;\n";
    h += "    CString m_title; // owned\n";
    h += "    zt_uint16 m_percent; // 0..100\n";
    h += "    /* padding to keep the layout stable across versions of the widget\n"
         "       library; do not reorder. */\n";
    h += "    char m_reserved[64]; // reserved\n";
    h += "};\n\n";
}

// Counts the comment openings written by appendClass, to keep the
// generator honest about its comment density.
int commentsIn(const std::string &h)
{
    int count = 0;
    for (std::size_t at = 0; (at = h.find_first_of('/', at)) != std::string::npos; ++at) {
        if (at + 1 < h.size() && (h[at + 1] == '/' || h[at + 1] == '*')) {
            ++count;
            ++at;
        }
    }
    return count;
}

struct BigHeader {
    std::filesystem::path dir;
    std::string path;
    std::size_t bytes = 0;
    int comments = 0;

    BigHeader()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "xocbench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        dir = pattern;
        std::string h = "#ifndef BIG_H\n#define BIG_H\n\nnamespace ui {\n\n";
        for (int n = 0; h.size() < 20u * 1000u * 1000u || n < kClasses; ++n)
            appendClass(h, n);
        h += "}\n\n#endif\n";
        path = (dir / "big.h").string();
        std::ofstream(path, std::ios::binary).write(h.data(), static_cast<std::streamsize>(h.size()));
        bytes = h.size();
        comments = commentsIn(h);
    }
    ~BigHeader()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

const BigHeader &bigHeader()
{
    static const BigHeader header;
    return header;
}

void BM_ScanAndParse(benchmark::State &state)
{
    const BigHeader &h = bigHeader();
    std::size_t marked = 0;
    for (auto _ : state) {
        xoc::CHeaderScanner scanner;
        xoc::CClassParser parser;
        if (!scanner.loadFile(h.path))
            state.SkipWithError("cannot read the header");
        scanner.stripComments();
        scanner.splitClasses();
        parser.parseClasses(scanner.blocks());
        marked = 0;
        for (const xoc::CClassBlock &b : scanner.blocks())
            marked += xoc::CClassParser::isMetaClass(b.tokens) ? 1 : 0;
        benchmark::DoNotOptimize(parser.classes().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(h.bytes));
    state.counters["header_MB"] = static_cast<double>(h.bytes) / 1e6;
    state.counters["comments"] = h.comments;
    state.counters["marked_classes"] = static_cast<double>(marked);
}
BENCHMARK(BM_ScanAndParse)->Unit(benchmark::kMillisecond);

void BM_WholeRun(benchmark::State &state)
{
    const BigHeader &h = bigHeader();
    const std::string outDir = h.dir.string();
    const char *argv[] = {"xocwin", h.path.c_str(), outDir.c_str()};
    std::FILE *console = std::fopen("/dev/null", "w");
    if (console == nullptr) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    for (auto _ : state) {
        xoc::CCompilerDriver driver(console);
        driver.run(3, argv);
    }
    std::fclose(console);
    std::error_code ignored;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(h.bytes));
    state.counters["output_MB"] =
        static_cast<double>(std::filesystem::file_size(h.dir / "big_xoc.cpp", ignored)) / 1e6;
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

// 5000 marked classes whose bodies never close: every block would hold all
// the classes after it, so the scanner refuses them. Measures the refusal.
void BM_HostileNesting(benchmark::State &state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "xocbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("cannot make a directory");
        return;
    }
    const std::filesystem::path dir = pattern;
    std::string h;
    for (int i = 0; i < 5000; ++i)
        h += "class A : public CObject {\nZT_OBJECT\nsignals:\nvoid s();\n";
    const std::string path = (dir / "nested.h").string();
    std::ofstream(path, std::ios::binary).write(h.data(), static_cast<std::streamsize>(h.size()));
    const std::string outDir = dir.string();
    const char *argv[] = {"xocwin", path.c_str(), outDir.c_str()};
    std::FILE *console = std::fopen("/dev/null", "w");
    if (console == nullptr) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    bool refused = false;
    for (auto _ : state) {
        xoc::CCompilerDriver driver(console);
        driver.run(3, argv);
        refused = driver.scanner().blocksRefused();
    }
    std::fclose(console);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(h.size()));
    state.counters["refused"] = refused ? 1 : 0;
}
BENCHMARK(BM_HostileNesting)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
