#ifndef XOC_TOKENMATCH_H
#define XOC_TOKENMATCH_H

#include <cstddef>
#include <cstring>
#include <string>

namespace xoc {

// Whole-token comparison with a keyword literal; the length test first
// keeps the token walks cheap, as most tokens fail it.
template <std::size_t N>
inline bool isToken(const std::string &token, const char (&keyword)[N])
{
    return token.size() == N - 1 && std::memcmp(token.data(), keyword, N - 1) == 0;
}

} // namespace xoc

#endif
