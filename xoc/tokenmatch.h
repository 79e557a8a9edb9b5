#ifndef XOC_TOKENMATCH_H
#define XOC_TOKENMATCH_H

#include "xoc/tokenrange.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace xoc {

// Token rules that the scanner and the parser share, over a token list or
// a range of the scanner's tokens alike.

// Whole-token comparison with a keyword literal; the length test first
// keeps the token walks cheap, as most tokens fail it.
template <std::size_t N>
inline bool isToken(std::string_view token, const char (&keyword)[N])
{
    return token.size() == N - 1 && std::memcmp(token.data(), keyword, N - 1) == 0;
}

// Whether position k exists and holds `keyword`: a neighbour beyond the end
// of the list matches nothing.
template <class Tokens, std::size_t N>
inline bool tokenAt(const Tokens &tokens, std::size_t k, const char (&keyword)[N])
{
    return k < tokens.size() && isToken(tokens[k], keyword);
}

// The first position at or after `from` that holds `keyword`, or
// tokens.size() when there is none.
template <class Tokens, std::size_t N>
inline std::size_t findToken(const Tokens &tokens, std::size_t from, const char (&keyword)[N])
{
    while (from < tokens.size() && !isToken(tokens[from], keyword))
        ++from;
    return from;
}

inline bool isAccessKeyword(std::string_view token)
{
    return isToken(token, "private") || isToken(token, "public") || isToken(token, "protected");
}

// The kind of a token's text. A token is sorted by its length and first
// byte, which leave at most one keyword to compare it with: most tokens are
// sorted without a comparison, and without a branch that could go either
// way.
class CTokenSorter {
public:
    constexpr CTokenSorter()
    {
        const struct {
            char c;
            TokenKind kind;
        } oneChar[] = {{'{', OpenBraceToken}, {'}', CloseBraceToken}, {'(', OpenParenToken},
                       {')', CloseParenToken}, {',', CommaToken},     {';', SemicolonToken},
                       {':', ColonToken},      {'<', LessToken},      {'\n', LineFeedToken}};
        for (const auto &entry : oneChar)
            m_oneChar[static_cast<unsigned char>(entry.c)] = entry.kind;
        const struct {
            const char *text;
            TokenKind kind;
        } words[] = {{"class", ClassToken},         {"namespace", NamespaceToken}, {"signals", SignalsToken},
                     {"channels", ChannelsToken},   {"private", AccessToken},      {"public", AccessToken},
                     {"protected", AccessToken},    {"ZT_PROPERTY", ZtPropertyToken}, {"ZT_OBJECT", ZtObjectToken},
                     {"CObject", CObjectToken}};
        for (const auto &entry : words) {
            const std::string_view text(entry.text);
            m_keywords[m_count] = {text, entry.kind};
            m_candidate[text.size()][static_cast<unsigned char>(text[0])] = static_cast<unsigned char>(m_count);
            ++m_count;
        }
    }

    TokenKind kindOf(std::string_view token) const
    {
        if (token.size() == 1)
            return m_oneChar[static_cast<unsigned char>(token[0])];
        if (token.size() >= kLongest)
            return OtherToken;
        const Keyword &candidate = m_keywords[m_candidate[token.size()][static_cast<unsigned char>(token[0])]];
        return sameText(token, candidate.text) ? candidate.kind : OtherToken;
    }

private:
    // Whether a token shorter than kLongest is `keyword`: every keyword is
    // five bytes or more, and is compared in two words that overlap, not by
    // a library call.
    static bool sameText(std::string_view token, std::string_view keyword)
    {
        const std::size_t n = token.size();
        if (n != keyword.size())
            return false;
        if (n >= 8)
            return sameWords<8>(token.data(), keyword.data(), n);
        if (n >= 4)
            return sameWords<4>(token.data(), keyword.data(), n);
        return token == keyword;
    }
    template <std::size_t W>
    static bool sameWords(const char *a, const char *b, std::size_t n)
    {
        return std::memcmp(a, b, W) == 0 && std::memcmp(a + n - W, b + n - W, W) == 0;
    }

    struct Keyword {
        std::string_view text;
        TokenKind kind;
    };
    static constexpr std::size_t kLongest = 12; // beyond the longest keyword, ZT_PROPERTY

    Keyword m_keywords[11] = {{"", OtherToken}}; // entry 0 matches no token of two bytes or more
    std::size_t m_count = 1;
    std::array<std::array<unsigned char, 256>, kLongest> m_candidate{};
    std::array<TokenKind, 256> m_oneChar{};
};

// Made when compiled, so that sorting a token tests no guard.
inline constexpr CTokenSorter kTokenSorter;

inline TokenKind kindOf(std::string_view token)
{
    return kTokenSorter.kindOf(token);
}

// A `class` opens a class block, and names the class, unless a ':' follows
// it or a ';' stands two places further (forward and friend declarations).
template <class Tokens>
inline bool opensClassBlock(const Tokens &tokens, std::size_t k)
{
    return isToken(tokens[k], "class") && !tokenAt(tokens, k + 1, ":") && !tokenAt(tokens, k + 2, ";");
}

} // namespace xoc

#endif
