#ifndef ZT_TESTS_PACKER_FORMAT_CODECTESTDATA_H
#define ZT_TESTS_PACKER_FORMAT_CODECTESTDATA_H

// Inputs shared by the codec tests: hand-written byte strings and
// deterministic generated data.

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace codectest {

using Bytes = std::vector<unsigned char>;

// "41 42 0A" -> {0x41, 0x42, 0x0A}
inline Bytes hex(const std::string &text)
{
    Bytes out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<unsigned char>(std::stoul(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

inline Bytes repeat(std::size_t count, unsigned char byte) { return Bytes(count, byte); }

// first, first + 1, ..., last
inline Bytes sequence(unsigned first, unsigned last)
{
    Bytes out;
    for (unsigned b = first; b <= last; ++b)
        out.push_back(static_cast<unsigned char>(b));
    return out;
}

inline Bytes operator+(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes randomBytes(std::size_t count, std::uint32_t seed)
{
    std::mt19937 gen(seed);
    Bytes out(count);
    for (auto &b : out)
        b = static_cast<unsigned char>(gen());
    return out;
}

// Bytes drawn from a small alphabet: many short matches.
inline Bytes alphabetBytes(std::size_t count, unsigned alphabet, std::uint32_t seed)
{
    std::mt19937 gen(seed);
    Bytes out(count);
    for (auto &b : out)
        b = static_cast<unsigned char>('a' + gen() % alphabet);
    return out;
}

// Runs of random length (1 to maxRun) of random bytes.
inline Bytes runBytes(std::size_t count, unsigned maxRun, std::uint32_t seed)
{
    std::mt19937 gen(seed);
    Bytes out;
    while (out.size() < count) {
        const unsigned char b = static_cast<unsigned char>(gen() % 4);
        std::size_t run = 1 + gen() % maxRun;
        while (run-- && out.size() < count)
            out.push_back(b);
    }
    return out;
}

// Words from a small vocabulary with spaces and line ends, like source text.
inline Bytes textBytes(std::size_t count, std::uint32_t seed)
{
    static const char *const words[] = {"the", "pack", "entry", "index", "widget", "screen", "image",
                                        "form", "signal", "channel", "property", "of", "a", "and",
                                        "load", "name", "size", "{", "}", "return", "if", "=", ";"};
    std::mt19937 gen(seed);
    Bytes out;
    while (out.size() < count) {
        const char *word = words[gen() % (sizeof words / sizeof words[0])];
        for (const char *c = word; *c && out.size() < count; ++c)
            out.push_back(static_cast<unsigned char>(*c));
        if (out.size() < count)
            out.push_back(gen() % 9 == 0 ? '\n' : ' ');
    }
    return out;
}

// The same period-long random block repeated.
inline Bytes periodicBytes(std::size_t count, std::size_t period, std::uint32_t seed)
{
    const Bytes block = randomBytes(period, seed);
    Bytes out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = block[i % period];
    return out;
}

// Takes the output of an encoder and frees it.
inline Bytes adopt(unsigned char *coded, std::uint32_t length)
{
    Bytes out(coded, coded + length);
    std::free(coded);
    return out;
}

} // namespace codectest

#endif
