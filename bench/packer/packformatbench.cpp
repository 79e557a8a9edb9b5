// Throughput of the codecs on several megabytes of text-like, image-like
// (runs) and random data, and the two LZSS figures held against their
// floors in the same run:
//   - decoding 64 MB of text (beyond the caches) against memcpy of the
//     decoded bytes;
//   - encoding text against the plain tree-searching encoder, whose
//     streams ours must equal byte for byte.
// The ratios are printed after the table.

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

#include "packer/format/reference/lzssreference.h"
#include "packer/format/codecs.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t kDataSize = 4u << 20;
constexpr std::size_t kLargeTextSize = 64u << 20;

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
    while (out.size() < kDataSize) {
        const unsigned colour = gen() % 16 * 0x1111u;
        for (std::size_t n = 1 + gen() % 60; n && out.size() < kDataSize; --n) {
            out.push_back(static_cast<unsigned char>(colour));
            out.push_back(static_cast<unsigned char>(colour >> 8));
        }
    }
    out.resize(kDataSize);
    return out;
}

Bytes makeRandom()
{
    std::mt19937 gen(3);
    Bytes out(kDataSize);
    for (auto &b : out)
        b = static_cast<unsigned char>(gen());
    return out;
}

const Bytes &data(int kind)
{
    static const Bytes text = makeText(kDataSize);
    static const Bytes runs = makeRuns();
    static const Bytes random = makeRandom();
    return kind == 0 ? text : kind == 1 ? runs : random;
}

const char *kindName(int kind) { return kind == 0 ? "text" : kind == 1 ? "runs" : "random"; }

enum Method { Rle8, Rle16, Lzss };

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

bool encodeOnce(Method method, const Bytes &in, unsigned char **out, std::uint32_t *outLen)
{
    const auto size = static_cast<std::uint32_t>(in.size());
    if (method == Rle8)
        return ZT::rle8Encode(in.data(), size, out, outLen);
    if (method == Rle16)
        return ZT::rle16Encode(reinterpret_cast<const std::uint16_t *>(in.data()), size / 2, out, outLen);
    return ZT::lzssEncode(in.data(), size, out, outLen);
}

Bytes encode(Method method, const Bytes &in)
{
    unsigned char *out = nullptr;
    std::uint32_t outLen = 0;
    Bytes coded;
    if (encodeOnce(method, in, &out, &outLen))
        coded.assign(out, out + outLen);
    std::free(out);
    return coded;
}

bool decodeOnce(Method method, const Bytes &coded, Bytes &out)
{
    const auto codedLen = static_cast<std::uint32_t>(coded.size());
    const auto outLen = static_cast<std::uint32_t>(out.size());
    if (method == Rle8)
        return ZT::rle8Decode(coded.data(), codedLen, out.data(), outLen);
    if (method == Rle16)
        return ZT::rle16Decode(coded.data(), codedLen, reinterpret_cast<std::uint16_t *>(out.data()), outLen / 2);
    return ZT::lzssDecode(coded.data(), codedLen, out.data(), outLen);
}

void encodeBench(benchmark::State &state, Method method)
{
    const Bytes &in = data(static_cast<int>(state.range(0)));
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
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
void decodeBench(benchmark::State &state, Method method, const Bytes &in, const Bytes &coded)
{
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

void decodeKindBench(benchmark::State &state, Method method)
{
    const Bytes &in = data(static_cast<int>(state.range(0)));
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
    decodeBench(state, method, in, encode(method, in));
}

void BM_Rle8Encode(benchmark::State &state) { encodeBench(state, Rle8); }
void BM_Rle8Decode(benchmark::State &state) { decodeKindBench(state, Rle8); }
void BM_Rle16Encode(benchmark::State &state) { encodeBench(state, Rle16); }
void BM_Rle16Decode(benchmark::State &state) { decodeKindBench(state, Rle16); }
void BM_LzssEncode(benchmark::State &state) { encodeBench(state, Lzss); }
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

// 64 MB of text and its stream, made once (encoding it takes seconds).
const Bytes &largeText()
{
    static const Bytes text = makeText(kLargeTextSize);
    return text;
}

const Bytes &largeTextCoded()
{
    static const Bytes coded = encode(Lzss, largeText());
    return coded;
}

void BM_LzssDecodeLargeText(benchmark::State &state)
{
    state.SetLabel("64 MB text");
    decodeBench(state, Lzss, largeText(), largeTextCoded());
}

// The floor of decoding: copying the decoded bytes into a destination
// that is already mapped, as the decoder's is.
void BM_MemcpyLargeText(benchmark::State &state)
{
    state.SetLabel("64 MB text");
    const Bytes &in = largeText();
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
// for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const auto counter = run.counters.find("fastest_ms");
            if (run.run_type != Run::RT_Iteration || run.error_occurred || counter == run.counters.end())
                continue;
            const double seconds = counter->second.value / 1e3;
            // The name without its repetitions: "BM_LzssEncode/0".
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            const auto found = best.find(name);
            if (found == best.end() || seconds < found->second)
                best[name] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // "what: ours, floor, ours / floor" when both were run.
    void printRatio(const char *what, const std::string &ours, const std::string &floor, const char *goal) const
    {
        double a = 0, b = 0;
        if (!find(ours, a) || !find(floor, b))
            return;
        std::printf("%-24s ours %9.2f ms  %-24s %9.2f ms  ours/floor %5.2f  (goal %s)\n", what, a * 1e3,
                    floor.c_str(), b * 1e3, a / b, goal);
    }

    // "what: ours, reference, reference / ours" when both were run.
    void printSpeedup(const char *what, const std::string &ours, const std::string &reference, const char *goal) const
    {
        double a = 0, b = 0;
        if (!find(ours, a) || !find(reference, b))
            return;
        std::printf("%-24s ours %9.2f ms  %-24s %9.2f ms  speed-up   %5.2f  (goal %s)\n", what, a * 1e3,
                    reference.c_str(), b * 1e3, b / a, goal);
    }

private:
    bool find(const std::string &name, double &seconds) const
    {
        const auto found = best.find(name);
        if (found == best.end())
            return false;
        seconds = found->second;
        return true;
    }

    std::map<std::string, double> best;
};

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
BENCHMARK(BM_MemcpyLargeText)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_LzssDecodeLargeText)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nLZSS against its floors (fastest iteration of each):\n");
    reporter.printRatio("decode 64 MB text", "BM_LzssDecodeLargeText", "BM_MemcpyLargeText", "<= 6");
    for (int kind = 0; kind < 3; ++kind) {
        const std::string what = std::string("encode 4 MB ") + kindName(kind);
        const std::string arg = "/" + std::to_string(kind);
        reporter.printSpeedup(what.c_str(), "BM_LzssEncode" + arg, "BM_LzssEncodeReference" + arg,
                              kind == 0 ? ">= 1.5" : "-");
    }
    benchmark::Shutdown();
    return 0;
}
