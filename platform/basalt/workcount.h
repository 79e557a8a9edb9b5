#ifndef BASALT_WORKCOUNT_H
#define BASALT_WORKCOUNT_H

#include "platform/basalt/global.h"

ZT_BEGIN_NAMESPACE

// Steps of bookkeeping whose growth matters when a description makes many
// objects: tests hold how the work grows by counting these, never by
// timing. Counted in every build, by the library that does the work; the
// counts only grow.
enum ZtWorkKind {
    // Parent changes: steps over the object tree taken to refuse a cycle.
    ZT_WORK_ANCESTOR_STEPS,
    // Entries of child lists visited to add or remove a child.
    ZT_WORK_CHILD_LIST_STEPS,
    // Entries of Vitrine's container member lists visited to add, find or
    // remove a member.
    ZT_WORK_CONTAINER_STEPS,
    ZT_WORK_KIND_COUNT
};

// Steps of kind counted so far in this process; 0 for a kind out of range.
ZT_BASALT_DLL zt_uint64 zt_workCount(ZtWorkKind kind);
// Adds steps to kind; any thread.
ZT_BASALT_DLL void zt_countWork(ZtWorkKind kind, zt_uint64 steps);

ZT_END_NAMESPACE

#endif
