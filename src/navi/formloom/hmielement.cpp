/*
 * Passes the lookup to CXmlElement, so the range check happens there.
 */
#include "src/navi/formloom/hmielement.h"

ZT_BEGIN_NAMESPACE

bool CHMIElement::getChild(zt_int32 index, CHMIElement &child) const
{
    return CXmlElement::getChild(index, child);
}

ZT_END_NAMESPACE
