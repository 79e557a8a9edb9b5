// Throughput of the compiler over a ~20 MB header with ~100 000 comments and
// thousands of marked classes: scan + parse alone, and the whole in-process
// run including generation into a temporary file. Then the built xocwin as
// a process beside its floors, in the same run: against copying its output
// file with cp (2 000 classes, also into new files, the 100 000 comments,
// 140 000 tiny classes),
// and on a small header against starting a trivial C++ program. Last the
// time and the peak memory of xocwin on hostile and huge headers.
#include "xoc/classparser.h"
#include "xoc/compilerdriver.h"
#include "xoc/headerscanner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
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

// The xocwin the process benchmarks run: the one built with them, or the
// one XOCWIN_BENCH_PROGRAM names, to compare another build side by side.
std::string xocwinProgram()
{
    const char *other = std::getenv("XOCWIN_BENCH_PROGRAM");
    return other != nullptr && *other != '\0' ? std::string(other) : std::string(XOCWIN_PATH);
}

// One finished process: its wall time from spawning to reaping, and its
// peak resident memory.
struct ProcessRun {
    bool ok = false; // started, and ended with status 0
    double seconds = 0;
    double peakMegabytes = 0;
};

// Runs `program` (searched on PATH when it holds no '/') with `args`, its
// standard output thrown away. A spawned child starts out with this
// process's resident memory as its peak, so what the earlier benchmarks
// freed is handed back first.
ProcessRun runProcess(const std::string &program, const std::vector<std::string> &args)
{
    malloc_trim(0);
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage usage {};
    if (failed != 0 || wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return run;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The size of every *_xoc.cpp in `dir`, together.
std::uintmax_t outputBytesIn(const std::filesystem::path &dir)
{
    std::uintmax_t output = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().find("_xoc.cpp") != std::string::npos)
            output += entry.file_size();
    }
    return output;
}

// Header inputs of the comparisons: each writes its header into `dir` and
// returns its path.

// A widget of the size applications declare: three properties, five
// signals and four channels; 2 000 of them make a 1.5 MB header and some
// 10 MB of output.
void appendGauge(std::string &h, int n)
{
    const std::string name = "CNavigationGaugeWidget" + std::to_string(n);
    h += "class ZT_DLL_EXPORT " + name + " : public CWidget\n{\n";
    h += "    ZT_OBJECT\n";
    h += "    ZT_PROPERTY(int level READ level WRITE setLevel)\n";
    h += "    ZT_PROPERTY(CString title READ title WRITE setTitle)\n";
    h += "    ZT_PROPERTY(zt_uint16 percent READ percent WRITE setPercent)\n";
    h += "public:\n";
    h += "    explicit " + name + "(CWidget *parent = 0);\n";
    h += "    int level() const;\n";
    h += "    const CString &title() const;\n";
    h += "    zt_uint16 percent() const;\n";
    h += "signals:\n";
    h += "    void levelChanged(int from, int to);\n";
    h += "    void titleChanged(const CString &text);\n";
    h += "    void percentChanged(zt_uint16 value);\n";
    h += "    void pressed(int x, int y, zt_uint32 buttons);\n";
    h += "    void released();\n";
    h += "public channels:\n";
    h += "    void setLevel(int value);\n";
    h += "    void setTitle(const CString &text);\n";
    h += "    void setPercent(zt_uint16 value);\n";
    h += "    void reset();\n";
    h += "};\n\n";
}

std::string gaugeHeader(const ScratchDir &dir, const std::string &name, int classes)
{
    std::string h = "#ifndef GAUGES_H\n#define GAUGES_H\n\nnamespace ui {\n\n";
    for (int n = 0; n < classes; ++n)
        appendGauge(h, n);
    return dir.write(name, h + "}\n\n#endif\n");
}

std::string twoThousandClasses(const ScratchDir &dir)
{
    return gaugeHeader(dir, "gauges.h", 2000);
}

// About 15 KB: a header of an ordinary library class or two.
std::string smallHeader(const ScratchDir &dir)
{
    return gaugeHeader(dir, "small.h", 20);
}

// The throughput header above: 100 000 comments among 5 000 classes.
std::string hundredThousandComments(const ScratchDir &dir)
{
    return std::filesystem::copy_file(bigHeader().path, dir.path / "big.h") ? (dir.path / "big.h").string() : "";
}

std::string tinyClasses(const ScratchDir &dir)
{
    std::string h;
    for (int n = 0; n < 140000; ++n)
        h += "class CTiny" + std::to_string(n) + " : public CObject { ZT_OBJECT };\n";
    return dir.write("tiny.h", h);
}

// xocwin on the header `makeHeader` writes, then cp of the file it wrote,
// in turn, once each per iteration: the benchmark's time is xocwin's (wall
// time of the whole process), the counters give the medians of both and
// the median of their ratios.
// With `fresh`, both files are removed before each run (not timed), so
// that each is created anew instead of written over the last one.
template <class MakeHeader>
void compareWithCopy(benchmark::State &state, MakeHeader makeHeader, bool fresh = false)
{
    const ScratchDir dir;
    const std::string header = makeHeader(dir);
    const std::string outDir = dir.path.string();
    const std::string output = (dir.path / (xoc::CCompilerDriver::outputNameOf(header))).string();
    const std::string copy = (dir.path / "copy.cpp").string();
    std::vector<double> xocwin;
    std::vector<double> cp;
    std::vector<double> ratio;
    double peak = 0;
    for (auto _ : state) {
        if (fresh)
            std::filesystem::remove(output);
        const ProcessRun compiled = runProcess(xocwinProgram(), {header, outDir});
        if (fresh)
            std::filesystem::remove(copy);
        const ProcessRun copied = runProcess("cp", {output, copy});
        if (!compiled.ok || !copied.ok) {
            state.SkipWithError("xocwin or cp did not end normally");
            return;
        }
        state.SetIterationTime(compiled.seconds);
        xocwin.push_back(compiled.seconds * 1e3);
        cp.push_back(copied.seconds * 1e3);
        ratio.push_back(compiled.seconds / copied.seconds);
        peak = std::max(peak, compiled.peakMegabytes);
    }
    std::error_code ignored;
    state.counters["header_MB"] = static_cast<double>(std::filesystem::file_size(header, ignored)) / 1e6;
    state.counters["output_MB"] = static_cast<double>(std::filesystem::file_size(output, ignored)) / 1e6;
    state.counters["xocwin_ms"] = median(xocwin);
    state.counters["cp_ms"] = median(cp);
    state.counters["ratio"] = median(ratio);
    state.counters["peak_MB"] = peak;
}

void BM_VsCopy_2000Classes(benchmark::State &state)
{
    compareWithCopy(state, twoThousandClasses);
}
BENCHMARK(BM_VsCopy_2000Classes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

// The same where neither output exists yet, as in a first build.
void BM_VsCopy_2000Classes_NewFiles(benchmark::State &state)
{
    compareWithCopy(state, twoThousandClasses, true);
}
BENCHMARK(BM_VsCopy_2000Classes_NewFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

void BM_VsCopy_100000Comments(benchmark::State &state)
{
    compareWithCopy(state, hundredThousandComments);
}
BENCHMARK(BM_VsCopy_100000Comments)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

void BM_VsCopy_140000TinyClasses(benchmark::State &state)
{
    compareWithCopy(state, tinyClasses);
}
BENCHMARK(BM_VsCopy_140000TinyClasses)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

// xocwin on a small header, then a trivial C++ program, in turn: start-up
// is most of what a small header costs.
void BM_SmallHeaderVsTrivialProgram(benchmark::State &state)
{
    const ScratchDir dir;
    const std::string header = smallHeader(dir);
    const std::string outDir = dir.path.string();
    std::vector<double> xocwin;
    std::vector<double> trivial;
    std::vector<double> ratio;
    for (auto _ : state) {
        const ProcessRun compiled = runProcess(xocwinProgram(), {header, outDir});
        const ProcessRun started = runProcess(TRIVIAL_PROGRAM_PATH, {});
        if (!compiled.ok || !started.ok) {
            state.SkipWithError("xocwin or the trivial program did not end normally");
            return;
        }
        state.SetIterationTime(compiled.seconds);
        xocwin.push_back(compiled.seconds * 1e3);
        trivial.push_back(started.seconds * 1e3);
        ratio.push_back(compiled.seconds / started.seconds);
    }
    std::error_code ignored;
    state.counters["header_KB"] = static_cast<double>(std::filesystem::file_size(header, ignored)) / 1e3;
    state.counters["xocwin_ms"] = median(xocwin);
    state.counters["trivial_ms"] = median(trivial);
    state.counters["ratio"] = median(ratio);
}
BENCHMARK(BM_SmallHeaderVsTrivialProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(101);

// One xocwin run per iteration on the header `makeHeader` writes into a
// scratch directory (or on the path it returns), reporting the peak memory
// of the last run and the size of the output.
template <class MakeHeader>
void measureXocwin(benchmark::State &state, MakeHeader makeHeader)
{
    const ScratchDir dir;
    const std::string header = makeHeader(dir);
    ProcessRun last;
    for (auto _ : state)
        last = runProcess(xocwinProgram(), {header, dir.path.string()});
    if (!last.ok)
        state.SkipWithError("xocwin did not end normally");
    state.counters["peak_MB"] = last.peakMegabytes;
    state.counters["output_MB"] = static_cast<double>(outputBytesIn(dir.path)) / 1e6;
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
