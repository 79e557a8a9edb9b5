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

// What cutting the class blocks may still copy, in tokens and in bytes.
class CCopyBudget {
public:
    CCopyBudget(std::uint64_t tokens, std::uint64_t bytes) : m_tokens(tokens), m_bytes(bytes) {}

    // False, taking nothing, when that is more than is left.
    bool take(std::uint64_t tokens, std::uint64_t bytes)
    {
        if (tokens > m_tokens || bytes > m_bytes)
            return false;
        m_tokens -= tokens;
        m_bytes -= bytes;
        return true;
    }

private:
    std::uint64_t m_tokens;
    std::uint64_t m_bytes;
};

// One walk over a block for the sections opened by `label`; `alsoEnds`
// names one more token that closes such a section (or is empty). With a
// budget, every token put into a declaration is taken from it first; false,
// the walk cut short, when it runs out.
bool collectSections(const TokenList &tokens, const std::string &label, const std::string &alsoEnds,
                     CCopyBudget *budget, std::vector<TokenList> &result)
{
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
            if (t == label) {
                i += 2; // a repeated label
                continue;
            }
            if (isAccessKeyword(t) || isToken(t, "}") || (!alsoEnds.empty() && t == alsoEnds))
                break; // resume the outer walk at this token
            if (budget != nullptr && !budget->take(1, t.size()))
                return false;
            const bool ends = isToken(t, ";") && !current.empty();
            current.push_back(t);
            ++i;
            if (ends) {
                result.push_back(std::move(current));
                current.clear();
            }
        }
    }
    return true;
}

const std::string kSignalsLabel = "signals";
const std::string kChannelsLabel = "channels";
const std::string kNoLabel;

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

// Tokens [begin, end) of the cleaned list.
struct TokenSpan {
    std::size_t begin;
    std::size_t end;
};

// Step 1 of the split: a `namespace` with a `{` two places further opens
// the namespace named between them.
bool opensNamespace(const TokenList &t, std::size_t p)
{
    return isToken(t[p], "namespace") && tokenAt(t, p + 2, "{");
}

// Step 2 of the split, without copying: one span per `class` that opens a
// block, in header order, through the first "}" that brings the brace depth
// back to the one the `class` stands at, or to the end of the list. The
// blocks still open wait in one chain per depth, and a "}" landing on a
// depth ends that depth's whole chain, so one pass finds every end.
class CBlockSpans {
public:
    explicit CBlockSpans(std::size_t tokenCount) : m_end(tokenCount) { m_openAtOrAbove.push_back(kNone); }

    void see(const TokenList &t, std::size_t p)
    {
        const std::string &token = t[p];
        if (isToken(token, "{")) {
            if (++m_depth >= 0 && static_cast<std::size_t>(m_depth) == m_openAtOrAbove.size())
                m_openAtOrAbove.push_back(kNone);
        } else if (isToken(token, "}")) {
            if (--m_depth < 0 && static_cast<std::size_t>(-m_depth) > m_openBelow.size())
                m_openBelow.push_back(kNone);
            std::size_t &head = chainHead();
            for (std::size_t j = head; j != kNone; j = m_nextOpen[j])
                m_spans[j].end = p + 1;
            head = kNone;
        } else if (opensClassBlock(t, p)) {
            // Also a `class` inside another block, which then holds it too.
            std::size_t &head = chainHead();
            m_nextOpen.push_back(head);
            head = m_spans.size();
            m_spans.push_back({p, m_end});
        }
    }

    const std::vector<TokenSpan> &spans() const { return m_spans; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t &chainHead()
    {
        return m_depth >= 0 ? m_openAtOrAbove[static_cast<std::size_t>(m_depth)]
                            : m_openBelow[static_cast<std::size_t>(-m_depth - 1)];
    }

    std::size_t m_end;
    long m_depth = 0;
    std::vector<TokenSpan> m_spans;
    std::vector<std::size_t> m_nextOpen;      // chain link, per block
    std::vector<std::size_t> m_openAtOrAbove; // chain head of depth d >= 0, at d
    std::vector<std::size_t> m_openBelow;     // chain head of depth d < 0, at -d - 1
};

// Every ZT_PROPERTY with the first ")" after it, as collectProperties takes
// them; one with no ")" after it is never collected and is left out. Both
// the starts and the ends come out in ascending order.
class CPropertySpans {
public:
    void see(const std::string &token, std::size_t p)
    {
        if (isToken(token, "ZT_PROPERTY")) {
            m_starts.push_back(p);
        } else if (isToken(token, ")")) {
            for (; m_unclosed < m_starts.size(); ++m_unclosed)
                m_spans.push_back({m_starts[m_unclosed], p + 1});
        }
    }

    const std::vector<TokenSpan> &spans() const { return m_spans; }

private:
    std::vector<TokenSpan> m_spans;
    std::vector<std::size_t> m_starts;
    std::size_t m_unclosed = 0; // the first start still waiting for its ")"
};

// What the split learns in one walk over the cleaned list, before it
// copies anything; each token is looked at once for every job.
struct SplitSurvey {
    CBlockSpans blocks;
    CPropertySpans properties;
    // The bytes of the tokens before each position, so that a span's bytes
    // are one subtraction; the last entry holds the bytes of all tokens.
    std::vector<std::uint64_t> bytesBefore;
};

SplitSurvey survey(const TokenList &t, std::vector<std::string> &namespaces)
{
    SplitSurvey survey{CBlockSpans(t.size()), CPropertySpans(), {}};
    survey.bytesBefore.reserve(t.size() + 1);
    std::uint64_t bytes = 0;
    survey.bytesBefore.push_back(bytes);
    for (std::size_t p = 0; p < t.size(); ++p) {
        if (opensNamespace(t, p))
            namespaces.push_back(t[p + 1]);
        survey.blocks.see(t, p);
        survey.properties.see(t[p], p);
        survey.bytesBefore.push_back(bytes += t[p].size());
    }
    return survey;
}

// Sets `left` to the budget for cutting the blocks less what the blocks
// and their property declarations copy, all known from the survey; false
// when that alone is over budget. A block records the properties that start
// in it and close in it too; as the ends only grow, those form one run of
// the property list.
bool budgetAfterBlocksAndProperties(const SplitSurvey &survey, std::size_t tokenCount, CCopyBudget &left)
{
    const std::vector<std::uint64_t> &before = survey.bytesBefore;
    const std::vector<TokenSpan> &properties = survey.properties.spans();
    left = CCopyBudget(CHeaderScanner::blockTokenBudget(tokenCount), CHeaderScanner::blockByteBudget(before.back()));
    std::vector<std::uint64_t> propertyTokensBefore(properties.size() + 1, 0);
    std::vector<std::uint64_t> propertyBytesBefore(properties.size() + 1, 0);
    for (std::size_t j = 0; j < properties.size(); ++j) {
        const TokenSpan &p = properties[j];
        propertyTokensBefore[j + 1] = propertyTokensBefore[j] + (p.end - p.begin);
        propertyBytesBefore[j + 1] = propertyBytesBefore[j] + (before[p.end] - before[p.begin]);
    }
    auto startsBefore = [](const TokenSpan &s, std::size_t pos) { return s.begin < pos; };
    auto endsBefore = [](const TokenSpan &s, std::size_t pos) { return s.end < pos; };

    for (const TokenSpan &block : survey.blocks.spans()) {
        std::uint64_t tokens = block.end - block.begin;
        std::uint64_t bytes = before[block.end] - before[block.begin];
        const std::size_t first = static_cast<std::size_t>(
            std::lower_bound(properties.begin(), properties.end(), block.begin, startsBefore) - properties.begin());
        const std::size_t last = static_cast<std::size_t>(
            std::lower_bound(properties.begin(), properties.end(), block.end + 1, endsBefore) - properties.begin());
        if (last > first) {
            tokens += propertyTokensBefore[last] - propertyTokensBefore[first];
            bytes += propertyBytesBefore[last] - propertyBytesBefore[first];
        }
        if (!left.take(tokens, bytes))
            return false;
    }
    return true;
}

// Steps 2.1 and 2.2 of the split for one block: its tokens and the
// declarations the three collectors find in them. The signal and channel
// declarations are taken from the budget as they are collected; false when
// it runs out.
bool cutBlock(const TokenList &t, const TokenSpan &span, CCopyBudget &budget, CClassBlock &block)
{
    block.tokens.assign(t.begin() + static_cast<std::ptrdiff_t>(span.begin),
                        t.begin() + static_cast<std::ptrdiff_t>(span.end));
    block.propertyDecls = CHeaderScanner::collectProperties(block.tokens);
    return collectSections(block.tokens, kSignalsLabel, kNoLabel, &budget, block.signalDecls) &&
           collectSections(block.tokens, kChannelsLabel, kSignalsLabel, &budget, block.channelDecls);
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
    std::vector<TokenSpan> spans;
    CCopyBudget left(0, 0);
    bool within = false;
    {
        // Its byte table is as long as the token list: gone before the copies.
        const SplitSurvey found = survey(m_tokens, m_namespaces);
        within = budgetAfterBlocksAndProperties(found, m_tokens.size(), left);
        if (within)
            spans = found.blocks.spans();
    }
    const std::size_t kept = m_blocks.size();
    m_blocks.resize(kept + spans.size());
    for (std::size_t j = 0; within && j < spans.size(); ++j)
        within = cutBlock(m_tokens, spans[j], left, m_blocks[kept + j]);
    if (!within) {
        m_blocks.resize(kept);
        m_blocksRefused = true;
    }
}

std::vector<TokenList> CHeaderScanner::collectSignals(const TokenList &blockTokens)
{
    std::vector<TokenList> result;
    collectSections(blockTokens, kSignalsLabel, kNoLabel, nullptr, result);
    return result;
}

std::vector<TokenList> CHeaderScanner::collectChannels(const TokenList &blockTokens)
{
    std::vector<TokenList> result;
    collectSections(blockTokens, kChannelsLabel, kSignalsLabel, nullptr, result);
    return result;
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
        if (close == std::string::npos || close < k)
            close = findToken(blockTokens, k + 1, ")");
        if (close >= n)
            break; // no ")" follows: neither this nor any later one is recorded
        result.emplace_back(blockTokens.begin() + static_cast<std::ptrdiff_t>(k),
                            blockTokens.begin() + static_cast<std::ptrdiff_t>(close) + 1);
    }
    return result;
}

} // namespace xoc
