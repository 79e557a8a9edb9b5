#ifndef XOC_TOKENMATCH_H
#define XOC_TOKENMATCH_H

#include "xoc/classdesc.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace xoc {

// Token rules that the scanner and the parser share.

// Whole-token comparison with a keyword literal; the length test first
// keeps the token walks cheap, as most tokens fail it.
template <std::size_t N>
inline bool isToken(const std::string &token, const char (&keyword)[N])
{
    return token.size() == N - 1 && std::memcmp(token.data(), keyword, N - 1) == 0;
}

// Whether position k exists and holds `keyword`: a neighbour beyond the end
// of the list matches nothing.
template <std::size_t N>
inline bool tokenAt(const TokenList &tokens, std::size_t k, const char (&keyword)[N])
{
    return k < tokens.size() && isToken(tokens[k], keyword);
}

// The first position at or after `from` that holds `keyword`, or
// tokens.size() when there is none.
template <std::size_t N>
inline std::size_t findToken(const TokenList &tokens, std::size_t from, const char (&keyword)[N])
{
    while (from < tokens.size() && !isToken(tokens[from], keyword))
        ++from;
    return from;
}

inline bool isAccessKeyword(const std::string &token)
{
    return isToken(token, "private") || isToken(token, "public") || isToken(token, "protected");
}

// A `class` opens a class block, and names the class, unless a ':' follows
// it or a ';' stands two places further (forward and friend declarations).
inline bool opensClassBlock(const TokenList &tokens, std::size_t k)
{
    return isToken(tokens[k], "class") && !tokenAt(tokens, k + 1, ":") && !tokenAt(tokens, k + 2, ";");
}

} // namespace xoc

#endif
