#include "xoc/headerscanner.h"

#include "platform/fastscan.h"
#include "xoc/decorationmacros.h"
#include "xoc/tokenmatch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace xoc {

namespace {

enum SeparatorClass : unsigned char {
    TokenChar = 0,
    SilentSeparator, // ends a token and is dropped
    KeptSeparator,   // ends a token and becomes a one-character token
};

// The separators, once: the byte table and the block search are both made
// from these lists.
constexpr char kSilentSeparators[] = {' ', '\r', '\t'};
constexpr char kKeptSeparators[] = {',', ';', '\n', ':', '{', '}', '(', ')', '<'};

constexpr std::array<unsigned char, 256> makeSeparatorTable()
{
    std::array<unsigned char, 256> table{};
    for (char c : kSilentSeparators)
        table[static_cast<unsigned char>(c)] = SilentSeparator;
    for (char c : kKeptSeparators)
        table[static_cast<unsigned char>(c)] = KeptSeparator;
    return table;
}

constexpr std::array<unsigned char, 256> kSeparators = makeSeparatorTable();

inline unsigned char separatorClass(char c)
{
    return kSeparators[static_cast<unsigned char>(c)];
}

// Tokens [begin, end) of a token list, and the bytes of the tokens before
// each end.
struct TokenSpan {
    std::size_t begin;
    std::size_t end;
    std::uint64_t bytesBefore;    // of the tokens before `begin`
    std::uint64_t bytesThrough;   // of the tokens before `end`
};

// What cutting the class blocks may still put into them, in tokens and in
// bytes.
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

// The kind of the token at a position: looked up where the scanner has
// sorted the tokens, found from the text in a token list.
// `find` gives the first position from `from` on, before `n`, of a kind,
// or `n`.
struct SortedKinds {
    const TokenKind *kinds;
    TokenKind operator()(std::size_t k) const { return kinds[k]; }
    std::size_t find(std::size_t from, std::size_t n, TokenKind kind) const
    {
        if (from >= n)
            return n;
        const void *found = std::memchr(kinds + from, kind, n - from);
        return found == nullptr ? n : static_cast<std::size_t>(static_cast<const TokenKind *>(found) - kinds);
    }
};

struct ListKinds {
    const TokenList &tokens;
    TokenKind operator()(std::size_t k) const { return kindOf(tokens[k]); }
    std::size_t find(std::size_t from, std::size_t n, TokenKind kind) const
    {
        while (from < n && kindOf(tokens[from]) != kind)
            ++from;
        return from < n ? from : n;
    }
};

// One walk over a block of `n` tokens for the sections opened by `label`;
// `alsoEnds` is one more kind that closes such a section (NoTokenKind for
// none). Each declaration is handed to `collect` as the runs of positions
// it is made of: one run, unless a repeated label inside it was skipped.
// With a budget, every token put into a declaration is taken from it first,
// `sizeAt` giving its bytes; false, the walk cut short, when it runs out.
// `runs` holds the current declaration; the caller lends it, so that a
// walk per block allocates nothing.
template <class KindAt, class SizeAt, class Collect>
bool collectSections(std::size_t n, KindAt kindAt, SizeAt sizeAt, TokenKind label, TokenKind alsoEnds,
                     CCopyBudget *budget, std::vector<TokenSpan> &runs, Collect collect)
{
    // The kinds that do more inside a section than join its declaration.
    const std::uint32_t special = 1u << label | 1u << AccessToken | 1u << CloseBraceToken | 1u << alsoEnds |
                                  1u << SemicolonToken;
    for (std::size_t i = kindAt.find(0, n, label); i < n; i = kindAt.find(i, n, label)) {
        i += 2; // the label and its ':'
        runs.clear();
        while (i < n) {
            // The tokens up to the next special one join the declaration
            // together.
            std::size_t plain = i;
            while (plain < n && ((special >> kindAt(plain)) & 1) == 0)
                ++plain;
            if (plain != i) {
                if (budget != nullptr) {
                    std::uint64_t bytes = 0;
                    for (std::size_t k = i; k < plain; ++k)
                        bytes += sizeAt(k);
                    if (!budget->take(plain - i, bytes))
                        return false;
                }
                if (!runs.empty() && runs.back().end == i)
                    runs.back().end = plain;
                else
                    runs.push_back({i, plain, 0, 0});
                i = plain;
                if (i == n)
                    break;
            }
            const TokenKind kind = kindAt(i);
            if (kind == label) {
                i += 2; // a repeated label
                continue;
            }
            if (kind == AccessToken || kind == CloseBraceToken || kind == alsoEnds)
                break; // resume the outer walk at this token
            // A ";", which ends a declaration that has begun.
            if (budget != nullptr && !budget->take(1, sizeAt(i)))
                return false;
            const bool ends = !runs.empty();
            if (!runs.empty() && runs.back().end == i)
                ++runs.back().end;
            else
                runs.push_back({i, i + 1, 0, 0});
            ++i;
            if (ends) {
                collect(runs);
                runs.clear();
            }
        }
    }
    return true;
}

// Every ZT_PROPERTY among `n` tokens with the first ")" after it, both
// included, handed to `collect` as [begin, end); one with no ")" after it
// is not collected.
template <class KindAt, class Collect>
void collectPropertySpans(std::size_t n, KindAt kindAt, Collect collect)
{
    // First ")" behind the latest search start; overlapping declarations
    // share it, so every token is searched at most once.
    std::size_t close = n;
    bool searched = false;
    for (std::size_t k = kindAt.find(0, n, ZtPropertyToken); k < n; k = kindAt.find(k + 1, n, ZtPropertyToken)) {
        if (!searched || close < k) {
            close = kindAt.find(k + 1, n, CloseParenToken);
            searched = true;
        }
        if (close >= n)
            break; // no ")" follows: neither this nor any later one is recorded
        collect(k, close + 1);
    }
}

std::vector<TokenList> sectionLists(const TokenList &tokens, TokenKind label, TokenKind alsoEnds)
{
    std::vector<TokenList> result;
    auto sizeAt = [&](std::size_t k) { return tokens[k].size(); };
    std::vector<TokenSpan> scratch;
    collectSections(tokens.size(), ListKinds{tokens}, sizeAt, label, alsoEnds, nullptr, scratch,
                    [&](const std::vector<TokenSpan> &runs) {
                        TokenList decl;
                        for (const TokenSpan &run : runs)
                            decl.insert(decl.end(), tokens.begin() + static_cast<std::ptrdiff_t>(run.begin),
                                        tokens.begin() + static_cast<std::ptrdiff_t>(run.end));
                        result.push_back(std::move(decl));
                    });
    return result;
}

// Position of the first `a` directly followed by `b`, or npos; the
// two-character search of a string costs more than the whole test of a
// short token.
std::size_t findPair(std::string_view text, char a, char b)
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
    return std::string_view::npos;
}

// Of the tokens stripComments keeps as they are or cuts out of a comment,
// empty ones and line feeds leave the list. A test the fast loop can add
// to its write position instead of branching on.
bool staysInList(std::string_view token)
{
    return !token.empty() && !isToken(token, "\n");
}

bool startsLineComment(std::string_view token)
{
    return token.size() >= 2 && token[0] == '/' && token[1] == '/';
}

// The separators among 64 bytes, one bit per byte, the first byte in bit
// 0: all of them, and the kept ones. Headers are mostly short tokens, so
// finding separators a block at a time, not byte by byte, is most of the
// cost of tokenizing.
struct SeparatorBits {
    std::uint64_t any;
    std::uint64_t kept;
};

constexpr std::size_t kBlockBytes = 64;

SeparatorBits separatorBits(const char *p)
{
    SeparatorBits bits{0, 0};
#if ZT_FAST_SCAN
    // Each separator in every byte, made once for the four blocks.
    constexpr std::size_t keptCount = sizeof kKeptSeparators;
    constexpr std::size_t silentCount = sizeof kSilentSeparators;
    __m128i kept[keptCount];
    __m128i silent[silentCount];
    for (std::size_t c = 0; c < keptCount; ++c)
        kept[c] = _mm_set1_epi8(kKeptSeparators[c]);
    for (std::size_t c = 0; c < silentCount; ++c)
        silent[c] = _mm_set1_epi8(kSilentSeparators[c]);
    for (std::size_t k = 0; k < kBlockBytes; k += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k));
        __m128i isKept = _mm_cmpeq_epi8(bytes, kept[0]);
        for (std::size_t c = 1; c < keptCount; ++c)
            isKept = _mm_or_si128(isKept, _mm_cmpeq_epi8(bytes, kept[c]));
        __m128i isSilent = _mm_cmpeq_epi8(bytes, silent[0]);
        for (std::size_t c = 1; c < silentCount; ++c)
            isSilent = _mm_or_si128(isSilent, _mm_cmpeq_epi8(bytes, silent[c]));
        const auto keptBits = static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(isKept)));
        const auto silentBits = static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(isSilent)));
        bits.kept |= keptBits << k;
        bits.any |= (keptBits | silentBits) << k;
    }
#else
    for (std::size_t k = 0; k < kBlockBytes; ++k) {
        const unsigned char kind = separatorClass(p[k]);
        bits.any |= static_cast<std::uint64_t>(kind != TokenChar) << k;
        bits.kept |= static_cast<std::uint64_t>(kind == KeptSeparator) << k;
    }
#endif
    return bits;
}

int bitCount(std::uint64_t bits)
{
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((bits * 0x0101010101010101u) >> 56);
}

// The position of the lowest set bit of `bits`, which is not 0.
unsigned lowestBit(std::uint64_t bits)
{
#if defined(__GNUC__)
    return static_cast<unsigned>(__builtin_ctzll(bits));
#else
    unsigned k = 0;
    for (; (bits & 1) == 0; bits >>= 1)
        ++k;
    return k;
#endif
}

// The number of tokens tokenize() makes of [p, end): every kept separator,
// and every run of token characters that a separator ends.
// The separators of the first blocks of a header, found by countTokens and
// read again by tokenize, so that most headers are classified once; the
// blocks after them are classified twice, which keeps this bounded.
class CSeparatorMemo {
public:
    static constexpr std::size_t kMostBlocks = std::size_t(1) << 16; // 4 MB of header

    explicit CSeparatorMemo(std::size_t textBytes)
        : m_size(std::min(textBytes / kBlockBytes, kMostBlocks)), m_bits(new (std::nothrow) SeparatorBits[m_size])
    {
        if (m_bits == nullptr)
            m_size = 0;
    }

    // Of block `k`, classified now unless it is held; `remember` keeps it.
    SeparatorBits at(std::size_t k, const char *p, bool remember)
    {
        if (k >= m_size)
            return separatorBits(p);
        if (!remember)
            return m_bits[k];
        return m_bits[k] = separatorBits(p);
    }

private:
    std::size_t m_size;
    std::unique_ptr<SeparatorBits[]> m_bits;
};

std::size_t countTokens(const char *p, const char *end, CSeparatorMemo &memo)
{
    std::size_t count = 0;
    bool previousIsSeparator = true; // nothing before the text ends a run
    for (std::size_t block = 0; end - p >= static_cast<std::ptrdiff_t>(kBlockBytes); p += kBlockBytes, ++block) {
        const SeparatorBits bits = memo.at(block, p, true);
        const std::uint64_t afterSeparator = (bits.any << 1) | (previousIsSeparator ? 1 : 0);
        count += static_cast<std::size_t>(bitCount(bits.kept) + bitCount(bits.any & ~afterSeparator));
        previousIsSeparator = (bits.any >> 63) != 0;
    }
    for (; p < end; ++p) {
        const unsigned char kind = separatorClass(*p);
        count += (kind == KeptSeparator) + (kind != TokenChar && !previousIsSeparator);
        previousIsSeparator = kind != TokenChar;
    }
    return count;
}

// Cuts [begin, end) into tokens viewing it, appending them to `tokens`. A
// token with no separator after it is dropped: the last characters of a
// header without a final line break never reach the list.
void tokenize(const char *begin, const char *end, LargeArray<CToken> &tokens, CSeparatorMemo &memo)
{
    const char *runStart = begin; // of the token characters not yet taken
    auto separatorAt = [&](const char *at, bool kept) {
        if (at != runStart)
            tokens.emplace_back(runStart, static_cast<std::size_t>(at - runStart));
        if (kept)
            tokens.emplace_back(at, 1);
        runStart = at + 1;
    };
    const char *p = begin;
    for (std::size_t block = 0; end - p >= static_cast<std::ptrdiff_t>(kBlockBytes); p += kBlockBytes, ++block) {
        const SeparatorBits bits = memo.at(block, p, false);
        for (std::uint64_t any = bits.any; any != 0; any &= any - 1) {
            const unsigned k = lowestBit(any);
            separatorAt(p + k, ((bits.kept >> k) & 1) != 0);
        }
    }
    for (; p < end; ++p) {
        const unsigned char kind = separatorClass(*p);
        if (kind != TokenChar)
            separatorAt(p, kind == KeptSeparator);
    }
}

// The class blocks, found before anything is cut: one span per `class`
// that opens a block, in header order, through the first "}" that brings
// the brace depth back to the one the `class` stands at, or to the end of
// the list. The blocks still open wait in one chain per depth, and a "}"
// landing on a depth ends that depth's whole chain, so one pass finds every
// end. Each call gives a token's position and the bytes of the tokens
// before it.
class CBlockSpans {
public:
    explicit CBlockSpans(std::size_t tokenCount) : m_end(tokenCount) { m_openAtOrAbove.push_back(kNone); }

    // A `class` that opens a block, also inside another block, which then
    // holds it too.
    void opens(std::size_t p, std::uint64_t bytes)
    {
        std::size_t &head = chainHead();
        m_nextOpen.push_back(head);
        head = m_spans.size();
        m_spans.push_back({p, m_end, bytes, kOpen});
    }

    void openBrace()
    {
        if (++m_depth >= 0 && static_cast<std::size_t>(m_depth) == m_openAtOrAbove.size())
            m_openAtOrAbove.push_back(kNone);
    }

    void closeBrace(std::size_t p, std::uint64_t bytes)
    {
        if (--m_depth < 0 && static_cast<std::size_t>(-m_depth) > m_openBelow.size())
            m_openBelow.push_back(kNone);
        std::size_t &head = chainHead();
        for (std::size_t j = head; j != kNone; j = m_nextOpen[j]) {
            m_spans[j].end = p + 1;
            m_spans[j].bytesThrough = bytes + 1;
        }
        head = kNone;
    }

    // Blocks never closed run to the end, through all `bytes` of the list.
    std::vector<TokenSpan> finish(std::uint64_t bytes)
    {
        for (TokenSpan &span : m_spans) {
            if (span.bytesThrough == kOpen)
                span.bytesThrough = bytes;
        }
        return std::move(m_spans);
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::uint64_t kOpen = static_cast<std::uint64_t>(-1);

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
    void starts(std::size_t p, std::uint64_t bytes) { m_starts.push_back({p, bytes}); }

    void closeParen(std::size_t p, std::uint64_t bytes)
    {
        for (; m_unclosed < m_starts.size(); ++m_unclosed)
            m_spans.push_back({m_starts[m_unclosed].first, p + 1, m_starts[m_unclosed].second, bytes + 1});
    }

    // The spans found, handed over: the survey ends with this.
    std::vector<TokenSpan> takeSpans() { return std::move(m_spans); }

private:
    std::vector<TokenSpan> m_spans;
    std::vector<std::pair<std::size_t, std::uint64_t>> m_starts;
    std::size_t m_unclosed = 0; // the first start still waiting for its ")"
};

// What the split learns in one walk over the cleaned list, before it cuts
// anything; each token is looked at once for every job.
struct SplitSurvey {
    std::vector<TokenSpan> blocks;
    std::vector<TokenSpan> properties;
    std::uint64_t bytes = 0; // of all tokens
};

constexpr std::uint32_t kSurveyedKinds = 1u << NamespaceToken | 1u << ClassToken | 1u << OpenBraceToken |
                                         1u << CloseBraceToken | 1u << ZtPropertyToken | 1u << CloseParenToken;

// Sorts every token into `kinds` first, in a pass of its own, so that the
// namespace and class tests, which look two places ahead, find those kinds
// already there.
SplitSurvey survey(const LargeArray<CToken> &t, LargeArray<TokenKind> &kinds, std::vector<std::string> &namespaces)
{
    const std::size_t n = t.size();
    kinds.assign(n, OtherToken);
    for (std::size_t p = 0; p < n; ++p)
        kinds[p] = kindOf(t[p]);
    auto kindAt = [&](std::size_t p) { return p < n ? kinds[p] : NoTokenKind; };
    CBlockSpans blocks(n);
    CPropertySpans properties;
    std::uint64_t bytes = 0;
    for (std::size_t p = 0; p < n; ++p) {
        const TokenKind kind = kinds[p];
        bytes += t[p].size();
        if (((kSurveyedKinds >> kind) & 1) == 0)
            continue;
        const std::uint64_t bytesBefore = bytes - t[p].size();
        switch (kind) {
        case NamespaceToken:
            // A `namespace` with a `{` two places further opens the
            // namespace named between them.
            if (kindAt(p + 2) == OpenBraceToken)
                namespaces.emplace_back(std::string_view(t[p + 1]));
            break;
        case ClassToken:
            if (kindAt(p + 1) != ColonToken && kindAt(p + 2) != SemicolonToken)
                blocks.opens(p, bytesBefore);
            break;
        case OpenBraceToken:
            blocks.openBrace();
            break;
        case CloseBraceToken:
            blocks.closeBrace(p, bytesBefore);
            break;
        case ZtPropertyToken:
            properties.starts(p, bytesBefore);
            break;
        case CloseParenToken:
            properties.closeParen(p, bytesBefore);
            break;
        default:
            break;
        }
    }
    SplitSurvey found;
    found.blocks = blocks.finish(bytes);
    found.properties = properties.takeSpans();
    found.bytes = bytes;
    return found;
}

// Sets `left` to the budget for cutting the blocks less what the blocks
// and their property declarations hold, all known from the survey; false
// when that alone is over budget. A block records the properties that start
// in it and close in it too; as the ends only grow, those form one run of
// the property list.
bool budgetAfterBlocksAndProperties(const SplitSurvey &survey, std::size_t tokenCount, CCopyBudget &left)
{
    const std::vector<TokenSpan> &properties = survey.properties;
    left = CCopyBudget(CHeaderScanner::blockTokenBudget(tokenCount), CHeaderScanner::blockByteBudget(survey.bytes));
    std::vector<std::uint64_t> propertyTokensBefore(properties.size() + 1, 0);
    std::vector<std::uint64_t> propertyBytesBefore(properties.size() + 1, 0);
    for (std::size_t j = 0; j < properties.size(); ++j) {
        const TokenSpan &p = properties[j];
        propertyTokensBefore[j + 1] = propertyTokensBefore[j] + (p.end - p.begin);
        propertyBytesBefore[j + 1] = propertyBytesBefore[j] + (p.bytesThrough - p.bytesBefore);
    }
    auto startsBefore = [](const TokenSpan &s, std::size_t pos) { return s.begin < pos; };
    auto endsBefore = [](const TokenSpan &s, std::size_t pos) { return s.end < pos; };

    for (const TokenSpan &block : survey.blocks) {
        std::uint64_t tokens = block.end - block.begin;
        std::uint64_t bytes = block.bytesThrough - block.bytesBefore;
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

} // namespace

bool CHeaderScanner::loadFile(const std::string &path)
{
    // The blocks view the tokens, and these the bytes: all go together.
    std::vector<CClassBlock>().swap(m_blocks);
    std::vector<std::vector<CToken>>().swap(m_splitDecls);
    std::vector<LargeArray<CTokenRange>>().swap(m_declChunks);
    LargeArray<TokenKind>().swap(m_kinds);
    LargeArray<CToken>().swap(m_tokens);
    m_text.reset();
    m_textSize = 0;
    if (!readHeaderFile(path, m_text, m_textSize))
        return false;
    const char *begin = m_text.get();
    const char *end = begin + m_textSize;
    try {
        // Sized exactly, so the list never grows and a list that cannot be
        // held fails here.
        CSeparatorMemo memo(m_textSize);
        m_tokens.reserve(countTokens(begin, end, memo));
        tokenize(begin, end, m_tokens, memo);
    } catch (const std::bad_alloc &) {
        LargeArray<CToken>().swap(m_tokens);
        m_text.reset();
        m_textSize = 0;
        return false;
    } catch (const std::length_error &) {
        LargeArray<CToken>().swap(m_tokens);
        m_text.reset();
        m_textSize = 0;
        return false;
    }
    return true;
}

void CHeaderScanner::stripComments()
{
    // One pass that compacts the list in place: every kept token comes from
    // an input position at or before the one being read, so writing at `w`
    // never overtakes reading at `i`. A token that loses a comment from its
    // middle is joined in its own bytes, which no other token views.
    // Blocks cut before would view a list that is no longer theirs.
    m_blocks.clear();
    m_splitDecls.clear();
    m_declChunks.clear();
    LargeArray<CToken> &t = m_tokens;
    const std::size_t n = t.size();
    const char *textEnd = m_text.get() + m_textSize;
    std::size_t w = 0;
    // Stored whether it stays or not: the next token then writes over it.
    auto keep = [&](CToken token) {
        t[w] = token;
        w += staysInList(token);
    };

    // The first '/' at or after the token being read: tokens before it
    // hold none, so no comment can start in them.
    auto nextSlash = [textEnd](const char *from) {
        const void *found = std::memchr(from, '/', static_cast<std::size_t>(textEnd - from));
        return found == nullptr ? textEnd : static_cast<const char *>(found);
    };
    const char *slash = n == 0 ? textEnd : nextSlash(t[0].data());
    std::size_t i = 0;
    while (i < n) {
        // Most tokens are kept as they are, or dropped as line feeds: move
        // each once, with no test that could go either way. Those that end
        // before the next '/' and cannot be decorations go in a loop of
        // their own.
        for (; i < n; ++i) {
            const CToken plain = t[i];
            if (plain.data() + plain.size() > slash || mayBeDecorationMacro(plain))
                break;
            keep(plain);
        }
        if (i == n)
            break;
        const CToken plain = t[i];
        if (slash < plain.data())
            slash = nextSlash(plain.data());
        const bool mayHoldComment = slash < plain.data() + plain.size();
        if (!mayHoldComment && !mayBeDecorationMacro(plain)) {
            keep(plain);
            ++i;
            continue;
        }
        if (!isDecorationMacro(plain) &&
            (!mayHoldComment || (!startsLineComment(plain) && findPair(plain, '/', '*') == std::string_view::npos))) {
            keep(plain);
            ++i;
            continue;
        }
        CToken token = plain;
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
            if (open == std::string_view::npos) {
                keep(token);
                break;
            }
            // Only a "*/" behind the "/*" closes it; "/*/" closes nothing.
            const std::size_t close = token.rfind("*/");
            if (close != std::string_view::npos && close >= open + 2) {
                // The text before the comment and the text after it, joined.
                char *bytes = const_cast<char *>(token.data());
                const std::size_t tail = token.size() - (close + 2);
                std::memmove(bytes + open, bytes + close + 2, tail);
                const CToken rest(bytes, open + tail);
                if (!isDecorationMacro(rest))
                    keep(rest);
                break;
            }
            // What stands before an opening that runs on is kept unless it
            // is a decoration, as a whole token would be.
            const CToken before(token.data(), open);
            if (!isDecorationMacro(before))
                keep(before);
            std::size_t endPos = std::string_view::npos;
            while (i < n && (endPos = findPair(t[i], '*', '/')) == std::string_view::npos)
                ++i;
            if (i == n)
                break; // unterminated: everything after the opening goes
            token = CToken(std::string_view(t[i]).substr(endPos + 2));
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
        SplitSurvey found = survey(m_tokens, m_kinds, m_namespaces);
        within = budgetAfterBlocksAndProperties(found, m_tokens.size(), left);
        if (within)
            spans = std::move(found.blocks);
    }
    const std::size_t kept = m_blocks.size();
    const std::size_t keptSplit = m_splitDecls.size();
    const std::size_t keptChunks = m_declChunks.size();
    const std::size_t keptInLastChunk = keptChunks == 0 ? 0 : m_declChunks.back().size();
    const CTokenRange all(m_tokens.data(), m_tokens.size(), m_kinds.data());
    m_blocks.resize(kept + spans.size());
    std::vector<CTokenRange> collected;
    std::vector<TokenSpan> declRuns;
    for (std::size_t j = 0; within && j < spans.size(); ++j) {
        // One block: its tokens, and the property, signal and channel
        // declarations the collectors find in them. The signal and channel
        // declarations are taken from the budget as they are collected.
        const TokenSpan &span = spans[j];
        CClassBlock &block = m_blocks[kept + j];
        block.tokens = all.sub(span.begin, span.end - span.begin);
        const CTokenRange &b = block.tokens;
        const SortedKinds kinds{b.kinds()};
        auto sizeAt = [&](std::size_t k) { return b[k].size(); };
        // Gathered in one list and copied out, so each block's lists are
        // allocated once, at their size.
        collected.clear();
        collectPropertySpans(b.size(), kinds, [&](std::size_t begin, std::size_t end) {
            collected.push_back(b.sub(begin, end - begin));
        });
        block.propertyDecls = keepDecls(collected);
        auto add = [&](std::vector<CTokenRange> &decls, const std::vector<TokenSpan> &runs) {
            if (runs.size() == 1) {
                decls.push_back(b.sub(runs[0].begin, runs[0].end - runs[0].begin));
                return;
            }
            // Its tokens apart from the list's, without kinds.
            std::vector<CToken> joined;
            for (const TokenSpan &run : runs)
                joined.insert(joined.end(), b.begin() + run.begin, b.begin() + run.end);
            m_splitDecls.push_back(std::move(joined));
            decls.emplace_back(m_splitDecls.back().data(), m_splitDecls.back().size());
        };
        auto addCollected = [&](const std::vector<TokenSpan> &runs) { add(collected, runs); };
        collected.clear();
        within = collectSections(b.size(), kinds, sizeAt, SignalsToken, NoTokenKind, &left, declRuns, addCollected);
        block.signalDecls = keepDecls(collected);
        collected.clear();
        within = within &&
                 collectSections(b.size(), kinds, sizeAt, ChannelsToken, SignalsToken, &left, declRuns, addCollected);
        block.channelDecls = keepDecls(collected);
    }
    if (!within) {
        m_blocks.resize(kept);
        m_splitDecls.resize(keptSplit);
        m_declChunks.resize(keptChunks);
        if (keptChunks != 0)
            m_declChunks.back().resize(keptInLastChunk);
        m_blocksRefused = true;
    }
}

bool CHeaderScanner::scanFile(const std::string &path)
{
    if (!loadFile(path))
        return false;
    stripComments();
    splitClasses();
    return true;
}

CRangeList CHeaderScanner::keepDecls(const std::vector<CTokenRange> &decls)
{
    if (decls.empty())
        return CRangeList();
    // The first chunk is sized by the header, at about one declaration per
    // eight tokens (widget headers hold one per twelve), so most headers
    // need one chunk; later ones double, up to a bound.
    constexpr std::size_t kSmallestChunk = std::size_t(1) << 10;
    constexpr std::size_t kLargestChunk = std::size_t(1) << 16;
    if (m_declChunks.empty() || m_declChunks.back().capacity() - m_declChunks.back().size() < decls.size()) {
        const std::size_t grown =
            m_declChunks.empty() ? std::min(std::max(m_tokens.size() / 8, kSmallestChunk), kLargestChunk)
                                 : std::min(2 * m_declChunks.back().capacity(), kLargestChunk);
        LargeArray<CTokenRange> chunk;
        chunk.reserve(std::max(grown, decls.size()));
        m_declChunks.push_back(std::move(chunk));
    }
    LargeArray<CTokenRange> &chunk = m_declChunks.back();
    const std::size_t first = chunk.size();
    chunk.insert(chunk.end(), decls.begin(), decls.end());
    return CRangeList(chunk.data() + first, decls.size());
}

std::vector<TokenList> CHeaderScanner::collectSignals(const TokenList &blockTokens)
{
    return sectionLists(blockTokens, SignalsToken, NoTokenKind);
}

std::vector<TokenList> CHeaderScanner::collectChannels(const TokenList &blockTokens)
{
    return sectionLists(blockTokens, ChannelsToken, SignalsToken);
}

std::vector<TokenList> CHeaderScanner::collectProperties(const TokenList &blockTokens)
{
    std::vector<TokenList> result;
    collectPropertySpans(blockTokens.size(), ListKinds{blockTokens}, [&](std::size_t begin, std::size_t end) {
        result.emplace_back(blockTokens.begin() + static_cast<std::ptrdiff_t>(begin),
                            blockTokens.begin() + static_cast<std::ptrdiff_t>(end));
    });
    return result;
}

} // namespace xoc
