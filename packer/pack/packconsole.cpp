#include "packer/pack/packconsole.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace ZT {

namespace {

std::string vformat(const char *format, std::va_list arguments)
{
    std::va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    std::string text;
    if (length > 0) {
        std::vector<char> bytes(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(bytes.data(), bytes.size(), format, again);
        text.assign(bytes.data(), static_cast<std::size_t>(length));
    }
    va_end(again);
    return text;
}

} // namespace

void IPackConsole::outf(const char *format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = vformat(format, arguments);
    va_end(arguments);
    out(text);
}

void IPackConsole::errf(const char *format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = vformat(format, arguments);
    va_end(arguments);
    err(text);
}

} // namespace ZT
