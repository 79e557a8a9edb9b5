/*
 * Keeps one process-wide atomic counter per work kind; kinds out of range read as 0 and are not
 * counted.
 */
#include "platform/basalt/workcount.h"

#include <atomic>

ZT_BEGIN_NAMESPACE

namespace {

std::atomic<zt_uint64> counts[ZT_WORK_KIND_COUNT];

bool inRange(ZtWorkKind kind)
{
    return kind >= 0 && kind < ZT_WORK_KIND_COUNT;
}

} // namespace

zt_uint64 zt_workCount(ZtWorkKind kind)
{
    // Relaxed is enough: a count orders no other data.
    return inRange(kind) ? counts[kind].load(std::memory_order_relaxed) : 0;
}

void zt_countWork(ZtWorkKind kind, zt_uint64 steps)
{
    if (inRange(kind))
        counts[kind].fetch_add(steps, std::memory_order_relaxed);
}

ZT_END_NAMESPACE
