#ifndef XOC_TOKENRANGE_H
#define XOC_TOKENRANGE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace xoc {

using TokenList = std::vector<std::string>;

// One token: a view of its bytes in the text the scanner holds. It reads
// as a string wherever one is asked for, copying its bytes then.
class CToken : public std::string_view {
public:
    constexpr CToken() = default;
    constexpr CToken(const char *data, std::size_t size) : std::string_view(data, size) {}
    constexpr explicit CToken(std::string_view text) : std::string_view(text) {}

    operator std::string() const { return std::string(data(), size()); }
};

// What a token is to the scanner and the parser: one of the one-character
// tokens or keywords they look for, or anything else. The scanner sorts
// its tokens once, so that its walks and the parser's read one byte per
// token instead of comparing texts.
enum TokenKind : unsigned char {
    OtherToken = 0,
    OpenBraceToken,   // {
    CloseBraceToken,  // }
    OpenParenToken,   // (
    CloseParenToken,  // )
    CommaToken,       // ,
    SemicolonToken,   // ;
    ColonToken,       // :
    LessToken,        // <
    LineFeedToken,
    ClassToken,
    NamespaceToken,
    SignalsToken,
    ChannelsToken,
    AccessToken,      // private, public, protected
    ZtPropertyToken,
    ZtObjectToken,
    CObjectToken,
    NoTokenKind,      // the kind of no token
};

// Consecutive tokens of the scanner's token list, viewed in place: a class
// block or one declaration of it, with the kind the scanner gave each token
// where it did. It compares equal to a token list of the same texts and
// converts to one by copying them.
class CTokenRange {
public:
    using value_type = CToken;
    using const_iterator = const CToken *;
    using iterator = const_iterator;

    constexpr CTokenRange() = default;
    constexpr CTokenRange(const CToken *first, std::size_t count, const TokenKind *kinds = nullptr)
        : m_first(first), m_count(count), m_kinds(kinds)
    {
    }

    const CToken *begin() const { return m_first; }
    const CToken *end() const { return m_first + m_count; }
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const CToken &operator[](std::size_t k) const { return m_first[k]; }
    const CToken &front() const { return m_first[0]; }
    const CToken &back() const { return m_first[m_count - 1]; }
    // Tokens [from, from + count) of this range.
    CTokenRange sub(std::size_t from, std::size_t count) const
    {
        return CTokenRange(m_first + from, count, m_kinds == nullptr ? nullptr : m_kinds + from);
    }
    // The kind of each token, parallel to them, or nullptr where the range
    // was not sorted.
    const TokenKind *kinds() const { return m_kinds; }

    operator TokenList() const { return TokenList(begin(), end()); }

private:
    const CToken *m_first = nullptr;
    std::size_t m_count = 0;
    const TokenKind *m_kinds = nullptr;
};

// Consecutive ranges held elsewhere, viewed in place: the declarations of
// one class block, which the scanner keeps for all blocks together.
class CRangeList {
public:
    using value_type = CTokenRange;
    using const_iterator = const CTokenRange *;
    using iterator = const_iterator;

    constexpr CRangeList() = default;
    constexpr CRangeList(const CTokenRange *first, std::size_t count) : m_first(first), m_count(count) {}

    const CTokenRange *begin() const { return m_first; }
    const CTokenRange *end() const { return m_first + m_count; }
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const CTokenRange &operator[](std::size_t k) const { return m_first[k]; }
    const CTokenRange &front() const { return m_first[0]; }
    const CTokenRange &back() const { return m_first[m_count - 1]; }

private:
    const CTokenRange *m_first = nullptr;
    std::size_t m_count = 0;
};

template <class A, class B>
bool sameTokens(const A &a, const B &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (std::string_view(a[k]) != std::string_view(b[k]))
            return false;
    }
    return true;
}

inline bool operator==(const CTokenRange &a, const CTokenRange &b) { return sameTokens(a, b); }
inline bool operator==(const CTokenRange &a, const TokenList &b) { return sameTokens(a, b); }
inline bool operator==(const TokenList &a, const CTokenRange &b) { return sameTokens(a, b); }
inline bool operator!=(const CTokenRange &a, const CTokenRange &b) { return !(a == b); }
inline bool operator!=(const CTokenRange &a, const TokenList &b) { return !(a == b); }
inline bool operator!=(const TokenList &a, const CTokenRange &b) { return !(a == b); }

// A block's declarations compare with token lists of the same texts.
inline bool operator==(const std::vector<CTokenRange> &a, const std::vector<TokenList> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k] != b[k])
            return false;
    }
    return true;
}
inline bool operator==(const std::vector<TokenList> &a, const std::vector<CTokenRange> &b) { return b == a; }
inline bool operator==(const CRangeList &a, const std::vector<TokenList> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k] != b[k])
            return false;
    }
    return true;
}
inline bool operator==(const std::vector<TokenList> &a, const CRangeList &b) { return b == a; }
inline bool operator!=(const CRangeList &a, const std::vector<TokenList> &b) { return !(a == b); }
inline bool operator!=(const std::vector<TokenList> &a, const CRangeList &b) { return !(b == a); }
inline bool operator!=(const std::vector<CTokenRange> &a, const std::vector<TokenList> &b) { return !(a == b); }
inline bool operator!=(const std::vector<TokenList> &a, const std::vector<CTokenRange> &b) { return !(b == a); }

} // namespace xoc

#endif
