// Throughput of the compiler over a ~20 MB header with ~100 000 comments and
// thousands of marked classes: scan + parse alone, and the whole in-process
// run including generation into a temporary file. Then the time and the
// peak memory of the built xocwin on hostile and huge headers, each run in
// a process of its own.
#include "xoc/classparser.h"
#include "xoc/compilerdriver.h"
#include "xoc/headerscanner.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int kClasses = 5000;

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

// A temporary directory, removed with what it holds.
struct ScratchDir {
    std::filesystem::path path;

    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "xocbench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path = pattern;
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    std::string write(const std::string &name, const std::string &text) const
    {
        const std::string file = (path / name).string();
        std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        return file;
    }
};

struct BigHeader {
    ScratchDir dir;
    std::string path;
    std::size_t bytes = 0;
    int comments = 0;

    BigHeader()
    {
        std::string h = "#ifndef BIG_H\n#define BIG_H\n\nnamespace ui {\n\n";
        for (int n = 0; h.size() < 20u * 1000u * 1000u || n < kClasses; ++n)
            appendClass(h, n);
        h += "}\n\n#endif\n";
        path = dir.write("big.h", h);
        bytes = h.size();
        comments = commentsIn(h);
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
    const std::string outDir = h.dir.path.string();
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
        static_cast<double>(std::filesystem::file_size(h.dir.path / "big_xoc.cpp", ignored)) / 1e6;
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

// 5000 marked classes whose bodies never close: every block would hold all
// the classes after it, so the scanner refuses them. Measures the refusal.
void BM_HostileNesting(benchmark::State &state)
{
    const ScratchDir dir;
    std::string h;
    for (int i = 0; i < 5000; ++i)
        h += "class A : public CObject {\nZT_OBJECT\nsignals:\nvoid s();\n";
    const std::string path = dir.write("nested.h", h);
    const std::string outDir = dir.path.string();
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
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(h.size()));
    state.counters["refused"] = refused ? 1 : 0;
}
BENCHMARK(BM_HostileNesting)->Unit(benchmark::kMillisecond);

// Runs the built xocwin on `header` with output directory `outDir`, its
// output thrown away, and returns its peak resident memory in MB; negative
// when it could not be run or did not end normally.
double xocwinPeakMegabytes(const std::string &header, const std::string &outDir)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const char *argv[] = {"xocwin", header.c_str(), outDir.c_str(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawn(&child, XOCWIN_PATH, &actions, nullptr, const_cast<char **>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage usage {};
    if (failed != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// One xocwin run per iteration on the header `makeHeader` writes into a
// scratch directory (or on the path it returns), reporting the peak memory
// of the last run and the size of the output.
template <class MakeHeader>
void measureXocwin(benchmark::State &state, MakeHeader makeHeader)
{
    const ScratchDir dir;
    const std::string header = makeHeader(dir);
    double peak = 0;
    for (auto _ : state)
        peak = xocwinPeakMegabytes(header, dir.path.string());
    if (peak < 0)
        state.SkipWithError("xocwin did not end normally");
    state.counters["peak_MB"] = peak;
    std::uintmax_t output = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path)) {
        if (entry.path().filename().string().find("_xoc.cpp") != std::string::npos)
            output += entry.file_size();
    }
    state.counters["output_MB"] = static_cast<double>(output) / 1e6;
}

// An endless stream: refused once it holds more than a header may.
void BM_EndlessStream(benchmark::State &state)
{
    measureXocwin(state, [](const ScratchDir &) { return std::string("/dev/zero"); });
}
BENCHMARK(BM_EndlessStream)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100 unclosed "class A {" lines and one 20 MiB token: every block would
// copy the token; refused by the bytes it would copy.
void BM_NestedHugeToken(benchmark::State &state)
{
    measureXocwin(state, [](const ScratchDir &dir) {
        std::string h;
        for (int i = 0; i < 100; ++i)
            h += "class A {\n";
        return dir.write("nested.h", h + std::string(std::size_t(20) << 20, 'x') + "\n");
    });
}
BENCHMARK(BM_NestedHugeToken)->Unit(benchmark::kMillisecond)->Iterations(3);

// One class with 2 million signals: a 30 MB header and some 700 MB of
// output, its chunks handed to the file as they are made.
void BM_OneClassManySignals(benchmark::State &state)
{
    measureXocwin(state, [](const ScratchDir &dir) {
        std::string h = "class CBig : public CObject {\nZT_OBJECT\nsignals:\n";
        for (int i = 0; i < 2000000; ++i)
            h += "void a(int x);\n";
        return dir.write("signals.h", h + "};\n");
    });
}
BENCHMARK(BM_OneClassManySignals)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
