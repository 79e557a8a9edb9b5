// Throughput of the codecs, and the figures held against their floors in
// the same run:
//   - real data: the repository's own sources and README repeated to 64 MB
//     (beyond the caches), and the example's screens as uncompressed 32-
//     and 16-bit pixels; each codec's decode against memcpy of the decoded
//     bytes, its encode speed and the share of the input its stream keeps;
//   - on several megabytes of text-like, image-like (runs) and random
//     data, our LZSS encoder against the plain tree-searching encoder, whose
//     streams ours must equal byte for byte.
// The ratios are printed after the table, each beside its goal.
//
// --quick shrinks every input (1 MB of text, 256 KB of the generated data)
// for a run that only checks that everything still works; --text-from=DIR
// reads the text and the screens from another source tree. A run in which
// any benchmark fails (a decode that differs, an input that cannot be read)
// ends with status 1.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/packer/realdata.h"
#include "packer/format/reference/lzssreference.h"
#include "packer/format/codecs.h"

namespace {

using Bytes = ZT::BenchBytes;

std::size_t g_dataSize = 4u << 20;
std::size_t g_textSize = 64u << 20;
std::string g_sourceRoot = ZT_SOURCE_DIR;

Bytes makeText(std::size_t size)
{
    static const char *const words[] = {"the", "pack", "entry", "index", "widget", "screen", "image", "form",
                                        "signal", "channel", "property", "of", "a", "and", "load", "name",
                                        "size", "{", "}", "return", "if", "=", ";", "CObject", "setProperty"};
    std::mt19937 gen(1);
    Bytes out;
    out.reserve(size + 16);
    while (out.size() < size) {
        for (const char *c = words[gen() % (sizeof words / sizeof words[0])]; *c; ++c)
            out.push_back(static_cast<unsigned char>(*c));
        out.push_back(gen() % 9 == 0 ? '\n' : ' ');
    }
    out.resize(size);
    return out;
}

// Rows of 2-byte pixels: flat spans of a few colours, as in screen images.
Bytes makeRuns()
{
    std::mt19937 gen(2);
    Bytes out;
    while (out.size() < g_dataSize) {
        const unsigned colour = gen() % 16 * 0x1111u;
        for (std::size_t n = 1 + gen() % 60; n && out.size() < g_dataSize; --n) {
            out.push_back(static_cast<unsigned char>(colour));
            out.push_back(static_cast<unsigned char>(colour >> 8));
        }
    }
    out.resize(g_dataSize);
    return out;
}

Bytes makeRandom()
{
    std::mt19937 gen(3);
    Bytes out(g_dataSize);
    for (auto &b : out)
        b = static_cast<unsigned char>(gen());
    return out;
}

const Bytes &data(int kind)
{
    static const Bytes text = makeText(g_dataSize);
    static const Bytes runs = makeRuns();
    static const Bytes random = makeRandom();
    return kind == 0 ? text : kind == 1 ? runs : random;
}

const char *kindName(int kind) { return kind == 0 ? "text" : kind == 1 ? "runs" : "random"; }

// The real inputs, read once.
enum RealKind { SourceText, Screens32, Screens16, RealKinds };

const Bytes &realData(int kind)
{
    static const Bytes text = ZT::sourceText(g_sourceRoot, g_textSize);
    static const Bytes screens32 = ZT::screenPixels(g_sourceRoot, 4);
    static const Bytes screens16 = ZT::screenPixels(g_sourceRoot, 2);
    return kind == SourceText ? text : kind == Screens32 ? screens32 : screens16;
}

const char *realKindName(int kind)
{
    return kind == SourceText ? "sources" : kind == Screens32 ? "screens 32-bit" : "screens 16-bit";
}

enum Method { Rle8, Rle16, Lzss, Methods };

const char *methodName(int method)
{
    return method == Rle8 ? "RLE8" : method == Rle16 ? "RLE16" : "LZSS";
}

// The fastest single iteration of a benchmark, kept as the counter
// "fastest_ms": the ratios after the table compare these, the figures
// least disturbed by whatever else the machine runs.
class CFastestIteration {
public:
    explicit CFastestIteration(benchmark::State &state) : m_state(state) {}
    ~CFastestIteration() { m_state.counters["fastest_ms"] = m_fastest * 1e3; }
    void start() { m_start = std::chrono::steady_clock::now(); }
    void stop()
    {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        m_fastest = std::min(m_fastest, seconds);
    }

private:
    benchmark::State &m_state;
    std::chrono::steady_clock::time_point m_start;
    double m_fastest = 1e9;
};

bool encodeOnce(int method, const Bytes &in, unsigned char **out, std::uint32_t *outLen)
{
    const auto size = static_cast<std::uint32_t>(in.size());
    if (method == Rle8)
        return ZT::rle8Encode(in.data(), size, out, outLen);
    if (method == Rle16)
        return ZT::rle16Encode(reinterpret_cast<const std::uint16_t *>(in.data()), size / 2, out, outLen);
    return ZT::lzssEncode(in.data(), size, out, outLen);
}

Bytes encode(int method, const Bytes &in)
{
    unsigned char *out = nullptr;
    std::uint32_t outLen = 0;
    Bytes coded;
    if (encodeOnce(method, in, &out, &outLen))
        coded.assign(out, out + outLen);
    std::free(out);
    return coded;
}

bool decodeOnce(int method, const Bytes &coded, Bytes &out)
{
    const auto codedLen = static_cast<std::uint32_t>(coded.size());
    const auto outLen = static_cast<std::uint32_t>(out.size());
    if (method == Rle8)
        return ZT::rle8Decode(coded.data(), codedLen, out.data(), outLen);
    if (method == Rle16)
        return ZT::rle16Decode(coded.data(), codedLen, reinterpret_cast<std::uint16_t *>(out.data()), outLen / 2);
    return ZT::lzssDecode(coded.data(), codedLen, out.data(), outLen);
}

void encodeBench(benchmark::State &state, int method, const Bytes &in)
{
    if (in.empty()) {
        state.SkipWithError("no input");
        return;
    }
    std::uint32_t codedLen = 0;
    CFastestIteration fastest(state);
    for (auto _ : state) {
        unsigned char *out = nullptr;
        fastest.start();
        const bool ok = encodeOnce(method, in, &out, &codedLen);
        fastest.stop();
        benchmark::DoNotOptimize(ok);
        std::free(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
    state.counters["ratio"] = static_cast<double>(codedLen) / static_cast<double>(in.size());
}

// The output is compared with the input once, after the timed loop.
void decodeBench(benchmark::State &state, int method, const Bytes &in, const Bytes &coded)
{
    if (in.empty()) {
        state.SkipWithError("no input");
        return;
    }
    Bytes out(in.size());
    bool ok = true;
    CFastestIteration fastest(state);
    for (auto _ : state) {
        fastest.start();
        ok = decodeOnce(method, coded, out) && ok;
        benchmark::ClobberMemory();
        fastest.stop();
        benchmark::DoNotOptimize(out.data());
    }
    if (!ok || out != in)
        state.SkipWithError("decoded data differs");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

void BM_Rle8Encode(benchmark::State &state)
{
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
    encodeBench(state, Rle8, data(static_cast<int>(state.range(0))));
}
void BM_Rle16Encode(benchmark::State &state)
{
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
    encodeBench(state, Rle16, data(static_cast<int>(state.range(0))));
}
void BM_LzssEncode(benchmark::State &state)
{
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
    encodeBench(state, Lzss, data(static_cast<int>(state.range(0))));
}

void decodeKindBench(benchmark::State &state, int method)
{
    const Bytes &in = data(static_cast<int>(state.range(0)));
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
    decodeBench(state, method, in, encode(method, in));
}

void BM_Rle8Decode(benchmark::State &state)
{
    decodeKindBench(state, Rle8);
}
void BM_Rle16Decode(benchmark::State &state)
{
    decodeKindBench(state, Rle16);
}
void BM_LzssDecode(benchmark::State &state) { decodeKindBench(state, Lzss); }

// The plain tree encoder, for the speed comparison; its output must be ours.
void BM_LzssEncodeReference(benchmark::State &state)
{
    const Bytes &in = data(static_cast<int>(state.range(0)));
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
    if (referenceLzssEncode(in.data(), in.size()) != encode(Lzss, in))
        state.SkipWithError("reference output differs");
    CFastestIteration fastest(state);
    for (auto _ : state) {
        fastest.start();
        Bytes coded = referenceLzssEncode(in.data(), in.size());
        fastest.stop();
        benchmark::DoNotOptimize(coded.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

// Each real input's stream for each codec, made once (encoding 64 MB of
// text takes a second or two).
const Bytes &realCoded(int method, int kind)
{
    static std::map<int, Bytes> streams;
    const int key = method * RealKinds + kind;
    auto found = streams.find(key);
    if (found == streams.end())
        found = streams.emplace(key, encode(method, realData(kind))).first;
    return found->second;
}

// Arguments: the codec, the real input.
void BM_RealEncode(benchmark::State &state)
{
    const int method = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    state.SetLabel(std::string(methodName(method)) + " " + realKindName(kind));
    encodeBench(state, method, realData(kind));
}

void BM_RealDecode(benchmark::State &state)
{
    const int method = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    state.SetLabel(std::string(methodName(method)) + " " + realKindName(kind));
    decodeBench(state, method, realData(kind), realCoded(method, kind));
}

// The floor of decoding: copying the decoded bytes into a destination
// that is already mapped, as the decoder's is.
void BM_RealMemcpy(benchmark::State &state)
{
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(realKindName(kind));
    const Bytes &in = realData(kind);
    if (in.empty()) {
        state.SkipWithError("no input");
        return;
    }
    Bytes out(in.size());
    CFastestIteration fastest(state);
    for (auto _ : state) {
        fastest.start();
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::ClobberMemory();
        fastest.stop();
        benchmark::DoNotOptimize(out.data());
    }
    if (out != in)
        state.SkipWithError("copy differs");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

// Keeps the fastest iteration of every benchmark, over its repetitions,
// and its last "ratio" counter, for the lines after the table; counts the
// benchmarks that failed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            if (run.error_occurred) {
                ++m_failed;
                continue;
            }
            const auto counter = run.counters.find("fastest_ms");
            if (counter == run.counters.end())
                continue;
            const double seconds = counter->second.value / 1e3;
            // The name without its repetitions: "BM_LzssEncode/0".
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            const auto found = m_best.find(name);
            if (found == m_best.end() || seconds < found->second)
                m_best[name] = seconds;
            const auto ratio = run.counters.find("ratio");
            if (ratio != run.counters.end())
                m_ratio[name] = ratio->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    int failed() const { return m_failed; }

    // "what: ours, reference, reference / ours" when both were run.
    void printSpeedup(const char *what, const std::string &ours, const std::string &reference, const char *goal) const
    {
        double a = 0, b = 0;
        if (!find(m_best, ours, a) || !find(m_best, reference, b))
            return;
        std::printf("%-24s ours %9.2f ms  %-24s %9.2f ms  speed-up   %5.2f  (goal %s)\n", what, a * 1e3,
                    reference.c_str(), b * 1e3, b / a, goal);
    }

    // One line per codec and real input: decode / memcpy, the encoder's
    // speed and the stream's share of the input, where they were run.
    void printReal(int method, int kind, const char *decodeGoal) const
    {
        const std::string args = "/" + std::to_string(method) + "/" + std::to_string(kind);
        const Bytes &in = realData(kind);
        double decode = 0, copy = 0, encode = 0, ratio = 0;
        const bool decoded =
            find(m_best, "BM_RealDecode" + args, decode) && find(m_best, "BM_RealMemcpy/" + std::to_string(kind), copy);
        const bool encoded =
            find(m_best, "BM_RealEncode" + args, encode) && find(m_ratio, "BM_RealEncode" + args, ratio);
        if (!decoded && !encoded)
            return;
        std::printf("%-6s %-15s %9.2f MB ", methodName(method), realKindName(kind), in.size() / 1048576.0);
        if (decoded)
            std::printf(" %8.2f ms %7.2f ms %6.2f (goal %-4s)", decode * 1e3, copy * 1e3, decode / copy, decodeGoal);
        else
            std::printf(" %38s", "");
        if (encoded)
            std::printf(" %8.1f MB/s %6.3f", in.size() / 1048576.0 / encode, ratio);
        std::printf("\n");
    }

private:
    static bool find(const std::map<std::string, double> &figures, const std::string &name, double &value)
    {
        const auto found = figures.find(name);
        if (found == figures.end())
            return false;
        value = found->second;
        return true;
    }

    std::map<std::string, double> m_best;
    std::map<std::string, double> m_ratio;
    int m_failed = 0;
};

// Takes this program's own options out of argv before the library sees it.
bool readOwnOptions(int &argc, char **argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quick") {
            g_dataSize = 256u << 10;
            g_textSize = 1u << 20;
        } else if (arg.rfind("--text-from=", 0) == 0) {
            g_sourceRoot = arg.substr(std::strlen("--text-from="));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return true;
}

} // namespace

BENCHMARK(BM_Rle8Encode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rle8Decode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rle16Encode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rle16Decode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
// The figures held against each other run three times; the ratios take
// the fastest iteration of each.
BENCHMARK(BM_LzssEncode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_LzssEncodeReference)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_LzssDecode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealEncode)
    ->ArgsProduct({{Rle8, Rle16, Lzss}, {SourceText, Screens32, Screens16}})
    ->Unit(benchmark::kMillisecond);
// Each real input's floor, then its decodes.
BENCHMARK(BM_RealMemcpy)->DenseRange(0, RealKinds - 1)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_RealDecode)
    ->ArgsProduct({{Rle8, Rle16, Lzss}, {SourceText, Screens32, Screens16}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

int main(int argc, char **argv)
{
    readOwnOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nReal data (fastest iteration of each; text from %s):\n", g_sourceRoot.c_str());
    std::printf("%-6s %-15s %12s  %8s    %7s    %-18s %13s %6s\n", "codec", "input", "size", "decode", "memcpy",
                "decode/memcpy", "encode", "coded");
    for (int method = Lzss; method >= Rle8; --method) {
        for (int kind = SourceText; kind < RealKinds; ++kind)
            reporter.printReal(method, kind, method == Lzss && kind == SourceText ? "<= 9" : "-");
    }
    std::printf("\nLZSS encoder against the plain tree encoder (fastest iteration of each):\n");
    for (int kind = 0; kind < 3; ++kind) {
        const std::string what = std::string("encode ") + std::to_string(g_dataSize >> 10) + " KB " + kindName(kind);
        const std::string arg = "/" + std::to_string(kind);
        reporter.printSpeedup(what.c_str(), "BM_LzssEncode" + arg, "BM_LzssEncodeReference" + arg,
                              kind == 0 ? ">= 1.5" : "-");
    }
    benchmark::Shutdown();
    if (reporter.failed()) {
        std::printf("\n%d run(s) failed\n", reporter.failed());
        return 1;
    }
    return 0;
}
