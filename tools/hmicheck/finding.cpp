/*
 * Looks up a check's name, severity and description in a constant table.
 */
#include "tools/hmicheck/finding.h"

ZT_BEGIN_NAMESPACE

namespace {

// Expanded from the same list as CheckId, so an id's value is its row index.
const CCheckInfo kChecks[] = {
#define ZT_HMICHECK_ROW(id, name, severity, what) {name, severity, what},
    ZT_HMICHECK_CHECKS(ZT_HMICHECK_ROW)
#undef ZT_HMICHECK_ROW
};

} // namespace

const CCheckInfo &checkInfo(CheckId check)
{
    const int index = static_cast<int>(check);
    // An id outside the table, CheckCount included, gets row 0.
    return kChecks[index >= 0 && index < CheckCount ? index : 0];
}

const char *severityName(FindingSeverity severity)
{
    return severity == Error ? "error" : "warning";
}

ZT_END_NAMESPACE
