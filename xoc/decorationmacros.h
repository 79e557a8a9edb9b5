#ifndef XOC_DECORATIONMACROS_H
#define XOC_DECORATIONMACROS_H

#include <cstddef>
#include <string>

namespace xoc {

// Export decorations that stand between `class` and the class name; the
// scanner drops them so that the name sits at a fixed offset.
constexpr std::size_t kDecorationMacroCount = 15;
extern const char *const kDecorationMacros[kDecorationMacroCount];

bool isDecorationMacro(const std::string &token);

} // namespace xoc

#endif
