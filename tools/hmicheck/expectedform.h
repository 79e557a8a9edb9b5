#ifndef HMICHECK_EXPECTEDFORM_H
#define HMICHECK_EXPECTEDFORM_H

#include "platform/basalt/global.h"

ZT_BEGIN_NAMESPACE

// What an author writes for a value of the resource manager's type (a
// colour, rect or font, from Vitrine's list), for messages about a value
// that does not parse; "a value of its type" for any other type.
const char *expectedForm(zt_int32 resourceType);

ZT_END_NAMESPACE

#endif
