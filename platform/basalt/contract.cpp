#include "platform/basalt/contract.h"

#include <atomic>
#include <cstdio>

ZT_BEGIN_NAMESPACE

namespace {

void printToStandardError(const zt_char *file, zt_int32 line, const zt_char *text)
{
    std::fprintf(stderr, "%s:%d: %s\n", file ? file : "", static_cast<int>(line), text ? text : "");
}

// Checks may fail on the flash thread while the loading thread replaces
// the handler in a test.
std::atomic<ZtAssertHandler> currentHandler(&printToStandardError);

} // namespace

ZtAssertHandler zt_setAssertHandler(ZtAssertHandler handler)
{
    return currentHandler.exchange(handler ? handler : &printToStandardError);
}

void zt_assertFailed(const zt_char *file, zt_int32 line, const zt_char *text)
{
    currentHandler.load()(file, line, text);
}

ZT_END_NAMESPACE
