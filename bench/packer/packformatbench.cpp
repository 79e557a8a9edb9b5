// Throughput of the codecs on several megabytes of text-like, image-like
// (runs) and random data, with the plain LZSS encoder beside ours.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "packer/format/reference/lzssreference.h"
#include "packer/format/codecs.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t kDataSize = 4u << 20;

Bytes makeText()
{
    static const char *const words[] = {"the", "pack", "entry", "index", "widget", "screen", "image", "form",
                                        "signal", "channel", "property", "of", "a", "and", "load", "name",
                                        "size", "{", "}", "return", "if", "=", ";", "CObject", "setProperty"};
    std::mt19937 gen(1);
    Bytes out;
    while (out.size() < kDataSize) {
        for (const char *c = words[gen() % (sizeof words / sizeof words[0])]; *c; ++c)
            out.push_back(static_cast<unsigned char>(*c));
        out.push_back(gen() % 9 == 0 ? '\n' : ' ');
    }
    out.resize(kDataSize);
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
    static const Bytes text = makeText();
    static const Bytes runs = makeRuns();
    static const Bytes random = makeRandom();
    return kind == 0 ? text : kind == 1 ? runs : random;
}

const char *kindName(int kind) { return kind == 0 ? "text" : kind == 1 ? "runs" : "random"; }

enum Method { Rle8, Rle16, Lzss };

Bytes encode(Method method, const Bytes &in)
{
    unsigned char *out = nullptr;
    std::uint32_t outLen = 0;
    const auto size = static_cast<std::uint32_t>(in.size());
    bool ok = false;
    if (method == Rle8)
        ok = ZT::rle8Encode(in.data(), size, &out, &outLen);
    else if (method == Rle16)
        ok = ZT::rle16Encode(reinterpret_cast<const std::uint16_t *>(in.data()), size / 2, &out, &outLen);
    else
        ok = ZT::lzssEncode(in.data(), size, &out, &outLen);
    Bytes coded;
    if (ok)
        coded.assign(out, out + outLen);
    std::free(out);
    return coded;
}

void encodeBench(benchmark::State &state, Method method)
{
    const Bytes &in = data(static_cast<int>(state.range(0)));
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
    std::uint32_t codedLen = 0;
    for (auto _ : state) {
        unsigned char *out = nullptr;
        const auto size = static_cast<std::uint32_t>(in.size());
        bool ok;
        if (method == Rle8)
            ok = ZT::rle8Encode(in.data(), size, &out, &codedLen);
        else if (method == Rle16)
            ok = ZT::rle16Encode(reinterpret_cast<const std::uint16_t *>(in.data()), size / 2, &out, &codedLen);
        else
            ok = ZT::lzssEncode(in.data(), size, &out, &codedLen);
        benchmark::DoNotOptimize(ok);
        std::free(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
    state.counters["ratio"] = static_cast<double>(codedLen) / static_cast<double>(in.size());
}

void decodeBench(benchmark::State &state, Method method)
{
    const Bytes &in = data(static_cast<int>(state.range(0)));
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
    const Bytes coded = encode(method, in);
    Bytes out(in.size());
    const auto codedLen = static_cast<std::uint32_t>(coded.size());
    const auto outLen = static_cast<std::uint32_t>(out.size());
    for (auto _ : state) {
        bool ok;
        if (method == Rle8)
            ok = ZT::rle8Decode(coded.data(), codedLen, out.data(), outLen);
        else if (method == Rle16)
            ok = ZT::rle16Decode(coded.data(), codedLen, reinterpret_cast<std::uint16_t *>(out.data()), outLen / 2);
        else
            ok = ZT::lzssDecode(coded.data(), codedLen, out.data(), outLen);
        if (!ok || out != in)
            state.SkipWithError("decoded data differs");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

void BM_Rle8Encode(benchmark::State &state) { encodeBench(state, Rle8); }
void BM_Rle8Decode(benchmark::State &state) { decodeBench(state, Rle8); }
void BM_Rle16Encode(benchmark::State &state) { encodeBench(state, Rle16); }
void BM_Rle16Decode(benchmark::State &state) { decodeBench(state, Rle16); }
void BM_LzssEncode(benchmark::State &state) { encodeBench(state, Lzss); }
void BM_LzssDecode(benchmark::State &state) { decodeBench(state, Lzss); }

// The plain tree encoder, for the speed comparison; its output must be ours.
void BM_LzssEncodeReference(benchmark::State &state)
{
    const Bytes &in = data(static_cast<int>(state.range(0)));
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
    if (referenceLzssEncode(in.data(), in.size()) != encode(Lzss, in))
        state.SkipWithError("reference output differs");
    for (auto _ : state) {
        Bytes coded = referenceLzssEncode(in.data(), in.size());
        benchmark::DoNotOptimize(coded.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

} // namespace

// The decode benchmarks compare the whole output per iteration; that check
// is part of their figures (a memcmp of 4 MB, cheap beside decoding).
BENCHMARK(BM_Rle8Encode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rle8Decode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rle16Encode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rle16Decode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzssEncode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzssEncodeReference)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzssDecode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
