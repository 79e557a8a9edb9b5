#include "xoc/headerscanner.h"

#include "xoc/decorationmacros.h"
#include "xoc/headerfile.h"
#include "xoc/tokenmatch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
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
    return isToken(token, "private") || isToken(token, "public") || isToken(token, "protected");
}

// One walk over a block for the sections opened by `label`; `alsoEnds`
// names one more token that closes such a section (or is empty).
std::vector<TokenList> collectSections(const TokenList &tokens, const std::string &label,
                                       const std::string &alsoEnds)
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
            if (isToken(t, ";") && !current.empty()) {
                current.push_back(t);
                result.push_back(std::move(current));
                current.clear();
                ++i;
            } else if (t == label) {
                i += 2;
            } else if (isAccessKeyword(t) || isToken(t, "}") || (!alsoEnds.empty() && t == alsoEnds)) {
                break; // resume the outer walk at this token
            } else {
                current.push_back(t);
                ++i;
            }
        }
    }
    return result;
}

// Position of the first `a` directly followed by `b`, or npos; the
// two-character search of std::string costs more than the whole test of a
// short token.
std::size_t findPair(const std::string &text, char a, char b)
{
    const char *data = text.data();
    const char *last = data + text.size() - (text.empty() ? 0 : 1); // a pair starts before it
    for (const char *p = data; p < last;) {
        p = static_cast<const char *>(std::memchr(p, a, static_cast<std::size_t>(last - p)));
        if (p == nullptr)
            break;
        if (p[1] == b)
            return static_cast<std::size_t>(p - data);
        ++p;
    }
    return std::string::npos;
}

// Tokens are short and almost never hold a '/': a plain loop decides that
// faster than a library search, and without one no comment can start.
bool hasSlash(const std::string &token)
{
    for (char c : token) {
        if (c == '/')
            return true;
    }
    return false;
}

bool startsLineComment(const std::string &token)
{
    return token.size() >= 2 && token[0] == '/' && token[1] == '/';
}

// Cuts [p, end) into tokens, appending them to `tokens`. A token with no
// separator after it is dropped: the last characters of a header without
// a final line break never reach the list.
void tokenize(const char *p, const char *end, TokenList &tokens)
{
    while (p < end) {
        // Take a run of token characters at once.
        const char *runStart = p;
        while (p < end && kSeparators[static_cast<unsigned char>(*p)] == TokenChar)
            ++p;
        if (p == end)
            break;
        if (p != runStart)
            tokens.emplace_back(runStart, p);
        if (kSeparators[static_cast<unsigned char>(*p)] == KeptSeparator)
            tokens.emplace_back(1, *p);
        ++p;
    }
}

// The number of tokens tokenize() makes of [p, end).
std::size_t countTokens(const char *p, const char *end)
{
    std::size_t count = 0;
    bool inRun = false;
    for (; p < end; ++p) {
        const unsigned char kind = kSeparators[static_cast<unsigned char>(*p)];
        if (kind == TokenChar) {
            inRun = true;
            continue;
        }
        count += (inRun ? 1 : 0) + (kind == KeptSeparator ? 1 : 0);
        inRun = false;
    }
    return count;
}

} // namespace

bool CHeaderScanner::loadFile(const std::string &path)
{
    TokenList().swap(m_tokens);
    std::string text;
    if (!readHeaderFile(path, text))
        return false;
    const char *begin = text.data();
    const char *end = begin + text.size();
    try {
        // Sized exactly, so the list never grows (its copies would cost a
        // third of the load) and a list that cannot be held fails here.
        m_tokens.reserve(countTokens(begin, end));
        adviseHugePages(m_tokens.data(), m_tokens.capacity() * sizeof(std::string));
        tokenize(begin, end, m_tokens);
    } catch (const std::bad_alloc &) {
        TokenList().swap(m_tokens);
        return false;
    } catch (const std::length_error &) {
        TokenList().swap(m_tokens);
        return false;
    }
    return true;
}

void CHeaderScanner::stripComments()
{
    // One pass that compacts the list in place: every kept token comes from
    // an input position at or before the one being read, so writing at `w`
    // never overtakes reading at `i`.
    TokenList &t = m_tokens;
    const std::size_t n = t.size();
    std::size_t w = 0;
    auto keep = [&](std::string &&text) { t[w++] = std::move(text); };

    std::size_t i = 0;
    while (i < n) {
        // Most tokens are kept as they are: move each once, if at all.
        std::string &plain = t[i];
        if (!isDecorationMacro(plain) &&
            (!hasSlash(plain) || (!startsLineComment(plain) && findPair(plain, '/', '*') == std::string::npos))) {
            if (!plain.empty() && !isToken(plain, "\n")) {
                if (w != i)
                    t[w] = std::move(plain);
                ++w;
            }
            ++i;
            continue;
        }
        std::string token = std::move(t[i]);
        ++i;
        // Examine `token`; a closing comment token's remainder comes back here.
        for (;;) {
            if (isDecorationMacro(token))
                break;
            if (startsLineComment(token)) {
                while (i < n && !isToken(t[i], "\n"))
                    ++i;
                break;
            }
            const std::size_t open = findPair(token, '/', '*');
            if (open == std::string::npos) {
                if (!token.empty() && !isToken(token, "\n"))
                    keep(std::move(token));
                break;
            }
            // Only a "*/" behind the "/*" closes it; "/*/" closes nothing.
            const std::size_t close = token.rfind("*/");
            if (close != std::string::npos && close >= open + 2) {
                std::string rest = token.substr(0, open) + token.substr(close + 2);
                if (!rest.empty())
                    keep(std::move(rest));
                break;
            }
            token.resize(open);
            if (!token.empty())
                keep(std::move(token));
            std::size_t endPos = std::string::npos;
            while (i < n && (endPos = findPair(t[i], '*', '/')) == std::string::npos)
                ++i;
            if (i == n)
                break; // unterminated: everything after the opening goes
            token = t[i].substr(endPos + 2);
            ++i;
            if (token.empty())
                break;
        }
    }
    t.resize(w);
}

void CHeaderScanner::splitClasses()
{
    const TokenList &t = m_tokens;
    const std::size_t n = t.size();
    // A missing neighbour matches nothing.
    auto at = [&](std::size_t k, const auto &keyword) { return k < n && isToken(t[k], keyword); };

    // One pass: namespaces, blocks and every ZT_PROPERTY with the first ")"
    // after it (n when there is none). A block ends at the first "}" after
    // its start that brings the depth back to the one its `class` stands
    // at, so the blocks still open wait in one chain per depth, and a "}"
    // landing on a depth ends that depth's whole chain.
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::vector<std::size_t> starts;
    std::vector<std::size_t> ends;
    std::vector<std::size_t> nextOpen;      // chain link, per block
    std::vector<std::size_t> openAtOrAbove; // chain head of depth d >= 0, at d
    std::vector<std::size_t> openBelow;     // chain head of depth d < 0, at -d - 1
    auto chainHead = [&](long d) -> std::size_t & {
        return d >= 0 ? openAtOrAbove[static_cast<std::size_t>(d)] : openBelow[static_cast<std::size_t>(-d - 1)];
    };
    std::vector<std::size_t> propertyAt;
    std::vector<std::size_t> propertyClose;
    openAtOrAbove.push_back(none);
    long depth = 0;
    for (std::size_t p = 0; p < n; ++p) {
        const std::string &token = t[p];
        if (token.size() == 1) {
            if (token[0] == '{') {
                if (++depth >= 0 && static_cast<std::size_t>(depth) == openAtOrAbove.size())
                    openAtOrAbove.push_back(none);
            } else if (token[0] == '}') {
                if (--depth < 0 && static_cast<std::size_t>(-depth) > openBelow.size())
                    openBelow.push_back(none);
                std::size_t &head = chainHead(depth);
                for (std::size_t j = head; j != none; j = nextOpen[j])
                    ends[j] = p + 1;
                head = none;
            } else if (token[0] == ')' && propertyClose.size() < propertyAt.size()) {
                propertyClose.resize(propertyAt.size(), p);
            }
            continue;
        }
        if (isToken(token, "namespace")) {
            if (at(p + 2, "{"))
                m_namespaces.push_back(t[p + 1]);
        } else if (isToken(token, "class")) {
            // Every such `class` opens a block, also one inside another
            // block, which then holds it too.
            if (!at(p + 2, ";") && !at(p + 1, ":")) {
                std::size_t &head = chainHead(depth);
                nextOpen.push_back(head);
                head = starts.size();
                starts.push_back(p);
                ends.push_back(n);
            }
        } else if (isToken(token, "ZT_PROPERTY")) {
            propertyAt.push_back(p);
        }
    }
    propertyClose.resize(propertyAt.size(), n);

    // Size everything before copying anything. A block records the
    // properties that start in it and whose ")" lies in it too; as the ")"
    // positions only grow, those form one run of propertyAt.
    std::vector<std::uint64_t> propertyTokensBefore(propertyAt.size() + 1, 0);
    for (std::size_t j = 0; j < propertyAt.size(); ++j) {
        const std::uint64_t length = propertyClose[j] < n ? propertyClose[j] - propertyAt[j] + 1 : 0;
        propertyTokensBefore[j + 1] = propertyTokensBefore[j] + length;
    }
    const std::uint64_t budget = blockTokenBudget(n);
    std::uint64_t total = 0;
    for (std::size_t j = 0; j < starts.size(); ++j) {
        total += ends[j] - starts[j];
        const std::size_t firstProperty = static_cast<std::size_t>(
            std::lower_bound(propertyAt.begin(), propertyAt.end(), starts[j]) - propertyAt.begin());
        const std::size_t endProperty = static_cast<std::size_t>(
            std::lower_bound(propertyClose.begin(), propertyClose.end(), ends[j]) - propertyClose.begin());
        if (endProperty > firstProperty)
            total += propertyTokensBefore[endProperty] - propertyTokensBefore[firstProperty];
        if (total > budget) {
            m_blocksRefused = true;
            return;
        }
    }

    m_blocks.reserve(m_blocks.size() + starts.size());
    for (std::size_t j = 0; j < starts.size(); ++j) {
        CClassBlock block;
        block.tokens.assign(t.begin() + static_cast<std::ptrdiff_t>(starts[j]),
                            t.begin() + static_cast<std::ptrdiff_t>(ends[j]));
        block.signalDecls = collectSignals(block.tokens);
        block.channelDecls = collectChannels(block.tokens);
        block.propertyDecls = collectProperties(block.tokens);
        m_blocks.push_back(std::move(block));
    }
}

std::vector<TokenList> CHeaderScanner::collectSignals(const TokenList &blockTokens)
{
    static const std::string label = "signals";
    static const std::string none;
    return collectSections(blockTokens, label, none);
}

std::vector<TokenList> CHeaderScanner::collectChannels(const TokenList &blockTokens)
{
    static const std::string label = "channels";
    static const std::string alsoEnds = "signals";
    return collectSections(blockTokens, label, alsoEnds);
}

std::vector<TokenList> CHeaderScanner::collectProperties(const TokenList &blockTokens)
{
    std::vector<TokenList> result;
    const std::size_t n = blockTokens.size();
    // First ")" behind the latest search start; overlapping declarations
    // share it, so every token is searched at most once.
    std::size_t close = std::string::npos;
    for (std::size_t k = 0; k < n; ++k) {
        if (!isToken(blockTokens[k], "ZT_PROPERTY"))
            continue;
        if (close == std::string::npos || close < k) {
            close = k + 1;
            while (close < n && !isToken(blockTokens[close], ")"))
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
