#ifndef HMICHECK_NEARESTNAME_H
#define HMICHECK_NEARESTNAME_H

#include "platform/basalt/global.h"

#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

// The candidate nearest to what an author wrote, for "did you mean": the
// first of the fewest edits (a byte added, dropped or changed), "" when
// none is within two edits or written is among them.
std::string nearestName(const std::vector<std::string> &candidates, const std::string &written);

ZT_END_NAMESPACE

#endif
