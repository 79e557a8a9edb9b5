#include "headerscanner.h"

#include "decorationmacros.h"

#include <array>
#include <cstdio>
#include <utility>

namespace xoc {

namespace {

enum SeparatorClass : unsigned char {
    TokenChar = 0,
    SilentSeparator,  // blank, tab, carriage return
    KeptSeparator,    // becomes a one-character token
};

std::array<unsigned char, 256> makeSeparatorTable()
{
    std::array<unsigned char, 256> table{};
    for (unsigned char c : {' ', '\r', '\t'})
        table[c] = SilentSeparator;
    for (unsigned char c : {',', ';', '\n', ':', '{', '}', '(', ')', '<'})
        table[c] = KeptSeparator;
    return table;
}

const std::array<unsigned char, 256> kSeparators = makeSeparatorTable();

bool isAccessKeyword(const std::string &token)
{
    return token == "private" || token == "public" || token == "protected";
}

// One walk over a block for the sections opened by `label`; `alsoEnds`
// names one more token that closes such a section (or is empty).
std::vector<TokenList> collectSections(const TokenList &tokens, const char *label,
                                       const char *alsoEnds)
{
    std::vector<TokenList> result;
    const std::size_t n = tokens.size();
    std::size_t i = 0;
    while (i < n) {
        if (tokens[i] != label) {
            ++i;
            continue;
        }
        i += 2; // the label and its ':'
        TokenList current;
        while (i < n) {
            const std::string &t = tokens[i];
            if (t == ";" && !current.empty()) {
                current.push_back(t);
                result.push_back(std::move(current));
                current.clear();
                ++i;
            } else if (t == label) {
                i += 2;
            } else if (isAccessKeyword(t) || t == "}" || (*alsoEnds != '\0' && t == alsoEnds)) {
                break; // resume the outer walk at this token
            } else {
                current.push_back(t);
                ++i;
            }
        }
    }
    return result;
}

} // namespace

bool CHeaderScanner::loadFile(const std::string &path)
{
    m_tokens.clear();
    std::FILE *file = std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return false;

    char piece[kReadPieceSize];
    std::string current;
    for (;;) {
        const std::size_t got = std::fread(piece, 1, sizeof piece, file);
        const char *p = piece;
        const char *end = piece + got;
        while (p < end) {
            // Take the run of token characters in one append.
            const char *runStart = p;
            while (p < end && kSeparators[static_cast<unsigned char>(*p)] == TokenChar)
                ++p;
            current.append(runStart, p);
            if (p == end)
                break;
            if (!current.empty()) {
                m_tokens.push_back(std::move(current));
                current.clear();
            }
            if (kSeparators[static_cast<unsigned char>(*p)] == KeptSeparator)
                m_tokens.emplace_back(1, *p);
            ++p;
        }
        if (got < sizeof piece)
            break;
    }
    // A token with no separator after it is dropped: the last characters of
    // a header without a final line break never reach the list.
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed) {
        // A header read only in part (a directory, an I/O error) would give
        // an incomplete result that looks like a good one.
        m_tokens.clear();
        return false;
    }
    return true;
}

void CHeaderScanner::stripComments()
{
    TokenList &in = m_tokens;
    const std::size_t n = in.size();
    TokenList out;
    out.reserve(n);

    std::size_t i = 0;
    while (i < n) {
        std::string token = std::move(in[i]);
        ++i;
        // Examine `token`; a closing comment token's remainder comes back here.
        for (;;) {
            if (isDecorationMacro(token))
                break;
            if (token.size() >= 2 && token[0] == '/' && token[1] == '/') {
                while (i < n && in[i] != "\n")
                    ++i;
                break;
            }
            const std::size_t open = token.find("/*");
            if (open == std::string::npos) {
                if (!token.empty() && token != "\n")
                    out.push_back(std::move(token));
                break;
            }
            // Only a "*/" behind the "/*" closes it; "/*/" closes nothing.
            const std::size_t close = token.rfind("*/");
            if (close != std::string::npos && close >= open + 2) {
                std::string rest = token.substr(0, open) + token.substr(close + 2);
                if (!rest.empty())
                    out.push_back(std::move(rest));
                break;
            }
            token.resize(open);
            if (!token.empty())
                out.push_back(std::move(token));
            std::size_t endPos = std::string::npos;
            while (i < n && (endPos = in[i].find("*/")) == std::string::npos)
                ++i;
            if (i == n)
                break; // unterminated: everything after the opening goes
            token = in[i].substr(endPos + 2);
            ++i;
            if (token.empty())
                break;
        }
    }
    m_tokens = std::move(out);
}

void CHeaderScanner::splitClasses()
{
    const TokenList &t = m_tokens;
    const std::size_t n = t.size();
    // A missing neighbour matches nothing.
    auto at = [&](std::size_t k, const char *text) { return k < n && t[k] == text; };

    for (std::size_t p = 0; p < n; ++p) {
        if (t[p] == "namespace" && at(p + 2, "{"))
            m_namespaces.push_back(t[p + 1]);
        if (t[p] != "class" || at(p + 2, ";") || at(p + 1, ":"))
            continue;

        CClassBlock block;
        long depth = 0;
        for (std::size_t k = p; k < n; ++k) {
            block.tokens.push_back(t[k]);
            if (t[k] == "{") {
                ++depth;
            } else if (t[k] == "}") {
                if (--depth == 0)
                    break;
            }
        }
        block.signalDecls = collectSignals(block.tokens);
        block.channelDecls = collectChannels(block.tokens);
        block.propertyDecls = collectProperties(block.tokens);
        m_blocks.push_back(std::move(block));
        // Carry on right after this `class`, so nested classes get blocks too.
    }
}

std::vector<TokenList> CHeaderScanner::collectSignals(const TokenList &blockTokens)
{
    return collectSections(blockTokens, "signals", "");
}

std::vector<TokenList> CHeaderScanner::collectChannels(const TokenList &blockTokens)
{
    return collectSections(blockTokens, "channels", "signals");
}

std::vector<TokenList> CHeaderScanner::collectProperties(const TokenList &blockTokens)
{
    std::vector<TokenList> result;
    const std::size_t n = blockTokens.size();
    // First ")" behind the latest search start; overlapping declarations
    // share it, so every token is searched at most once.
    std::size_t close = std::string::npos;
    for (std::size_t k = 0; k < n; ++k) {
        if (blockTokens[k] != "ZT_PROPERTY")
            continue;
        if (close == std::string::npos || close < k) {
            close = k + 1;
            while (close < n && blockTokens[close] != ")")
                ++close;
        }
        if (close >= n)
            break; // no ")" follows: neither this nor any later one is recorded
        result.emplace_back(blockTokens.begin() + static_cast<std::ptrdiff_t>(k),
                            blockTokens.begin() + static_cast<std::ptrdiff_t>(close) + 1);
    }
    return result;
}

} // namespace xoc
