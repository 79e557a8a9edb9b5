/*
 * Turns a resource type into the wording for a message by expanding Vitrine's special value list
 * into switch cases.
 */
#include "tools/hmicheck/expectedform.h"

#include "platform/vitrine/resmanage.h"
#include "platform/vitrine/specialvalues.h"

ZT_BEGIN_NAMESPACE

const char *expectedForm(zt_int32 resourceType)
{
    switch (resourceType) {
#define ZT_HMICHECK_EXPECTED_FORM(kind, id, name, type, parser, form)                                                  \
    case CResManage::kind:                                                                                             \
        return form;
        // Each list entry becomes one case, so two entries with the same kind would not compile.
        ZT_VITRINE_SPECIAL_VALUES(ZT_HMICHECK_EXPECTED_FORM)
#undef ZT_HMICHECK_EXPECTED_FORM
    default:
        return "a value of its type";
    }
}

ZT_END_NAMESPACE
