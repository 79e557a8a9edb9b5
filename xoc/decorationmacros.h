#ifndef XOC_DECORATIONMACROS_H
#define XOC_DECORATIONMACROS_H

#include <cstddef>
#include <string_view>

namespace xoc {

// Export decorations that stand between `class` and the class name; the
// scanner drops them so that the name sits at a fixed offset.
constexpr std::size_t kDecorationMacroCount = 15;
extern const char *const kDecorationMacros[kDecorationMacroCount];

// The shortest and the longest of them, which all start with "ZT_": every
// token is tested, and nearly all fail on these alone.
constexpr std::size_t kShortestDecorationMacro = 13;
constexpr std::size_t kLongestDecorationMacro = 19;

inline bool mayBeDecorationMacro(std::string_view token)
{
    return token.size() >= kShortestDecorationMacro && token.size() <= kLongestDecorationMacro && token[0] == 'Z' &&
           token[1] == 'T' && token[2] == '_';
}

bool isDecorationMacro(std::string_view token);

} // namespace xoc

#endif
